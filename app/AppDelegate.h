#pragma once
// The application object the platform drives: it fixes the surface, the frame rate, the design area
// and the asset search paths at launch, clears two ad flags, asks the host for its banner and shows the
// first scene; background and foreground only stop and restart the frame loop.

#include <array>

struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamples = 0;
};

class AppDelegate {
  public:
    // The app's name for the engine: its writable folder and its HTTP user agent.
    static constexpr const char* kAppName = "chalkwick";
    static constexpr const char* kViewName = "thisGame";
    static constexpr float kFrameInterval = 1.0f / 30.0f;  // 0.033333335f
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;
    static constexpr std::array<const char*, 6> kSearchPaths = {"Armatures", "misc",     "scenes",
                                                                "sounds",    "starsPop", "promotion"};

    // Asked before the drawing surface is created.
    SurfaceAttributes surfaceAttributes() const { return {}; }
    // Once the surface exists. False only when the first scene could not be built.
    bool applicationDidFinishLaunching();
    // Only the frame loop: sounds, scenes and settings are left as they are.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
