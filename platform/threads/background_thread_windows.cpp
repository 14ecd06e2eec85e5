#include "background_thread.h"

#include <windows.h>

namespace platform {

void runInBackground() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}

} // namespace platform
