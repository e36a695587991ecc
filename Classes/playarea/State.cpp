// The play area in the state dump: each part writes its members under their own names, in
// the order the dump has always shown them.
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
    out.field("winSize", ctx_.window());
    out.field("scaleX", ctx_.scaleX());
    out.field("scaleY", ctx_.scaleY());
    out.field("touchPoint", gesture_.touchPoint);
    out.field("gesturePointA", gesture_.gesturePointA);
    out.field("gesturePointB", gesture_.gesturePointB);
    effects_.describeState(out);
    washing_.describeSound(out);

    rail_.describeState(out);
    selection_.describeFlags(out);
    washing_.describeHeld(out);
    out.field("openPanel", int(openPanel_));
    colourPanel_.describeState(out);
    wardrobe_.describeState(out);
    selection_.describeColour(out);
    washing_.describeFade(out);
    // The tool whose picture is under the finger: its selection member, "" for none. The
    // picture itself is the node "toolInHand".
    selection_.describeInHand(out);
    bars_.describeMark(out);
    invitation_.describeState(out);

    out.field("strandBaseRotation", asVector(beard_.baseRotation));
    out.field("strandTouchAngle", asVector(beard_.touchAngle));
    out.field("strandCurled", asVector(beard_.curled));
    out.field("strandColour", asVector(beard_.colours));
    out.field("strandGrabbed", asVector(beard_.grabbed));
}
