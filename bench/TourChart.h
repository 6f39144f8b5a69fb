#pragma once
// The tour's frame times against game time as a PNG, one colour per screen, the 16 ms line marked,
// so a slow moment is seen at a glance. Drawn by gnuplot (Debian's gnuplot-nox) from a data file and a
// script written beside the picture.

#include <string>
#include <vector>

#include "bench/GameTour.h"

namespace bench {

// The PNG's path, or "" with `problem` saying why there is none (the data file is still written).
std::string drawTourChart(const TourResult& tour, const std::string& folder, double lineMs,
                          std::string& problem);

}  // namespace bench
