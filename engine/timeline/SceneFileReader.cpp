/*
 * Turns the bytes of a scene file into SceneFileData. load finds and reads the file; parse refuses
 * it unless the identifier, the length prefix and the FlatBuffers verification pass, because the
 * converters rely on a well-formed buffer. convertNode then copies the node tree and
 * convertTimeline the tracks and animations, replacing unusable values and counting repairs in one
 * Repairs object that parse reports at the end. The result owns its strings and vectors, so the
 * bytes are not needed afterwards.
 */
#include "engine/timeline/SceneFileReader.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "scene_generated.h"

namespace easel {
namespace {

namespace fb = easel::scenefile;

// Collects what had to be repaired in one file, so a bad file gives one warning, not hundreds.
struct Repairs {
    int nonFinite = 0;
    // Also counts tracks whose property number is unknown.
    int emptyTracks = 0;
    int reversedRanges = 0;
    // Counted once per track, however many of its keys were out of order.
    int unsortedTracks = 0;
    int farFrames = 0;  // frame numbers past kMaxFrame
};

// About 4.6 hours at 60 frames a second: far past any authored timeline, and far enough from the int
// limit that frame arithmetic (a range's length, the frame after one) cannot overflow.
constexpr int kMaxFrame = 1000000;

// Negative frames become 0 without being counted; 1500000 becomes 1000000 and adds one to
// farFrames.
int frameNumber(int value, Repairs& repairs) {
    if (value > kMaxFrame) ++repairs.farFrames;
    return std::clamp(value, 0, kMaxFrame);
}

// Authored timelines play at 1; far faster would skip whole animations in a frame, and a huge speed
// makes frame numbers that no int holds.
constexpr float kMaxTimelineSpeed = 100.0f;

// Counts per number, not per field: a position with two NaN coordinates adds 2.
float finite(float value, float fallback, Repairs& repairs) {
    if (std::isfinite(value)) return value;
    ++repairs.nonFinite;
    return fallback;
}

// FlatBuffers gives null for a string field that is absent from the file.
std::string text(const flatbuffers::String* s) { return s != nullptr ? s->str() : std::string(); }

Color3B color(const fb::Color* c) {
    return c != nullptr ? Color3B{c->r(), c->g(), c->b()} : Color3B::white();
}

SceneNodeKind kindOf(fb::NodeKind kind) {
    switch (kind) {
        case fb::NodeKind::Sprite:
            return SceneNodeKind::Sprite;
        case fb::NodeKind::ProgressBar:
            return SceneNodeKind::ProgressBar;
        case fb::NodeKind::Particles:
            return SceneNodeKind::Particles;
        case fb::NodeKind::Reference:
            return SceneNodeKind::Reference;
        case fb::NodeKind::Node:
            break;
    }
    // Unknown kinds (a newer schema) load as plain nodes so the tree keeps its shape.
    return SceneNodeKind::Node;
}

// Calls itself for each child. The depth stays bounded because the verifier run in parse refuses
// buffers nested past its own limit.
SceneNodeData convertNode(const fb::Node& in, Repairs& repairs) {
    SceneNodeData out;
    out.kind = kindOf(in.kind());
    out.name = text(in.name());
    out.tag = in.tag();
    if (const fb::Vec2* p = in.position())
        out.position = {finite(p->x(), 0, repairs), finite(p->y(), 0, repairs)};
    const bool image = out.kind == SceneNodeKind::Sprite || out.kind == SceneNodeKind::ProgressBar;
    // The default is set before the file's anchor is read because a non-finite coordinate falls
    // back to it separately: a sprite anchor of (NaN, 1) becomes (0.5, 1).
    out.anchor = image ? Vec2{0.5f, 0.5f} : Vec2{0.0f, 0.0f};
    if (const fb::Vec2* a = in.anchor())
        out.anchor = {finite(a->x(), out.anchor.x, repairs), finite(a->y(), out.anchor.y, repairs)};
    // Negative sizes become 0 and are not counted as repairs.
    if (const fb::Size* s = in.size())
        out.size = {std::max(0.0f, finite(s->width(), 0, repairs)),
                    std::max(0.0f, finite(s->height(), 0, repairs))};
    out.scaleX = finite(in.scale_x(), 1, repairs);
    out.scaleY = finite(in.scale_y(), 1, repairs);
    out.rotation = finite(in.rotation(), 0, repairs);
    out.opacity = in.opacity();
    out.color = color(in.color());
    out.visible = in.visible();
    out.zOrder = in.z_order();
    out.image = text(in.image());
    // finite has to come before the clamp, which would let a NaN through. It also means that
    // infinity ends as 0, not 100.
    out.percent = std::clamp(finite(in.percent(), 0, repairs), 0.0f, 100.0f);
    out.plist = text(in.plist());
    out.file = text(in.file());
    if (const auto* children = in.children()) {
        out.children.reserve(children->size());
        for (const fb::Node* child : *children)
            if (child != nullptr) out.children.push_back(convertNode(*child, repairs));
    }
    return out;
}

// Converts by number, so Ease has to keep the same order as the schema's enum. Numbers outside the
// known range become Linear.
Ease easeOf(fb::Ease ease) {
    const int value = static_cast<int>(ease);
    if (value < 0 || value > static_cast<int>(Ease::BounceInOut)) return Ease::Linear;
    return static_cast<Ease>(value);
}

// Converts by number like easeOf, but an unknown property gives nullopt so that the caller drops
// the track instead of animating the wrong thing.
std::optional<TimelineProperty> propertyOf(fb::Property property) {
    const int value = static_cast<int>(property);
    if (value < 0 || value > static_cast<int>(TimelineProperty::Image)) return std::nullopt;
    return static_cast<TimelineProperty>(value);
}

KeyframeData convertKeyframe(const fb::Keyframe& in, TimelineProperty property, Repairs& repairs) {
    KeyframeData out;
    out.frame = frameNumber(in.frame(), repairs);
    out.ease = easeOf(in.ease());
    const float x = finite(in.x(), property == TimelineProperty::Scale ? 1.0f : 0.0f, repairs);
    // A scale key without y is uniform: x = 2 gives (2, 2), while a position key with x = 2 gives
    // (2, 0). The default follows the repaired x, so a NaN x without y gives a scale of (1, 1).
    const float yDefault = property == TimelineProperty::Scale ? x : 0.0f;
    out.point = {x, in.y().has_value() ? finite(*in.y(), yDefault, repairs) : yDefault};
    out.value = finite(in.value(), 0, repairs);
    if (property == TimelineProperty::Opacity) out.value = std::clamp(out.value, 0.0f, 255.0f);
    out.color = color(in.color());
    out.visible = in.visible();
    out.image = text(in.image());
    return out;
}

TimelineData convertTimeline(const fb::Timeline& in, const std::string& fileName, Repairs& repairs) {
    TimelineData out;
    out.speed = finite(in.speed(), 1, repairs);
    // A negative speed becomes 0 without a log line. One above the limit is reported and becomes
    // 1, not the limit: 250 is stored as 1.
    if (out.speed < 0) out.speed = 0;
    if (out.speed > kMaxTimelineSpeed) {
        Log::error("Scene file \"%s\": timeline speed %g is out of range (0 to %g); 1 is used",
                   fileName.c_str(), static_cast<double>(out.speed), static_cast<double>(kMaxTimelineSpeed));
        out.speed = 1;
    }
    // The highest frame used by a track or animation that is kept; the duration below is never
    // shorter than this.
    int lastFrame = 0;
    if (const auto* tracks = in.tracks()) {
        for (const fb::Track* track : *tracks) {
            if (track == nullptr) continue;
            const std::optional<TimelineProperty> property = propertyOf(track->property());
            // Dropping tracks without keys here upholds the rule that a keyframe list is never
            // empty, which the call to back() below depends on.
            if (!property || track->keyframes() == nullptr || track->keyframes()->size() == 0) {
                ++repairs.emptyTracks;
                continue;
            }
            TrackData data;
            data.path = text(track->path());
            data.property = *property;
            for (const fb::Keyframe* key : *track->keyframes())
                if (key != nullptr) data.keyframes.push_back(convertKeyframe(*key, *property, repairs));
            const auto byFrame = [](const KeyframeData& a, const KeyframeData& b) {
                return a.frame < b.frame;
            };
            // Checked first so that only tracks really out of order are counted and sorted.
            if (!std::is_sorted(data.keyframes.begin(), data.keyframes.end(), byFrame)) {
                ++repairs.unsortedTracks;
                // A stable sort keeps keys on the same frame in file order.
                std::stable_sort(data.keyframes.begin(), data.keyframes.end(), byFrame);
            }
            // back() is the latest key only because the list is sorted by now.
            lastFrame = std::max(lastFrame, data.keyframes.back().frame);
            out.tracks.push_back(std::move(data));
        }
    }
    if (const auto* animations = in.animations()) {
        for (const fb::Animation* animation : *animations) {
            if (animation == nullptr) continue;
            AnimationData data;
            data.name = text(animation->name());
            data.start = frameNumber(animation->start(), repairs);
            data.end = frameNumber(animation->end(), repairs);
            // A range of 30 to 10 is read as 10 to 30, which keeps start <= end.
            if (data.end < data.start) {
                ++repairs.reversedRanges;
                std::swap(data.start, data.end);
            }
            // Tested before lastFrame is raised, so an ignored duplicate cannot lengthen the
            // timeline. Two animations without a name count as duplicates too.
            if (out.findAnimation(data.name) != nullptr) {
                Log::warning("Scene file \"%s\": animation \"%s\" is defined twice; the first one is used",
                             fileName.c_str(), data.name.c_str());
                continue;
            }
            lastFrame = std::max(lastFrame, data.end);
            out.animations.push_back(std::move(data));
        }
    }
    // The stored duration is only a minimum: 60 with a last key on frame 90 gives 90. Zero or a
    // negative value means that the content alone decides.
    out.duration = in.duration() > 0 ? std::max(frameNumber(in.duration(), repairs), lastFrame) : lastFrame;
    return out;
}

}  // namespace

const char* sceneNodeKindName(SceneNodeKind kind) {
    switch (kind) {
        case SceneNodeKind::Node:
            return "Node";
        case SceneNodeKind::Sprite:
            return "Sprite";
        case SceneNodeKind::ProgressBar:
            return "ProgressBar";
        case SceneNodeKind::Particles:
            return "Particles";
        case SceneNodeKind::Reference:
            return "Reference";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Node";
}

bool trackMovesWithin(const TrackData& track, int start, int end) {
    const std::vector<KeyframeData>& keys = track.keyframes;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].frame >= start && keys[i].frame <= end) return true;
        // Relies on the keys being sorted, so that neighbours can enclose the range: keys on
        // frames 0 and 100 drive 40 to 60 although neither lies inside. A single key on frame 0
        // does not, as no later key follows it.
        if (keys[i].frame < start && i + 1 < keys.size() && keys[i + 1].frame > end) return true;
    }
    return false;
}

