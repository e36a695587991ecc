// The play area's members in the state dump, under their own names.
#include <vector>

#include "PlayArea.h"
#include "engine/runtime/StateWriter.h"

namespace {

// Copies a fixed-size array into a vector in the same order, so entry i of a dumped strand list
// belongs to strand i.
template <class T, size_t N>
std::vector<T> asVector(const std::array<T, N>& values) {
    return std::vector<T>(values.begin(), values.end());
}

}  // namespace

void PlayArea::describeState(engine::StateWriter& out) const {
    out.field("winSize", winSize);
    out.field("scaleX", scaleX);
    out.field("scaleY", scaleY);
    out.field("touchPoint", touchPoint);
    // A is the finger's last moved point and B is where the touch began; combMoved takes its drag
    // direction from B to A.
    out.field("gesturePointA", gesturePointA);
    out.field("gesturePointB", gesturePointB);
    // Each cut overwrites its tool's id, so an earlier playback's id is gone.
    out.field("scissorsSoundId", scissorsSoundId);
    out.field("electricRazorSoundId", electricRazorSoundId);
    out.field("showerSoundId", showerSoundId);

    out.field("stage", stage);
    // Keyed by the same flag names setToolFlag accepts, so a new kTools row appears here by
    // itself.
    for (const ToolRow& row : kTools) out.field(row.flag, toolFlags[toolIndex(row.tool)]);
    out.field("showerHeld", showerHeld);
    out.field("spongeHeld", spongeHeld);
    out.field("towelHeld", towelHeld);
    // 1 is the colour panel; 2 to 5 are hair, clothes, cap and goggles.
    out.field("openPanel", openPanel);
    out.field("colourPanelPage", colourPanelPage);
    out.field("capAdjustMode", capAdjustMode);
    out.field("gogglesAdjustMode", gogglesAdjustMode);
    out.field("colourMode", colourMode);
    out.field("pickedColour", pickedColour);
    // Stays 1 from picking a shaping tool until prepareStyles rebuilds the animations.
    out.field("shapingToolPicked", int(shapingToolPicked));
    out.field("combHitCounter", combHitCounter);
    out.field("bubbleFadeTicks", bubbleFadeTicks);
    // The tool whose picture is under the finger: its selection member, "" for none. The
    // picture itself is the node "toolInHand".
    out.field("toolInHandName", toolInHandName);

    out.field("strandBaseRotation", asVector(beard.baseRotation));
    out.field("strandTouchAngle", asVector(beard.touchAngle));
    out.field("strandCurled", asVector(beard.curled));
    out.field("strandColour", asVector(beard.colours));
    out.field("strandGrabbed", asVector(beard.grabbed));
}
