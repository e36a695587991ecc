/*
 * Assembles the salon layer and wraps it in a scene for each of the four character variants. A
 * variant's scene() calls create(), which constructs the layer with its character record and runs
 * init(). There the design space is set from the window, and then the parts add their nodes in
 * drawing order. The parts share one context by reference, so its design space must be set before
 * the first of them places anything. Presses return through callbacks bound to this layer.
 */
#include "PlayArea.h"

#include "AssetNames.h"
#include "SceneRouter.h"
#include "BeardStyles.h"
#include "GoogleAnalytics.h"
#include "demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Scene;

// The record is kept by reference and must outlive the layer. The design space is only a default
// here and gets its window size in init().
PlayArea::PlayArea(const CharacterRecord& record) : record_(record), ctx_{*this, engine::DesignSpace(), record} {}

// Out of line so the action and texture handles are destroyed where their types are known.
PlayArea::~PlayArea() = default;

bool PlayArea::init() {
    // Failing here leaves no part built, and createVariant then hands back null.
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen(record_.screenName);
    demoClass::NuvPromotion_HideMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(false);

    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Must come before the parts are built: they read their scales and positions from this context
    // as they create their nodes.
    ctx_.space = engine::DesignSpace(engine::Director::instance().getWinSize());

    // The nodes in the order they are drawn among equals: the character first, then (after
    // the hair) the washing stage, the tool bars, the item panels and the paint button.
    buttons_.addBackground();
    buttons_.addTopMenu(engine::makeMenuCallback(this, &PlayArea::menu_selection));
    probes_.addProbes();
    face_.addFace();
    wardrobe_.addDress();
    probes_.addHairArea();
    colourPanel_.addSpray();
    wardrobe_.addHairAndGoggles();
    face_.addStar();
    plantBeard(ctx_, beard_);

    wardrobe_.addCap();
    washing_.addDropsAndBubbles();
    washing_.addPlatform();
    // At scale 1 this point lies 621000 points across, far outside the window, so the button
    // starts out of sight.
    closeButton_ = ctx_.addSprite("closeButton", assets::file("close.png"), ctx_.design(621000, 167000), 3);
    rail_.addArrows(engine::makeMenuCallback(this, &PlayArea::menu_selection));
    washing_.addTools();

    // One callback serves the tool bars, the dress-up bar and the adjust buttons, so the handler
    // has to tell them apart by the sender.
    const engine::MenuCallback product = engine::makeMenuCallback(this, &PlayArea::product_selection);
    bars_.addMark();
    bars_.addBars(product);
    wardrobe_.addDressUpBar(product);
    wardrobe_.addAdjustMenu(product);
    colourPanel_.addPanel(engine::makeMenuCallback(this, &PlayArea::Haircolor_Pannel_Action));
    wardrobe_.addPanels();
    buttons_.addPaintButton(engine::makeMenuCallback(this, &PlayArea::method_paint));
    selection_.addToolInHand();
    face_.startIdle();
    return true;
}

void PlayArea::keyBackClicked() {
    router::back(SceneId::Salon);
    engine::log(engine::kGameLogTag, "Tested OK");
}

namespace {

template <class Variant>
Ptr<Variant> createVariant() {
    // The handle owns the layer before init() runs, so a failed start frees it on return.
    Ptr<Variant> layer(new Variant());
    if (!layer->init()) return nullptr;
    return layer;
}

template <class Variant>
Ptr<Scene> sceneWith(Ptr<Variant> layer) {
    // The caller gets a scene even when the layer is null: it is then empty, and the log tells
    // why.
    Ptr<Scene> scene = Scene::create();
    if (layer) scene->addChild(layer.get());
    else engine::log(engine::kGameLogTag, "play area could not be initialised");
    return scene;
}

}  // namespace

Ptr<playarea_charcater1> playarea_charcater1::create() { return createVariant<playarea_charcater1>(); }
Ptr<playarea_character2> playarea_character2::create() { return createVariant<playarea_character2>(); }
Ptr<playarea_character3> playarea_character3::create() { return createVariant<playarea_character3>(); }
Ptr<playarea_character4> playarea_character4::create() { return createVariant<playarea_character4>(); }

Ptr<Scene> playarea_charcater1::scene() { return sceneWith(create()); }
Ptr<Scene> playarea_character2::scene() { return sceneWith(create()); }
Ptr<Scene> playarea_character3::scene() { return sceneWith(create()); }
Ptr<Scene> playarea_character4::scene() { return sceneWith(create()); }
