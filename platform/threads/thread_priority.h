#pragma once

namespace platform {

// Lowers the calling thread's priority as far as an unprivileged program may: it runs on what time the other
// threads leave, and still gets some when the processor is busy. For work that only helps when there is time
// to spare.
void lowerThisThreadsPriority();

} // namespace platform
