#pragma once
// The real game, headless on the fixed clock with every frame rendered off screen, played by the
// autoplay bot from launch through the main menu and the hub into every activity it knows and back
// (so new activities join the tour as their bots register). Figures per screen (the running layer's
// class; a screen visited twice is one row); a screen's set-up is the time of the input or frame that
// built it.

#include <string>
#include <vector>

#include "bench/FrameStats.h"

namespace bench {

// One rendered frame of the tour, in order, for the chart.
struct TourFrame {
    double gameSeconds = 0.0;
    double frameMs = 0.0;
    double updateMs = 0.0;  // input and the director's frame
    double renderMs = 0.0;
    double uploadMs = 0.0;  // of the render: pictures taken from the decoder and uploaded
    int uploads = 0;
    int fadeOpacity = 0;
    std::size_t screen = 0;  // index into the screens
};

struct TourResult {
    std::vector<ScreenTimes> screens;
    std::vector<TourFrame> frames;
    bool completed = false;
    std::string report;  // the bot's lines
    double simulatedSeconds = 0.0;
};

// activities empty: every one the bot knows.
TourResult benchGameTour(int width, int height, const std::vector<std::string>& activities = {});

// The same play-through with no rendering and no GL: simulated seconds and the wall time they took.
struct SimulationSpeed {
    bool completed = false;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};
SimulationSpeed benchSimulation();

}  // namespace bench
