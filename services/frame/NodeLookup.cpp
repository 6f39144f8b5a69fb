#include "services/frame/NodeLookup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace kit {
namespace {

// Stand-ins sit far apart, off screen, so no touch or drop ever meets one (not even another stand-in).
constexpr float kStandInOrigin = -100000.0f;
constexpr float kStandInSpacing = 1000.0f;

std::string_view firstName(std::string_view path) { return path.substr(0, path.find('/')); }

std::string_view restAfterFirst(std::string_view path) {
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

}  // namespace

easel::Node* NodeLookup::need(easel::Node* parent, std::string_view path, const char* file) {
    if (parent == nullptr) {
        easel::Log::error(
            "%s: no node \"%.*s\" (no parent to look in) in %s; the activity goes on without it", owner_,
            static_cast<int>(path.size()), path.data(), file);
        easel::Node* standIn = easel::Node::create();
        addStandIn(nullptr, path, standIn);
        return standIn;
    }
    // Walk as far as the file goes; the rest of the path becomes stand-ins under the last node found.
    easel::Node* at = parent;
    std::string_view rest = path;
    while (!rest.empty()) {
        easel::Node* child = at->getChildByName(firstName(rest));
        if (child == nullptr) break;
        at = child;
        rest = restAfterFirst(rest);
    }
    if (rest.empty()) return at;

    easel::Log::error("%s: no node \"%.*s\" under \"%s\" in %s; the activity goes on without it", owner_,
                      static_cast<int>(path.size()), path.data(), parent->getName().c_str(), file);
    easel::Node* top = addStandIn(at, firstName(rest), easel::Node::create());
    // Deeper names sit under the first stand-in, so they are off screen with it.
    for (rest = restAfterFirst(rest); !rest.empty(); rest = restAfterFirst(rest)) {
        easel::Node* next = easel::Node::create();
        next->setName(std::string(firstName(rest)));
        top->addChild(next);
        top = next;
    }
    return top;
}

easel::Sprite* NodeLookup::needSprite(easel::Node* parent, std::string_view path, const char* file) {
    easel::Node* found = parent != nullptr ? parent->findChild(path) : nullptr;
    if (auto* sprite = dynamic_cast<easel::Sprite*>(found)) return sprite;
    const char* what = found == nullptr ? "no picture" : "not a picture:";
    easel::Log::error("%s: %s \"%.*s\" under \"%s\" in %s; the activity goes on without it", owner_, what,
                      static_cast<int>(path.size()), path.data(),
                      parent != nullptr ? parent->getName().c_str() : "", file);
    // The stand-in goes where the path's last name would be, beside a plain node of that name if any.
    const std::size_t slash = path.rfind('/');
    easel::Node* holder = parent;
    std::string_view name = path;
    if (slash != std::string_view::npos && parent != nullptr) {
        holder = parent->findChild(path.substr(0, slash));
        name = path.substr(slash + 1);
        if (holder == nullptr) holder = need(parent, path.substr(0, slash), file);
    }
    easel::Sprite* standIn = easel::Sprite::create();
    addStandIn(holder, name, standIn);
    return standIn;
}

easel::Node* NodeLookup::addStandIn(easel::Node* parent, std::string_view name, easel::Node* standIn) {
    standIn->setName(std::string(name));
    standIn->setVisible(false);
    standIn->setPosition(kStandInOrigin - kStandInSpacing * static_cast<float>(standIns_++), kStandInOrigin);
    if (parent != nullptr) parent->addChild(standIn);
    return standIn;
}

}  // namespace kit
