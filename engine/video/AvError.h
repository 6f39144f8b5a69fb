#pragma once
// The ffmpeg libraries' status texts and their own log output.

#include <string>

namespace easel {

std::string avErrorText(int status);
// The libraries print only errors to stderr (their banners and statistics would drown the game's log).
void quietAvLogs();

}  // namespace easel
