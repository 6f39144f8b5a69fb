#pragma once
// The plain content of one scene file, as read from its .csb: a node tree and an optional timeline.
// Values are already checked and defaulted (anchors, scales, sorted keyframes), so builders and tools can
// use them as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/timeline/Ease.h"

namespace easel {

enum class SceneNodeKind { Node, Sprite, ProgressBar, Particles, Reference };

const char* sceneNodeKindName(SceneNodeKind kind);

struct SceneNodeData {
    SceneNodeKind kind = SceneNodeKind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;
    Size size;  // content size of plain nodes, emitters and references; images size the others
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise
    unsigned char opacity = 255;
    Color3B color;
    bool visible = true;
    int zOrder = 0;
    std::string image;  // Sprite, ProgressBar
    float percent = 0;  // ProgressBar, 0..100
    std::string plist;  // Particles
    std::string file;   // Reference
    std::vector<SceneNodeData> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Anchor, Opacity, Color, Visible, Image };

const char* timelinePropertyName(TimelineProperty property);

struct KeyframeData {
    int frame = 0;
    Ease ease = Ease::Linear;
    Vec2 point;          // Position, Scale, Anchor
    float value = 0.0f;  // Rotation, Opacity
    Color3B color;
    bool visible = true;
    std::string image;
};

struct TrackData {
    std::string path;  // names below the timeline's node, "/"-separated; "" = that node
    TimelineProperty property = TimelineProperty::Position;
    std::vector<KeyframeData> keyframes;  // sorted by frame, never empty
};

// Whether an animation over frames [start, end] drives the track: a key inside the range sets it, or
// keys on both sides let its value change within it. A playing animation writes only such tracks.
bool trackMovesWithin(const TrackData& track, int start, int end);

struct AnimationData {
    std::string name;
    int start = 0;
    int end = 0;  // start <= end
};

struct TimelineData {
    int duration = 0;  // last frame
    float speed = 1.0f;
    std::vector<AnimationData> animations;
    std::vector<TrackData> tracks;

    const AnimationData* findAnimation(std::string_view name) const;
};

struct SceneFileData {
    std::string fileName;  // the name it was loaded by, for log lines
    SceneNodeData root;
    std::optional<TimelineData> timeline;
};

}  // namespace easel
