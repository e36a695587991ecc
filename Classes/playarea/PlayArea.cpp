#include "PlayArea.h"

#include "SceneRouter.h"
#include "GoogleAnalytics.h"
#include "MenuPanel.h"
#include "demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Scene;

PlayArea::PlayArea(const CharacterRecord& record) : record_(record) {}

// Out of line so the action and texture handles are destroyed where their types are known.
PlayArea::~PlayArea() = default;

bool PlayArea::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen(record_.screenName);
    demoClass::NuvPromotion_HideMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(false);

    setKeypadEnabled(true);
    colourMode = 0;
    combHitCounter = 0;
    stage = 1;
    setTouchEnabled(true);

    winSize = engine::Director::instance().getWinSize();
    scaleX = winSize.width / 768;
    scaleY = winSize.height * 0.0009765625f;

    addCharacter();
    // The stubs go in before the strands so that every stub lies beneath its strand.
    Set_StarAnimation();
    setCharacterShortHair();
    setCharacterHair();
    addWashingStage();
    addToolBars();
    addItemPanels();
    addPaintButton();
    addToolInHand();
    startIdleFace();
    return true;
}

void PlayArea::keyBackClicked() {
    router::back(SceneId::Salon);
    engine::log(engine::kGameLogTag, "Tested OK");
}

namespace {

template <class Variant>
Ptr<Variant> createVariant() {
    Ptr<Variant> layer(new Variant());
    if (!layer->init()) return nullptr;
    return layer;
}

template <class Variant>
Ptr<Scene> sceneWith(Ptr<Variant> layer) {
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
