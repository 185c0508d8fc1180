#pragma once
// Background threads that compute ahead (sounds, music) run below the main loop's priority, so on a
// busy machine they take what the main loop leaves rather than slow its frames.
#include <sys/resource.h>
#include <unistd.h>

namespace Threads {
// Lowers the calling thread's scheduling priority (a nice of +10; Linux keeps one per thread).
inline void RunInBackground() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }
}  // namespace Threads
