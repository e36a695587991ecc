// The finger lifts: the washing tools go back on the platform, the tool sounds stop, every
// strand stops animating where it is, and the face reacts to the stroke just finished.
#include <algorithm>

#include "PlayArea.h"
#include "engine/audio/AudioEngine.h"

namespace {

constexpr float kHappyFaceDelay = 3.0f;

}  // namespace

void PlayArea::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    // A finger lifted lets go of a pinched accessory: the one left drags it again.
    wardrobe_.releasePinch();
    strokeMoved(true);
    if (record_.touchPausesIdleFace) face_.resumeIdle();

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    for (unsigned id : effects_.soundIds())
        if (id != 0) audio.stopEffect(id);
    if (washing_.showerSoundId() != 0) audio.stopEffect(washing_.showerSoundId());
    effects_.stopWorking();
    accessoryLifted_ = false;

    buttons_.show();
    washing_.putBack();
    selection_.hideInHand();
    face_.hideStar();
    // A strand keeps the frame it shows now: a curl or a straightening stays.
    beard_.freeze();
    if (selection_.active(Tool::Comb)) beard_.grabbed.fill(0);
    reactToFinishedStroke();
}

// A finger taken away by the system ends the gesture like a lift: the tools go back and the
// shower stops instead of running on with nobody holding it.
void PlayArea::touchesCancelled(const std::vector<engine::Touch*>& touches) { touchesEnded(touches); }

void PlayArea::reactToFinishedStroke() {
    const StrokeEndReactions& reactions = record_.strokeEnd;
    bool reacted = false;
    auto mayReact = [&] { return !(reactions.firstOnly && reacted); };
    if (selection_.active(Tool::Dryer)) {
        face_.happyLater(kHappyFaceDelay);
        // Blow-dried hair counts as straight again.
        beard_.curled.fill(0);
        reacted = true;
    }
    const bool cutting = std::any_of(kTools.begin(), kTools.end(),
                                     [&](const ToolRow& row) { return row.cuts && selection_.active(row.tool); });
    if (cutting && mayReact()) {
        if (reactions.afterCut == StrokeEndReactions::AfterCut::SmileAtOnce) face_.smile();
        else face_.happyLater(kHappyFaceDelay);
        reacted = true;
    }
    if (selection_.colourMode() && mayReact()) colourPanel_.parkSpray();
}
