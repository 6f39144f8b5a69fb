#pragma once
// Handing back resident pages that the process touched once and will not need again.
//
// The kernel maps library files in large folios: loading a big library (a software GL driver brings a
// whole compiler) leaves tens of megabytes of its code resident though a fraction of it ever runs. Those
// pages are clean copies of the file, so they can go at any moment and come back from the page cache
// on the next touch; asking for that once the driver has started keeps the resident set to what the
// game really uses.

#include <cstddef>

namespace easel {

// Asks the kernel to page out every read-only file mapping of this process (library code and
// constants); writable and anonymous memory is left alone. Returns the bytes of mapping advised, 0
// where the kernel cannot do it (older than Linux 5.4, or no /proc).
std::size_t releaseFileBackedPages();

}  // namespace easel
