#pragma once
// scenetool render FILE [--anim NAME] [--frame N] [--size W H] -o PNG: one picture of a scene file,
// built with the scene reader, its timeline shown at that frame (of the animation, when one is named),
// drawn by the off-screen renderer at W x H pixels (default 960 x 640, the design size).

namespace scenetool {

// arguments: everything after "render". Returns the process exit status; messages go to stderr.
int runRender(int argc, const char* const* arguments);

}  // namespace scenetool
