// The paint button: the groomed character saved as a picture, then the drawing scene.
#include "design/Design.h"
#include "PlayArea.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/TransitionPageTurn.h"

namespace {

constexpr float kPageTurnDuration = 0.5f;

}  // namespace

void PlayArea::method_paint(engine::Ref*) {
    // Nodes on screen keep their textures; the drawing scene loads its images afresh.
    engine::TextureCache::instance().removeAllTextures();
    if (record_.hideButtonsInSnapshot) {
        backItem->setVisible(false);
        paintItem->setVisible(false);
    }
    engine::log(engine::kGameLogTag, "design");
    // A finger still down elsewhere leaves its tool out of the picture.
    hideToolInHand();

    bool saved = false;
    engine::Ptr<engine::RenderTexture> target =
        engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    if (target) {
        target->begin();
        target->draw(getParent());
        target->end();
        // Written under a temporary name and renamed: a failed save leaves no half picture.
        saved = target->saveToFile(engine::FileUtils::instance().getWritablePath() + "Image_Save.png", false);
    }
    if (saved) saveCleanPortrait();

    // Without this picture the page is the blank one: an older "Image_Save.png" holds another
    // moment, perhaps another character.
    engine::Ptr<engine::Scene> drawing;
    if (saved) {
        drawing = Design::scene();
    } else {
        engine::log(engine::kGameLogTag, "Image Capture Failed");
        drawing = Design::blankPageScene();
    }
    engine::Director::instance().replaceScene(
        engine::TransitionPageTurn::create(kPageTurnDuration, drawing, true));
}
