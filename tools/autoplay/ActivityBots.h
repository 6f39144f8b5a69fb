#pragma once
// The activities' autoplay routines, one per activity, each in its own tools/autoplay/<Name>Bot.cpp
// (built on BotKit). A routine plays its activity to the end while its scene runs and returns when the
// home button calls the child; the runner then taps home through BotKit::tapHome.

#include <span>
#include <string>

#include "tools/autoplay/Autoplay.h"

namespace easel {
class HeadlessHost;
}

bool playCleaning(easel::HeadlessHost& host, std::string& notes);
bool playDrawing(easel::HeadlessHost& host, std::string& notes);
bool playDressUp(easel::HeadlessHost& host, std::string& notes);
bool playEating(easel::HeadlessHost& host, std::string& notes);
bool playInstruments(easel::HeadlessHost& host, std::string& notes);
bool playPuzzle(easel::HeadlessHost& host, std::string& notes);

struct ActivityBotRow {
    const char* activity;                                         // the hub's name for it
    bool (*play)(easel::HeadlessHost& host, std::string& notes);  // nullptr: no bot yet
};

// One row per activity (ActivityBots.cpp).
std::span<const ActivityBotRow> activityBots();
