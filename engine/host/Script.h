#pragma once
// The text scripts that drive a headless run: one command a line, `#` starts a comment, coordinates in
// design units. Parsing is separate from running so a bad script is refused before anything happens:
// every number is checked against the range its command accepts, so running never meets a bad value.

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
    Host,     // host NAME [JSON-PARAMS]
    HostRaw,  // host-raw NAME [TEXT]: the parameters as written, broken JSON included
    Window,   // window W H
    Dump,     // dump FILE
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;
    std::vector<double> numbers;  // coordinates, seconds, sizes, steps
    std::string text;             // class, path, host message name, file
    std::string secondText;       // drag-node target path, host parameters
};

// Fingers a script can name (`down 100 200 2`): 0 is the finger of tap and drag.
constexpr int kScriptFingers = 10;

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: why"; empty when the script is good
};

ScriptParseResult parseScript(const std::string& text);

const char* scriptVerbName(ScriptVerb verb);

}  // namespace easel
