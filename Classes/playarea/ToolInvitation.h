#pragma once
// The invitation to the tool bar: a finger that strokes the salon for a while with no tool
// picked is shown where the tools are, by one gentle bounce of the bar's items. It counts the
// time a finger spends on the salon with no tool, on the game's clock; the bounce itself is
// the tool bars' (ToolBars::invite).
namespace engine {
class StateWriter;
}  // namespace engine

class ToolInvitation {
public:
    // Seconds of strokes with no tool before the bar bounces.
    static constexpr double kStrokeSeconds = 3.0;

    // A finger goes down, moves or lifts at `now` (seconds on the game's clock); `idle` says
    // that no tool works (none picked, no colour and nothing in the hand) and a bar of tools
    // is on screen. The time since the finger's last event counts when the stroke is still
    // idle; a stroke with a tool at work starts the count again. True when the count has just
    // reached kStrokeSeconds: the bar is to bounce now, and the count starts again from zero,
    // so the next bounce needs as many seconds of strokes again.
    void fingerDown(double now);
    bool fingerMoved(double now, bool idle);
    bool fingerLifted(double now, bool idle);
    // A tool picked, or another stage: what was counted no longer leads anywhere.
    void restart() { counted_ = 0; }

    int played() const { return played_; }
    // `invitationsPlayed` and `invitationStrokeSeconds` (the count so far).
    void describeState(engine::StateWriter& out) const;

private:
    double counted_ = 0;   // seconds of idle strokes so far
    double lastSeen_ = 0;  // the finger's last event, while it is down
    bool down_ = false;
    int played_ = 0;
};
