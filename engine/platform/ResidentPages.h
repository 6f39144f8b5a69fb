#pragma once
// Handing back resident pages that the process touched once and will not need again.
//
// The kernel maps library files in large folios: loading a big library (a software GL driver brings a
// whole compiler) leaves tens of megabytes of its code resident though a fraction of it ever runs. Those
// pages are clean copies of the file: unmapped, they stay in the page cache and come back on the next
// touch without a disk read; doing that once the driver has started keeps the resident set to what
// the game really uses.

#include <cstddef>

namespace easel {

// Unmaps the resident pages of every read-only private file mapping of this process that holds nothing
// but the file (library code and constants); writable memory and pages copied on write are left
// alone. Returns the bytes of mapping released, 0 without /proc.
std::size_t releaseFileBackedPages();

}  // namespace easel
