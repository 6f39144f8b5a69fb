/*
 * Builds live node trees and timelines from scene files. createNode loads a file and hands it to a
 * TreeBuilder, which makes each node, sets its fields, expands it if it is a reference and then
 * adds its children. References load further files through the same SceneFileReader, and the
 * builder's list of open files lets it cut cycles and overly deep nesting. When nothing can be
 * built, createNode gives a plain node instead.
 */
#include "engine/timeline/SceneReader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneFileReader.h"

namespace easel {
namespace {

// One builder serves one createNode call. Each push on chain_ has its pop, so the list is empty
// again when build returns.
class TreeBuilder {
  public:
    Node* build(const SceneFileData& file) {
        chain_.push_back(file.fileName);
        Node* root = makeNode(file.root, file.fileName);
        chain_.pop_back();
        return root;
    }

  private:
    // fileName is the file that data came from, used for log lines; below a reference it is the
    // referenced file.
    Node* makeNode(const SceneNodeData& data, const std::string& fileName) {
        Node* node = nullptr;
        switch (data.kind) {
            case SceneNodeKind::Node:
                node = Node::create();
                break;
            case SceneNodeKind::Sprite:
                node = withImage(data.image.empty() ? Sprite::create() : Sprite::create(data.image), data,
                                 fileName);
                break;
            case SceneNodeKind::ProgressBar: {
                ProgressBar* bar =
                    data.image.empty() ? ProgressBar::create() : ProgressBar::create(data.image);
                if (bar != nullptr) bar->setPercent(data.percent);
                node = withImage(bar, data, fileName);
                break;
            }
            case SceneNodeKind::Particles:
                node = makeParticles(data, fileName);
                break;
            case SceneNodeKind::Reference:
                node = Node::create();
                break;
        }
        // A node that could not be made takes its subtree with it, while the caller carries on
        // with its siblings.
        if (node == nullptr) return nullptr;
        applyFields(*node, data);
        // Has to follow applyFields, which would otherwise overwrite the content size taken from
        // the referenced file. The reference's own children are added after those from the file.
        if (data.kind == SceneNodeKind::Reference) expandReference(*node, data, fileName);
        for (const SceneNodeData& child : data.children) {
            if (Node* built = makeNode(child, fileName)) node->addChild(built, child.zOrder);
        }
        return node;
    }

    // Only logs; the sprite is returned with or without a picture.
    static Node* withImage(Sprite* sprite, const SceneNodeData& data, const std::string& fileName) {
        if (sprite != nullptr && !sprite->hasImage()) {
            Log::warning("Scene file \"%s\": node \"%s\" has no image (\"%s\")", fileName.c_str(),
                         data.name.c_str(), data.image.c_str());
        }
        return sprite;
    }

    static Node* makeParticles(const SceneNodeData& data, const std::string& fileName) {
        if (!data.plist.empty() && Files::instance().exists(data.plist))
            return ParticleSystem::create(data.plist);
        Log::warning("Scene file \"%s\": node \"%s\" has no particle file (\"%s\")", fileName.c_str(),
                     data.name.c_str(), data.plist.c_str());
        // A stopped system with a default config keeps the node's place in the tree, so its name,
        // tag and children still apply.
        ParticleSystem* empty = ParticleSystem::createWithConfig(ParticleConfig{}, "");
        if (empty != nullptr) empty->stop();
        return empty;
    }

    // The z-order is not set here but passed to addChild with each child, so the builder does not
    // use that of a file's root.
    static void applyFields(Node& node, const SceneNodeData& data) {
        node.setName(data.name);
        node.setTag(data.tag);
        node.setAnchorPoint(data.anchor);
        // Pictures size sprites and bars.
        if (data.kind != SceneNodeKind::Sprite && data.kind != SceneNodeKind::ProgressBar)
            node.setContentSize(data.size);
        node.setPosition(data.position);
        node.setScale(data.scaleX, data.scaleY);
        node.setRotation(data.rotation);
        node.setOpacity(data.opacity);
        node.setColor(data.color);
        node.setVisible(data.visible);
    }

    // Hangs the children of the referenced root directly under node. Of that root's own fields
    // only the size is used, and only if the reference has none.
    void expandReference(Node& node, const SceneNodeData& data, const std::string& fileName) {
        if (data.file.empty()) {
            Log::warning("Scene file \"%s\": reference \"%s\" names no file", fileName.c_str(),
                         data.name.c_str());
            return;
        }
        // A file that refers back to an open one is cut: a -> b -> a stops at the second a. chain_
        // also holds the outermost file, so the comparison with > still allows kMaxReferenceDepth
        // levels of references.
        if (std::find(chain_.begin(), chain_.end(), data.file) != chain_.end() ||
            static_cast<int>(chain_.size()) > SceneReader::kMaxReferenceDepth) {
            std::string chain;
            for (const std::string& name : chain_) chain += name + " -> ";
            Log::error("Scene file \"%s\": reference \"%s\" to \"%s\" is cut (%s%s)", fileName.c_str(),
                       data.name.c_str(), data.file.c_str(), chain.c_str(), data.file.c_str());
            return;
        }
        const std::unique_ptr<SceneFileData> other = SceneFileReader::load(data.file);
        if (other == nullptr) {
            Log::warning("Scene file \"%s\": reference \"%s\" to \"%s\" stays empty", fileName.c_str(),
                         data.name.c_str(), data.file.c_str());
            return;
        }
        if (data.size.empty()) node.setContentSize(other->root.size);
        // Pushed before the children are built so that references among them see this file as
        // open. The pop afterwards lets a sibling refer to the same file again.
        chain_.push_back(data.file);
        for (const SceneNodeData& child : other->root.children) {
            if (Node* built = makeNode(child, data.file)) node.addChild(built, child.zOrder);
        }
        chain_.pop_back();
    }

    std::vector<std::string> chain_;  // files being built, outermost first
};

}  // namespace

Node* SceneReader::createNode(std::string_view fileName) {
    const std::unique_ptr<SceneFileData> data = SceneFileReader::load(fileName);
    if (data == nullptr) return Node::create();
    return createNode(*data);
}

Node* SceneReader::createNode(const SceneFileData& data) {
    TreeBuilder builder;
    Node* root = builder.build(data);
    return root != nullptr ? root : Node::create();
}

Timeline* SceneReader::createTimeline(std::string_view fileName) {
    std::unique_ptr<SceneFileData> data = SceneFileReader::load(fileName);
    // The reader has already logged a failed load, so only a file that loaded without a timeline
    // is reported here.
    if (data != nullptr && !data->timeline) {
        Log::warning("Scene file \"%.*s\" has no timeline", static_cast<int>(fileName.size()),
                     fileName.data());
    }
    // Stays null when there is no timeline to give, and is passed to Timeline::create all the
    // same. Otherwise the content is moved out of data, which is discarded on return.
    std::shared_ptr<const TimelineData> timeline;
    if (data != nullptr && data->timeline)
        timeline = std::make_shared<const TimelineData>(std::move(*data->timeline));
    return Timeline::create(std::move(timeline), std::string(fileName));
}

}  // namespace easel
