#include "engine/platform/ResidentPages.h"

#include <sys/mman.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21  // Linux 5.4; older C libraries lack the name
#endif

namespace easel {

std::size_t releaseFileBackedPages() {
    std::ifstream maps("/proc/self/maps");
    std::size_t advised = 0;
    std::string line;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char permissions[5] = {};
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %*s %n", &start, &end,
                        permissions, &pathAt) < 3)
            continue;
        // Files only (not the heap, stacks or [vdso]), and never a page the process may have written.
        if (pathAt <= 0 || static_cast<std::size_t>(pathAt) >= line.size() || line[pathAt] != '/') continue;
        if (permissions[0] != 'r' || permissions[1] == 'w' || permissions[3] != 'p') continue;
        if (::madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT) == 0) advised += end - start;
    }
    return advised;
}

}  // namespace easel
