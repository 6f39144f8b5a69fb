#pragma once
// Loading the software GL driver in steps. The driver brings a whole compiler, whose loading and
// start-up touch tens of megabytes of its code that never run again; loaded together inside
// eglInitialize they all count at once in the process's peak. Loaded one library at a time ahead of
// it, with the pages of each handed back before the next (on this thread, with no loader at work),
// the peak is that of the largest alone.

#include <string>
#include <vector>

namespace easel {

// The software driver's file ("swrast_dri.so" in the driver folder beside the EGL library, or in
// LIBGL_DRIVERS_PATH) and the libraries it needs that are not loaded yet, dependencies first; empty
// when there is no such driver.
std::vector<std::string> softwareDriverLibraries();

// Loads each of them, handing back file pages after each; the driver's own loading then finds them
// all in place. Returns how many were loaded.
int preloadSoftwareDriver();

}  // namespace easel
