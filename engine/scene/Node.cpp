/*
 * Keeps the tree of nodes, passes lifecycle calls down it, computes transforms and draws it. A
 * parent owns its children, while parent_ is a plain back pointer that has to be cleared when the
 * two part. Actions and timers live in the shared manager and scheduler under the node's address,
 * so entering resumes them, leaving pauses them, and cleanup or destruction drops them. Lookup,
 * lifecycle calls and drawing all go through getChildren(), which sorts first if needed.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// Arrival numbers are global so a re-added or reordered child always goes on top of its equals.
uint64_t nextArrival = 1;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // The manager holds targets by plain pointer, so an entry left behind would be stepped on a
    // dead node. A node that never had services has nothing registered, and the field is tested
    // directly because services() would demand an installed runtime.
    if (services_) {
        services_->actionManager().removeAllActionsFromTarget(this);
        services_->scheduler().unscheduleAllForTarget(this);
    }
    // A child can outlive its parent through another Ptr and must not keep a dangling parent_.
    for (auto& child : children_) child->parent_ = nullptr;
}

SceneServices& Node::services() const {
    // Only for a node made while no services were installed; once found, the same services are
    // used for good.
    if (!services_) services_ = &SceneServices::require();
    return *services_;
}

Ptr<Node> Node::create() { return makeInit<Node>(); }

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->parent_) return;  // a node has one parent
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival++;
    child->parent_ = this;
    children_.push_back(Ptr<Node>(child));
    childrenDirty_ = true;
    // The child is linked in before it enters, so its onEnter can already use its parent. Under a
    // parent that is not running, it enters later with the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it;  // alive until we are done with it
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused after an exit, and go on when
    // the child enters a running scene again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Searched again because the calls above may have changed or re-sorted the list, which makes
    // the first iterator unusable.
    children_.erase(std::find_if(children_.begin(), children_.end(),
                                 [child](const Ptr<Node>& c) { return c.get() == child; }));
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A new arrival number moves the child even when z stays the same: siblings A and B with
    // arrivals 1 and 2 are drawn B, A after A is reordered.
    child->arrival_ = nextArrival++;
    childrenDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, so a caller that may add or remove children while walking it must take a
// copy, as the lifecycle methods do.
const std::vector<Ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

AffineTransform Node::nodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Here position_ names the unscaled, unrotated node's origin corner; adding the anchor offset
    // cancels the pivot's subtraction below.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Clockwise degrees: a positive rotation turns +x towards -y.
    float rad = degreesToRadians(rotation_);
    float c = std::cos(rad), s = std::sin(rad);
    if (rotation_ == 0) { c = 1; s = 0; }
    AffineTransform t{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, x, y};
    // Pivot about the anchor: the anchor point maps to (x, y).
    t.tx -= t.a * ap.x + t.c * ap.y;
    // With size 100 by 50, anchor (0.5, 0.5), scale 2, no rotation and position (10, 20), tx is 10
    // - 100 = -90 and ty is 20 - 50 = -30, so local (50, 25) lands on (10, 20).
    t.ty -= t.b * ap.x + t.d * ap.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The left operand of concat applies last, so each step up adds the ancestor's transform after
    // those below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(services().convertToGL(touch->getLocationInView()));
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // An action on a node outside the running scene waits for onEnter. The returned pointer is
    // borrowed and does not keep the action alive.
    services().actionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { services().actionManager().removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { services().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return services().actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return services().actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::schedule(Selector selector, float interval) {
    schedule(std::move(selector), interval, kRepeatForever, 0);
}

void Node::schedule(Selector selector, float interval, unsigned repeat, float delay) {
    services().scheduler().schedule(this, std::move(selector), interval, repeat, delay,
                                              !running_);
}

void Node::scheduleOnce(Selector selector, float delay) { schedule(std::move(selector), 0, 0, delay); }

void Node::unschedule(const std::string& name) { services().scheduler().unschedule(this, name); }

void Node::unscheduleAllSelectors() { services().scheduler().unscheduleAllForTarget(this); }

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters at once
    // through addChild, and the copied list does not enter it again.
    running_ = true;
    services().scheduler().resumeTarget(this);
    services().actionManager().resumeTarget(this);
    auto kids = getChildren();  // a child may change the list while entering
    for (auto& c : kids) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    auto kids = getChildren();
    for (auto& c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto kids = getChildren();
    for (auto& c : kids) c->onExitTransitionDidStart();
}

void Node::onExit() {
    services().scheduler().pauseTarget(this);
    services().actionManager().pauseTarget(this);
    // Cleared before the children exit, so a child removed by a sibling's onExit is not sent a
    // second onExit by removeChild.
    running_ = false;
    auto kids = getChildren();
    for (auto& c : kids) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto kids = getChildren();
    for (auto& c : kids) c->cleanup();
}

void Node::visit(Canvas& canvas, const AffineTransform& parentToTarget) {
    if (!visible_) return;
    AffineTransform toTarget = parentToTarget.concat(nodeToParentTransform());
    const auto& kids = getChildren();
    size_t i = 0;
    // Children with negative z go behind the node's own drawing: z values -1, 0 and 2 give child
    // -1, the node, then 0 and 2. The list is not copied here, so drawing must not add or remove
    // children.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(canvas, toTarget);
    draw(canvas, toTarget);
    for (; i < kids.size(); ++i) kids[i]->visit(canvas, toTarget);
}

void Node::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine
