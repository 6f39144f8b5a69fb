#pragma once
// `scenetool check`: every scene file loads, every picture, particle file and referenced scene it names
// exists, and the asset contract holds: every node, animation, frame and timeline binding the game relies
// on; the nodes it gives pictures are sprites; the properties it owns are keyed by no timeline playing
// meanwhile; and every file it loads by a name built at run time exists (services/frame/README.md).

#include <jansson.h>

#include <ostream>
#include <string>
#include <vector>

namespace scenetool {

struct CheckOptions {
    std::string assetRoot;     // images and particle files, with the game's search folders
    std::string sourcesDir;    // *.json scene sources ("" = none)
    std::string compiledDir;   // *.csb files ("" = none); also a search path
    std::string contractPath;  // "" = no contract
    std::string contractDir;   // every *.json in it is a contract too, in name order ("" = none)
    std::string schemaPath;
};

// The file names a run-time pattern stands for: every combination of its "{name}" variables' values,
// each given in `variables` as {"from": A, "to": B} or a list of strings or integers. False, with the
// reason, when a variable has no usable values or a brace is unclosed.
bool expandPattern(const std::string& pattern, json_t* variables, std::vector<std::string>& names,
                   std::string& error);

// 0 when everything holds, 1 otherwise; every problem is one line on `out`.
int runCheck(const CheckOptions& options, std::ostream& out);

}  // namespace scenetool
