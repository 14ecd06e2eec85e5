#include "thread_priority.h"

#include <windows.h>

namespace platform {

void lowerThisThreadsPriority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}

} // namespace platform
