#include "ToolInvitation.h"

#include "engine/runtime/StateWriter.h"

namespace {

// The clock adds 1/60 s a frame, which a double does not hold exactly: three seconds of
// frames may come to a hair less.
constexpr double kClockSlack = 1e-6;

}  // namespace

void ToolInvitation::fingerDown(double now) {
    // A second finger on the salon goes on with the stroke of the first.
    if (down_) return;
    down_ = true;
    lastSeen_ = now;
}

bool ToolInvitation::fingerMoved(double now, bool idle) {
    if (!down_) fingerDown(now);
    if (idle) counted_ += now - lastSeen_;
    else counted_ = 0;
    lastSeen_ = now;
    if (counted_ < kStrokeSeconds - kClockSlack) return false;
    counted_ = 0;
    ++played_;
    return true;
}

bool ToolInvitation::fingerLifted(double now, bool idle) {
    const bool invite = fingerMoved(now, idle);
    down_ = false;
    return invite;
}

void ToolInvitation::describeState(engine::StateWriter& out) const {
    out.field("invitationsPlayed", played_);
    out.field("invitationStrokeSeconds", counted_);
}
