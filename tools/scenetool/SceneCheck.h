#pragma once
// `scenetool check`: every scene file loads, every picture, particle file and referenced scene it names
// exists, and the asset contract holds (every node, animation, frame and timeline binding the game
// relies on).

#include <ostream>
#include <string>

namespace scenetool {

struct CheckOptions {
    std::string assetRoot;     // images and particle files, with the game's search folders
    std::string sourcesDir;    // *.json scene sources ("" = none)
    std::string compiledDir;   // *.csb files ("" = none); also a search path
    std::string contractPath;  // "" = no contract
    std::string schemaPath;
};

// 0 when everything holds, 1 otherwise; every problem is one line on `out`.
int runCheck(const CheckOptions& options, std::ostream& out);

}  // namespace scenetool
