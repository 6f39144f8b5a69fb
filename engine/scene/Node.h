#pragma once
// The scene-graph node. Ownership: a parent retains its children; everyone else keeps plain pointers
// (valid while the node is in the tree) or retains it. Removing a node with cleanup stops its actions
// and schedules, so nothing fires into it afterwards.
//
// Transform: position is in the parent's space and places the anchor point (a fraction of the content
// size). Scale and rotation (degrees, positive clockwise) pivot on the anchor. With
// "ignore anchor for position" (Layer, Scene, Menu) the position places the bottom-left corner of the
// unscaled content instead, while scale and rotation still pivot on the anchor.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace easel {

class Action;
class Touch;

class Node : public Ref {
  public:
    using ScheduleCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    // Runs once after construction; a false result makes create() yield nullptr.
    virtual bool init();

    // --- geometry -----------------------------------------------------------------------------
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; callers that scale unevenly read the two separately.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // --- appearance ---------------------------------------------------------------------------
    // Invisible nodes and their subtrees are not drawn; their boxes still hit-test.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times every ancestor's (when cascading), 0-255: what is drawn.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Own colour modulated by every ancestor's (when cascading).
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Siblings draw by local z, then in the order they were added (or last re-ordered).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Higher global z draws later and receives touches first. A node left at 0 takes its parent's
    // effective value, so a panel raised above the rest of the scene takes its children with it.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    float getEffectiveGlobalZOrder() const;

    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- tree ---------------------------------------------------------------------------------
    // A child may have one parent; adding a child that has one is a programmer error (asserted, and
    // ignored with a log line in release builds).
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // In drawing order (local z, then insertion).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; nullptr when absent.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    // A "/"-separated path of direct-child names, "a/b/c"; "" is this node. nullptr when absent.
    Node* findChild(std::string_view path) const;
    // First node of that name below this one, depth-first in child order; nullptr when absent.
    Node* findDescendant(std::string_view name) const;

    // --- transforms ---------------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    // World = the space of the root of the tree (a scene: design units).
    const AffineTransform& getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The axis-aligned box of the content rectangle after anchor, scale, rotation and position, in the
    // parent's space.
    Rect getBoundingBox() const;
    // The same box in world space.
    Rect getWorldBoundingBox() const;

    // --- life-cycle ---------------------------------------------------------------------------
    // Overrides must call the base. Enter runs when the node goes on stage (its actions and schedules
    // start advancing), exit when it leaves (they pause). Cleanup stops them for good.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ------------------------------------------------------------------------------
    // The node retains the action while it runs; it advances from the next frame while the node is
    // running and not paused. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------------------------
    // Keyed per node; scheduling an existing key replaces it. An interval of 0 fires every frame.
    // Time starts counting on the frame after the call, and only while the node is running.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses this node's actions, schedules and event listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

  protected:
    // Called when position, scale, rotation, anchor, content size or parent change.
    void markTransformDirty();

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markWorldDirty();
    bool shouldAdvance() const { return running_ && !paused_; }

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0.0f;
    std::string name_;
    int tag_ = kInvalidTag;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;

    mutable AffineTransform localTransform_;
    mutable AffineTransform worldTransform_;
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;
};

}  // namespace easel
