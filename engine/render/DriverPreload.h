#pragma once
// Loading the software GL driver in steps. The driver brings a whole compiler, whose loading and
// start-up touch tens of megabytes of its code that never run again; loaded together inside
// eglInitialize they all count at once in the process's peak. Loaded in two steps ahead of
// it, the compiler first and the driver after, with the pages of each step handed back before the next
// (on this thread, with no loader at work), the peak is that of the largest step alone.

#include <string>
#include <vector>

namespace easel {

// The software driver's file ("swrast_dri.so" in the driver folder beside the EGL library, or in
// LIBGL_DRIVERS_PATH) and the libraries it needs, each only when not loaded yet; both empty when there
// is no such driver.
struct DriverLibraries {
    std::vector<std::string> dependencies;
    std::string driver;
};
DriverLibraries softwareDriverLibraries();

// Loads the dependencies, hands back file pages, then the driver, and hands back again; the driver's
// own loading then finds them all in place. Returns how many libraries were loaded.
int preloadSoftwareDriver();

}  // namespace easel
