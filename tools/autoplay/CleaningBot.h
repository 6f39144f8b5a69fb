#pragma once
// The autoplay routine of the cleaning activity: plays its five stages through the live scene graph
// like a child who keeps trying until a thing moves (rubbish into the bin, rubbing both patches,
// items onto their outlines, a picture in every category then Done, the bags onto their hooks) and
// returns when the home button starts to pulse. The runner then taps home.

#include <string>

namespace easel {
class HeadlessHost;
}

bool playCleaning(easel::HeadlessHost& host, std::string& notes);