const char* timelinePropertyName(TimelineProperty property) {
    switch (property) {
        case TimelineProperty::Position:
            return "Position";
        case TimelineProperty::Scale:
            return "Scale";
        case TimelineProperty::Rotation:
            return "Rotation";
        case TimelineProperty::Anchor:
            return "Anchor";
        case TimelineProperty::Opacity:
            return "Opacity";
        case TimelineProperty::Color:
            return "Color";
        case TimelineProperty::Visible:
            return "Visible";
        case TimelineProperty::Image:
            return "Image";
    }
    return "Position";
}

// Gives the first match. The pointer leads into the animations vector, so adding or removing
// entries can invalidate it. convertTimeline also uses this on the half-filled data to spot
// duplicates.
const AnimationData* TimelineData::findAnimation(std::string_view name) const {
    for (const AnimationData& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

std::unique_ptr<SceneFileData> SceneFileReader::load(std::string_view fileName) {
    // Copied because the log calls need a null-terminated string, which a string_view does not
    // promise.
    const std::string name(fileName);
    const Files& files = Files::instance();
    const std::string fullPath = files.fullPath(fileName);
    if (fullPath.empty()) {
        Log::error("Scene file \"%s\" not found", name.c_str());
        return nullptr;
    }
    // By full path: the search paths are walked once per file, not twice.
    const std::optional<std::vector<unsigned char>> bytes = files.readBytes(fullPath);
    if (!bytes) {
        Log::error("Scene file \"%s\" could not be read", name.c_str());
        return nullptr;
    }
    // Passes on the name as asked for, not the full path: TreeBuilder compares it with the names
    // in references to find cycles.
    return parse(bytes->data(), bytes->size(), fileName);
}

// The order of the checks matters: the size test comes before the header is read, and verification
// before any table in the buffer is followed.
std::unique_ptr<SceneFileData> SceneFileReader::parse(const unsigned char* bytes, std::size_t size,
                                                      std::string_view fileName) {
    const std::string name(fileName);
    // Layout: 4-byte length, 4-byte root offset, 4-byte identifier.
    if (bytes == nullptr || size < 12 ||
        !flatbuffers::BufferHasIdentifier(bytes, fb::SceneFileIdentifier(), true)) {
        Log::error("Scene file \"%s\" refused: not a scene file (%zu bytes)", name.c_str(), size);
        return nullptr;
    }
    // The length prefix is what makes a cut-off file recognisable: FlatBuffers alone cannot tell.
    const std::size_t declared = flatbuffers::GetPrefixedSize(bytes);
    // The prefix does not count its own 4 bytes, so a 500-byte file has to declare 496. The upper
    // bound is tested here because the verifier asserts on larger buffers.
    if (declared + sizeof(flatbuffers::uoffset_t) != size || size >= FLATBUFFERS_MAX_BUFFER_SIZE) {
        Log::error("Scene file \"%s\" refused: truncated or padded (%zu bytes, %zu expected)", name.c_str(),
                   size, declared + sizeof(flatbuffers::uoffset_t));
        return nullptr;
    }
    flatbuffers::Verifier verifier(bytes, size);
    if (!fb::VerifySizePrefixedSceneFileBuffer(verifier)) {
        Log::error("Scene file \"%s\" refused: damaged (%zu bytes)", name.c_str(), size);
        return nullptr;
    }
    const fb::SceneFile* file = fb::GetSizePrefixedSceneFile(bytes);
    // Shared by both converters, so the counts cover the nodes and the timeline together.
    Repairs repairs;
    auto data = std::make_unique<SceneFileData>();
    data->fileName = name;
    data->root = convertNode(*file->root(), repairs);
    if (const fb::Timeline* timeline = file->timeline())
        data->timeline = convertTimeline(*timeline, name, repairs);
    if (repairs.farFrames > 0)
        Log::error(
            "Scene file \"%s\": %d frame numbers (keyframe, animation range or duration) are past %d; "
            "cut to %d",
            name.c_str(), repairs.farFrames, kMaxFrame, kMaxFrame);
    // farFrames is left out of the sum because it has its own line above.
    if (repairs.nonFinite + repairs.emptyTracks + repairs.reversedRanges + repairs.unsortedTracks > 0) {
        Log::warning(
            "Scene file \"%s\" repaired: %d non-finite values, %d empty or unknown tracks, %d reversed "
            "animation ranges, %d unsorted tracks",
            name.c_str(), repairs.nonFinite, repairs.emptyTracks, repairs.reversedRanges,
            repairs.unsortedTracks);
    }
    return data;
}

}  // namespace easel
