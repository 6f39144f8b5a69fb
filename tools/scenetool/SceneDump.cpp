/*
 * Writes a loaded scene as indented text, one line per node, followed by its timeline. dumpScene
 * prints the file name and hands the root to dumpNode, which recurses through the children in
 * stored order; the animations and tracks come after the tree. Most attributes are printed only
 * when they differ from the value tested here, so a word absent from a node's line means that
 * value. Image sizes are read from disk through easel::Files, so the output depends on the folders
 * it searches.
 */
#include "tools/scenetool/SceneDump.h"

#include <cstdio>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/PngHeader.h"

namespace scenetool {
namespace {

// %g keeps six significant digits and drops trailing zeros: 1.50 prints as 1.5, 1234567 as
// 1.23457e+06.
std::string number(float value) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void dumpNode(const easel::SceneNodeData& node, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << easel::sceneNodeKindName(node.kind)
        << " \"" << node.name << "\" pos (" << number(node.position.x) << ", " << number(node.position.y)
        << ")";
    easel::Size size = node.size;
    // For a node with an image, the PNG's pixel size replaces the stored size. A path that Files
    // cannot resolve prints "size ?" and "(missing)"; a resolved file whose size cannot be read
    // prints only "size ?".
    if (!node.image.empty()) {
        const std::string path = easel::Files::instance().fullPath(node.image);
        const auto image = path.empty() ? std::nullopt : easel::readPngSizeFromFile(path);
        if (image) size = {static_cast<float>(image->width), static_cast<float>(image->height)};
        out << " size " << (image ? number(size.width) + "x" + number(size.height) : std::string("?"))
            << " image \"" << node.image << "\"" << (path.empty() ? " (missing)" : "");
    } else if (!size.empty()) {
        out << " size " << number(size.width) << "x" << number(size.height);
    }
    if (node.anchor.x != 0.0f || node.anchor.y != 0.0f)
        out << " anchor (" << number(node.anchor.x) << ", " << number(node.anchor.y) << ")";
    if (node.scaleX != 1.0f || node.scaleY != 1.0f)
        out << " scale " << number(node.scaleX) << "x" << number(node.scaleY);
    if (node.rotation != 0.0f) out << " rotation " << number(node.rotation);
    if (node.opacity != 255) out << " opacity " << static_cast<int>(node.opacity);
    if (!node.visible) out << " hidden";
    if (node.zOrder != 0) out << " z " << node.zOrder;
    if (node.kind == easel::SceneNodeKind::ProgressBar) out << " percent " << number(node.percent);
    if (!node.plist.empty()) out << " plist \"" << node.plist << "\"";
    if (!node.file.empty()) out << " file \"" << node.file << "\"";
    out << "\n";
    // Runs after the newline so that each child starts its own line. The root is printed at depth
    // 1, two spaces in, and its children four spaces in.
    for (const easel::SceneNodeData& child : node.children) dumpNode(child, depth + 1, out);
}

}  // namespace

void dumpScene(const easel::SceneFileData& file, std::ostream& out) {
    out << file.fileName << "\n";
    dumpNode(file.root, 1, out);
    if (!file.timeline) {
        out << "no timeline\n";
        return;
    }
    const easel::TimelineData& timeline = *file.timeline;
    out << "timeline: " << timeline.duration << " frames, speed " << number(timeline.speed) << "\n";
    for (const easel::AnimationData& animation : timeline.animations)
        out << "  animation \"" << animation.name << "\" [" << animation.start << ", " << animation.end
            << "]\n";
    for (const easel::TrackData& track : timeline.tracks) {
        out << "  track \"" << track.path << "\" " << easel::timelinePropertyName(track.property) << ": "
            << track.keyframes.size() << " keys, frames " << track.keyframes.front().frame << ".."
            << track.keyframes.back().frame << "\n";
    }
}

}  // namespace scenetool
