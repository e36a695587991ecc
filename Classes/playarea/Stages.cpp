// The back button and the two stage arrows: which of the five tool sets stands at the bottom
// of the salon, and where the others wait meanwhile.
#include "SceneRouter.h"
#include "Feedback.h"
#include "Names.h"
#include "PlayArea.h"
#include "SalonTags.h"
#include "SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

using salon_tags::kBack;
using salon_tags::kNext;
using salon_tags::kPrevious;

void PlayArea::menu_selection(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kBack:
            router::back(SceneId::Salon);
            return;
        case kNext:
        case kPrevious: {
            // Either arrow puts the tool down and ends colour mode, whatever it then does.
            stopToolBarItems();
            selection_.clear();
            selection_.endColourMode();
            rail_.bounceArrow(item);
            const Stage before = rail_.stage();
            stepStage(item->getTag() == kNext);
            // The tool sets slide with a swish, beside the arrow's click.
            if (rail_.stage() != before) sounds::play(Sound::StageArrow);
            toolBarChanged();
            return;
        }
        default:
            return;
    }
}

void PlayArea::stepStage(bool forward) {
    const Stage stage = rail_.stage();
    if (forward && stage != Stage::DressUp && record_.logsStagePanels)
        engine::log(engine::kGameLogTag, "%s", indexedName("panel%d", int(stage)).c_str());
    // On the third bar with the colour panel open the arrows turn its pages instead.
    if (stage == Stage::ThirdBar && openPanel_ == OpenPanel::Colour) {
        colourPanel_.turnPage(forward, rail_);
        return;
    }
    const StagePlacement* to = rail_.step(forward);
    if (!to) return;
    washing_.place(to->towel, to->sponge, to->shower);
    bars_.place(to->toolBar1, to->toolBar2, to->toolBar3);
    wardrobe_.placeDressUpBar(to->dressUpBar);
    if (to->clearsWashing) washing_.clear();
}
