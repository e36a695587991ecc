#pragma once
// What a grooming tool knows of one touch of the finger, and what it may ask of the salon
// around the beard. A tool reads the stroke, changes the beard and asks for its effects; it
// sees no buttons and no scene.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

// A node's box, measured when a tool first asks for it, so that a tool which reads no box (the
// comb as it drags) pays for no measuring. A test gives the box itself.
class LazyBox {
public:
    LazyBox() = default;
    LazyBox(const engine::Rect& box) : box_(box), known_(true) {}  // NOLINT: a box stands for itself
    explicit LazyBox(const engine::Node* node) : node_(node) {}
    const engine::Rect& get() const {
        if (!known_) {
            box_ = node_->boundingBox();
            known_ = true;
        }
        return box_;
    }

private:
    const engine::Node* node_ = nullptr;
    mutable engine::Rect box_;
    mutable bool known_ = false;
};

struct Stroke {
    engine::Vec2 touchPoint;     // where the finger is now, in window points
    engine::Vec2 gesturePointA;  // the finger's last moved point
    engine::Vec2 gesturePointB;  // where the touch began
    engine::Vec2 probeAt;        // the small probe under the finger and its box
    LazyBox probe;
    engine::Vec2 largeProbeAt;   // the dryer's large probe and its box
    LazyBox largeProbe;
    LazyBox hairArea;            // the box over the hair the dryer fans out above
    engine::Size window;         // the window in points
};

enum class FaceLook { Sad, Happy, Smile, Blow };
enum class Tool;  // ToolTable.h

// The effects a tool causes around the beard. The salon shows them; a test can count them.
class ToolEffects {
public:
    virtual ~ToolEffects() = default;
    virtual void face(FaceLook look) = 0;
    // The tool's own sound, the one its row of the tool table names.
    virtual void toolSound(Tool tool) = 0;
    // The move changed strands: the tool's working sounds (its loop, its step) ...
    virtual void worked(Tool tool) = 0;
    // ... and a strand grew under it.
    virtual void grew(Tool tool) = 0;
    // A cut strand's clipping takes that strand's image ...
    virtual void pickUpClipping(int strand) = 0;
    // ... and falls from the probe at that scale, away from the chin's middle.
    virtual void dropClipping(int strand, float scaleX, float scaleY) = 0;
    virtual void star(engine::Vec2 at) = 0;
    // The style animations are built again when a shaping tool was picked since the last drag.
    virtual void prepareStyles() = 0;
    // An image of the hair sets, through the salon's texture cache.
    virtual engine::Ptr<engine::Texture2D> image(const std::string& file) = 0;
};
