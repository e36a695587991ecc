// The tool selection, and the tool in the hand: while a finger is down with a grooming tool
// or the colour spray at work, that tool's picture follows the finger, the acting part at the
// finger, so a child sees the scissors cutting and the spray misting. It goes away when the
// finger lifts. It only shows: what a tool does is decided by the touch handlers.
#include "ToolSelection.h"

#include <cmath>
#include <string>
#include <vector>

#include "Degrees.h"
#include "Names.h"
#include "engine/actions/Actions.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/Sprite.h"

namespace {

// Over the hair, the washing tools in the hand and the panels the finger may be on; under
// the oil's star and the sprays.
constexpr int kToolInHandZ = 60;
// Window points where the picture waits while no finger is down.
constexpr engine::Vec2 kToolInHandParked{10000, 10000};

constexpr float kMistFrameDelay = 0.05f;
constexpr float kMistScale = 1.0f;
constexpr uint8_t kMistHaloOpacity = 150;

// The selection member that names the colour spray.
constexpr const char* kSprayName = "colourMode";

}  // namespace

const ToolRow* ToolSelection::atWork() const {
    for (Tool tool : kToolChain)
        if (active(tool)) return &toolRow(tool);
    return nullptr;
}

void ToolSelection::select(const ToolRow& tool) {
    clear();
    flags_[toolIndex(tool.tool)] = true;
    if (tool.shapesStrands) {
        // The next drag rebuilds the strands' style animations for the new tool.
        shapingToolPicked_ = true;
        colourMode_ = false;
    }
}

void ToolSelection::pickColour(int colour) {
    pickedColour_ = colour;
    colourMode_ = true;
}

bool ToolSelection::takeShapingPick() {
    if (!shapingToolPicked_) return false;
    shapingToolPicked_ = false;
    return true;
}

bool ToolSelection::set(std::string_view member, int value) {
    for (const ToolRow& row : kTools) {
        if (row.flag == member) {
            flags_[toolIndex(row.tool)] = value != 0;
            return true;
        }
    }
    if (member == "colourMode") colourMode_ = value != 0;
    else if (member == "pickedColour") pickedColour_ = value;
    else if (member == "shapingToolPicked") shapingToolPicked_ = value != 0;
    else return false;
    return true;
}

void ToolSelection::addToolInHand() {
    toolInHand_ = ctx_.addSprite("toolInHand", kTools.front().picture->file, kToolInHandParked, kToolInHandZ);
    toolInHand_->setVisible(false);

    // The mist blows from the can's nozzle over the finger in the colour picked on the panel,
    // over a pale one that keeps it visible on dark hair.
    const std::vector<std::string> frames = colourSprayFrames();
    const ToolPicture& can = kSprayInHand;
    const float towardsFinger = std::atan2(-(can.fingerY - can.atY), can.fingerX - can.atX) * kDegreesPerRadian;
    auto addMist = [&](const char* member, float scale, int z) {
        engine::Ptr<engine::Sprite> mist = engine::Sprite::create(frames.front());
        mist->setName(member);
        mist->setAnchorPoint({kMistSourceX / kMistFrameSize, 1 - kMistSourceY / kMistFrameSize});
        mist->setPosition(can.atX, float(can.height) - can.atY);
        mist->setRotation(-towardsFinger);
        mist->setScale(scale);
        mist->setVisible(false);
        mist->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithFiles(frames, kMistFrameDelay))));
        toolInHand_->addChild(mist.get(), z);
        return mist.get();
    };
    mistHalo_ = addMist("toolInHandMistHalo", kMistScale * 1.08f, 1);
    mistHalo_->setOpacity(kMistHaloOpacity);
    mist_ = addMist("toolInHandMist", kMistScale, 2);
}

void ToolSelection::showInHand(engine::Vec2 finger) {
    // The tool that takes the finger's moves, as the touch chain picks it.
    const ToolRow* tool = atWork();
    const ToolPicture* picture = tool ? tool->picture : colourMode_ ? &kSprayInHand : nullptr;
    if (!picture) {
        hideInHand();
        return;
    }
    if (toolInHand_->imageName() != picture->file)
        toolInHand_->setDisplayFrame(engine::TextureCache::instance().addImage(picture->file));
    toolInHand_->setAnchorPoint(
        {picture->fingerX / float(picture->width), 1 - picture->fingerY / float(picture->height)});
    toolInHand_->setPosition(finger);
    toolInHand_->setVisible(true);
    toolInHandName_ = tool ? tool->flag : kSprayName;

    const bool spraying = picture == &kSprayInHand;
    mist_->setVisible(spraying);
    mistHalo_->setVisible(spraying);
    if (spraying && pickedColour_ >= 0 && pickedColour_ < kSwatchCount)
        mist_->setColor(ctx_.record.swatchColours[pickedColour_]);
}

void ToolSelection::hideInHand() {
    toolInHand_->setVisible(false);
    toolInHand_->setPosition(kToolInHandParked);
    mist_->setVisible(false);
    mistHalo_->setVisible(false);
    toolInHandName_ = "";
}

void ToolSelection::describeFlags(engine::StateWriter& out) const {
    for (const ToolRow& row : kTools) out.field(row.flag, int(flags_[toolIndex(row.tool)]));
}

void ToolSelection::describeColour(engine::StateWriter& out) const {
    out.field("colourMode", int(colourMode_));
    out.field("pickedColour", pickedColour_);
    out.field("shapingToolPicked", int(shapingToolPicked_));
    out.field("combHitCounter", combHitCounter_);
}

void ToolSelection::describeInHand(engine::StateWriter& out) const { out.field("toolInHandName", toolInHandName_); }
