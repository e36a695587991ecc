// The tool in the hand: while a finger is down with a grooming tool or the colour spray at
// work, that tool's picture follows the finger, the acting part at the finger, so a child sees
// the scissors cutting and the spray misting. It goes away when the finger lifts. It only
// shows: what a tool does is decided by the touch handlers, as before.
#include <cmath>
#include <string>
#include <vector>

#include "Degrees.h"
#include "Names.h"
#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "engine/resources/TextureCache.h"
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

void PlayArea::addToolInHand() {
    toolInHand = addSprite("toolInHand", kTools.front().picture->file, kToolInHandParked, kToolInHandZ);
    toolInHand->setVisible(false);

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
        toolInHand->addChild(mist.get(), z);
        return mist.get();
    };
    toolInHandMistHalo = addMist("toolInHandMistHalo", kMistScale * 1.08f, 1);
    toolInHandMistHalo->setOpacity(kMistHaloOpacity);
    toolInHandMist = addMist("toolInHandMist", kMistScale, 2);
}

void PlayArea::showToolInHand() {
    // The tool that takes the finger's moves, as the touch chain picks it.
    const ToolRow* tool = toolAtWork();
    const ToolPicture* picture = tool ? tool->picture : colourMode == 1 ? &kSprayInHand : nullptr;
    if (!picture) {
        hideToolInHand();
        return;
    }
    if (toolInHand->imageName() != picture->file)
        toolInHand->setDisplayFrame(engine::TextureCache::instance().addImage(picture->file));
    toolInHand->setAnchorPoint({picture->fingerX / float(picture->width), 1 - picture->fingerY / float(picture->height)});
    toolInHand->setPosition(touchPoint);
    toolInHand->setVisible(true);
    toolInHandName = tool ? tool->flag : kSprayName;

    const bool spraying = picture == &kSprayInHand;
    toolInHandMist->setVisible(spraying);
    toolInHandMistHalo->setVisible(spraying);
    if (spraying && pickedColour >= 0 && pickedColour < kSwatchCount)
        toolInHandMist->setColor(record_.swatchColours[pickedColour]);
}

void PlayArea::hideToolInHand() {
    toolInHand->setVisible(false);
    toolInHand->setPosition(kToolInHandParked);
    toolInHandMist->setVisible(false);
    toolInHandMistHalo->setVisible(false);
    toolInHandName = "";
}
