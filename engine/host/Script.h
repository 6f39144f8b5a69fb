#pragma once
// The text scripts that drive a headless run: one command a line, `#` starts a comment, coordinates in
// design units. Parsing is separate from running so a bad script is refused before anything happens.

#include <optional>
#include <string>
#include <vector>

namespace easel {

enum class ScriptVerb {
    Wait,        // wait S
    UntilScene,  // until-scene CLASS [TIMEOUT]
    Tap,         // tap X Y
    TapNode,     // tap-node PATH
    Down,        // down X Y [FINGER]
    Move,        // move X Y [FINGER]
    Up,          // up X Y [FINGER]
    Drag,        // drag X1 Y1 X2 Y2 [STEPS]
    DragNode,    // drag-node FROM TO [STEPS]
    Back,
    Background,
    Foreground,
    Host,        // host NAME [JSON-PARAMS]
    Window,      // window W H
    Dump,        // dump FILE
};

// Without a finger number, down/move/up drive the host's one finger; with one (0 to this), that finger
// of a several-finger gesture, so two-finger play can be replayed.
constexpr int kScriptMaxFinger = 9;

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;
    std::vector<double> numbers;  // coordinates, seconds, sizes, steps
    std::string text;             // class, path, host message name, file
    std::string secondText;       // drag-node target path, host JSON parameters
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: why"; empty when the script is good
};

ScriptParseResult parseScript(const std::string& text);

const char* scriptVerbName(ScriptVerb verb);

}  // namespace easel
