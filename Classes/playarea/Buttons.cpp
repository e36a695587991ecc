// Callbacks of the play area's buttons and panels.
#include "PlayArea.h"

// The stage arrows, the back button, the tools and the panels' items get their behaviour with
// the tool bar, the colour panel, the wardrobe and the snapshot; until then a press does nothing.
void PlayArea::menu_selection(engine::Ref*) {}
void PlayArea::product_selection(engine::Ref*) {}
void PlayArea::Haircolor_Pannel_Action(engine::Ref*) {}
void PlayArea::wear_dress(engine::Ref*) {}
void PlayArea::wear_hair(engine::Ref*) {}
void PlayArea::wear_cap(engine::Ref*) {}
void PlayArea::wear_goggle(engine::Ref*) {}
