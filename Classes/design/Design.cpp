/*
 * Builds the drawing scene: a factory makes the layer, init assembles canvas, panel, buttons and
 * strips in a fixed order, and the two scene functions wrap the result. The strips are reached
 * through globals that are filled while init runs, so code that uses them has to come after the
 * calls that build them. The layer also keeps its own copy of those pointers, which lets its
 * destructor tell its strips from those of another drawing scene.
 */
#include "Design.h"

#include <utility>

#include "AssetNames.h"
#include "GoogleAnalytics.h"
#include "SceneRouter.h"
#include "NuvImage/NuvImage.h"
#include "NuvScrollview/NuvScroll.h"
#include "demoClass.h"
#include "Sounds.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

NuvScroll* Paint1_Button_Panel_Menu = nullptr;
NuvScroll* Paint2_Button_Panel_Menu = nullptr;
NuvScroll* Brush_Button_Panel_Menu = nullptr;
NuvScroll* Buttons_Button_Panel_Menu = nullptr;
NuvScroll* Stickers_Button_Panel_Menu = nullptr;

namespace {

// Above the strips and the stickers.
constexpr int kHomeButtonZ = 10;

// When the layer could not be made the scene is still returned, only empty, so a failed init does
// not reach the caller as a null layer.
engine::Ptr<engine::Scene> wrap(engine::Ptr<Design> layer) {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (layer) scene->addChild(layer.get());
    return scene;
}

}  // namespace

engine::Ptr<engine::Scene> Design::scene() { return wrap(create(true)); }

engine::Ptr<engine::Scene> Design::blankPageScene() { return wrap(create(false)); }

// The flag is set between construction and init, so whatever init builds can already read it. When
// init fails, the half-built layer is released with its Ptr and the caller gets null.
engine::Ptr<Design> Design::create(bool savedPicture) {
    engine::Ptr<Design> layer(new Design());
    layer->useSavedPicture = savedPicture;
    if (!layer->init()) return nullptr;
    return layer;
}

Design::~Design() {
    // The globals must not outlive the strips they point at.
    NuvScroll** globals[] = {&Paint1_Button_Panel_Menu, &Paint2_Button_Panel_Menu, &Brush_Button_Panel_Menu,
                             &Buttons_Button_Panel_Menu, &Stickers_Button_Panel_Menu};
    // Only addresses are compared. If another drawing scene was made before this one is destroyed,
    // the globals already hold its strips, match nothing in ownStrips_ and stay as they are.
    for (NuvScroll** g : globals)
        for (NuvScroll* own : ownStrips_)
            if (*g && *g == own) *g = nullptr;
}

bool Design::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Trimora_Design");
    demoClass::NuvPromotion_HideMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();

    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Needed before the assembly below, because sx(), sy() and baseScale() are all worked out from
    // winSize.
    winSize = engine::Director::instance().getWinSize();
    touchMode = 1;
    stickerCount = 0;
    selectedSticker = 0;
    rainbowColour = {255, 0, 0};
    rainbowPhase = 1;

    addCanvas();

    engine::Ptr<engine::Sprite> panel = engine::Sprite::create(assets::file("Mainpanel.png"));
    panel->setName("mainPanel");
    panel->setScale(1.2f * sx(), 1.15f * sy());
    panel->setPosition(384, 64);
    addChild(panel.get());
    mainPanel = panel.get();

    engine::Ptr<engine::Sprite> stripBackground = engine::Sprite::create(assets::file("panel_down.png"));
    stripBackground->setName("panelDown");
    stripBackground->setScale(1.2f * sx(), 1.15f * sy());
    stripBackground->setPosition(384, 189);
    addChild(stripBackground.get());
    panelDown = stripBackground.get();

    NuvImage* home = NuvImage::imageAdd(this, assets::file("Home_More.png"), 680, 750);
    home->setName("homeButton");
    home->applyScale(baseScale());
    // The button is already a child of this layer here, so its z is changed rather than given on
    // adding.
    reorderChild(home, kHomeButtonZ);
    homeButton = home;
    addSaveControls();
    addHistoryControls();

    addPencilStrips();
    addTabs();
    addBrushStrip();
    addStickerStrips();
    // Copied once the strip builders have run. Until then the array holds only nulls, and a layer
    // destroyed early, after a failed base init for example, clears no global.
    ownStrips_ = strips();
    addPickedMarks();

    Hide_All_Panel();
    // Both pencil strips come back after the general hide; in the other order the hide would undo
    // this. The globals are used unchecked, so addPencilStrips has to have set them by now.
    for (NuvScroll* pencils : {Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu}) {
        pencils->applyHidden(false);
        pencils->touchOff(false);
    }
    addPencilScrollHint();
    return true;
}

void Design::describeState(engine::StateWriter& w) const {
    w.field("winSize", winSize);
    w.field("touchPoint", touchPoint);
    w.field("touchMode", touchMode);
    w.field("pencilColour", std::vector<int>{pencilColour.r, pencilColour.g, pencilColour.b});
    w.field("multicolourOn", multicolourOn);
    w.field("rainbowColour", std::vector<int>{rainbowColour.r, rainbowColour.g, rainbowColour.b});
    w.field("rainbowPhase", rainbowPhase);
    w.field("stampCount", stampCount);
    w.field("segmentFirstStamp", segmentFirstStamp);
    w.field("selectedSticker", selectedSticker);
    w.field("stickerCount", stickerCount);
    w.field("useSavedPicture", useSavedPicture);
    w.field("savedDrawings", savedDrawings);
    w.field("touchOnSaveButton", touchOnSaveButton);
    w.field("trailShape", trailShape);
    w.field("historySteps", historySteps());
    w.field("undoableSteps", undoableSteps());
    // The strips' own members under their globals' names.
    const std::pair<const char*, NuvScroll*> named[] = {
        {"Paint1_Button_Panel_Menu.", Paint1_Button_Panel_Menu},   {"Paint2_Button_Panel_Menu.", Paint2_Button_Panel_Menu},
        {"Brush_Button_Panel_Menu.", Brush_Button_Panel_Menu},     {"Buttons_Button_Panel_Menu.", Buttons_Button_Panel_Menu},
        {"Stickers_Button_Panel_Menu.", Stickers_Button_Panel_Menu}};
    // The prefix ends in a dot, so a strip's fields read as members of its global. A null strip
    // adds no fields at all.
    for (const auto& [prefix, strip] : named)
        if (strip) strip->describeMembers(w, prefix);
}

void Design::keyBackClicked() {
    router::back(SceneId::Drawing);
    engine::log(engine::kGameLogTag, "Tested OK");
}

void Design::playClick() { playSound(Sound::DrawingClick); }
