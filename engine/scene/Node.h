#pragma once
// The scene graph node: transform, children ordered by z then arrival, actions, timers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Selector.h"
#include "engine/scene/SceneServices.h"

namespace engine {

class Action;
class Canvas;
class Touch;

class Node : public Ref {
public:
    Node();
    static Ptr<Node> create();
    ~Node() override;
    virtual bool init();
    // Class name shown in the state dump; game layers return their own scene name.
    virtual std::string className() const { return "Node"; }
    // File the node's look came from, for the dump ("" when none).
    virtual std::string imageName() const { return ""; }

    // Hierarchy
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order: z, then arrival.
    const std::vector<Ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Transform
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // A touch's window location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The transformed content rectangle, axis-aligned, in the parent's space.
    Rect boundingBox() const;

    // Look
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // Identity
    int getZOrder() const { return z_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Actions (through the director's action manager)
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Timers (through the director's scheduler)
    void schedule(Selector selector, float interval = 0);
    void schedule(Selector selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(Selector selector, float delay);
    void unschedule(const std::string& name);
    void unscheduleAllSelectors();

    // Lifecycle: entering the running scene resumes timers and actions; leaving pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The runtime this node was made under: its clock, its actions, its window.
    SceneServices& services() const;

    // Drawing: `parentToTarget` maps the parent's space to target pixels.
    virtual void visit(Canvas& canvas, const AffineTransform& parentToTarget);
    virtual void draw(Canvas& canvas, const AffineTransform& nodeToTarget);

protected:
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int z_ = 0;
    int tag_ = -1;
    std::string name_;
    uint64_t arrival_ = 0;
    bool running_ = false;
    mutable SceneServices* services_ = SceneServices::installed();
};

// Tag that no node carries unless given one.
inline constexpr int kNodeTagInvalid = -1;

}  // namespace engine
