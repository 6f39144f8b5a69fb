#pragma once
// Background threads that must not take a core from the frame run below the main thread.

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace easel {

// Lowers the calling thread (only it: Linux keeps a nice value per thread) to `nice` (0 normal, 19
// lowest); false when the system refuses.
inline bool lowerThisThreadPriority(int nice) {
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice) == 0;
}

}  // namespace easel
