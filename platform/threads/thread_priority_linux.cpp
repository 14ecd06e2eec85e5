#include "thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerThisThreadsPriority() {
    // On Linux the nice value is the calling thread's own; a priority that cannot be lowered is no failure.
    constexpr int kLowestPriority = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowestPriority);
}

} // namespace platform
