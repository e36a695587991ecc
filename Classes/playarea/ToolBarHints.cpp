// What the tool bars show beside the pulse: the ring behind the picked tool,
// and the bounce that invites a finger stroking the salon with no tool to the bar on screen.
#include "PlayArea.h"
#include "engine/runtime/Director.h"

namespace {

double gameClock() { return engine::Director::instance().time(); }

}  // namespace

void PlayArea::toolBarChanged() {
    bars_.mark(selection_.atWork());
    invitation_.restart();
}

bool PlayArea::nothingAtWork() const {
    const Stage stage = rail_.stage();
    const bool barOnScreen = stage >= Stage::FirstBar && stage <= Stage::ThirdBar && openPanel_ == OpenPanel::None;
    return barOnScreen && !selection_.atWork() && !selection_.colourMode() && !washing_.towelHeld() &&
           !washing_.showerHeld() && !washing_.spongeHeld();
}

void PlayArea::strokeBegan() { invitation_.fingerDown(gameClock()); }

void PlayArea::strokeMoved(bool lifted) {
    const bool idle = nothingAtWork();
    const bool invite = lifted ? invitation_.fingerLifted(gameClock(), idle) : invitation_.fingerMoved(gameClock(), idle);
    if (invite) bars_.invite(int(rail_.stage()) - int(Stage::FirstBar));
}
