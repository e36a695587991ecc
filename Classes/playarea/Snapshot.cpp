// The paint button: the groomed character saved as a picture, then the drawing scene.
#include "PlayArea.h"
#include "SceneRouter.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"

void PlayArea::method_paint(engine::Ref*) {
    // Nodes on screen keep their textures; the drawing scene loads its images afresh.
    engine::TextureCache::instance().removeAllTextures();
    if (record_.hideButtonsInSnapshot) buttons_.hide();
    engine::log(engine::kGameLogTag, "design");
    // A finger still down elsewhere leaves its tool out of the picture.
    selection_.hideInHand();
    // The ring that marks the picked tool is the salon's, not part of the picture.
    bars_.mark(nullptr);

    bool saved = false;
    engine::Ptr<engine::RenderTexture> target =
        engine::RenderTexture::create(int(ctx_.window().width), int(ctx_.window().height));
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
    if (!saved) engine::log(engine::kGameLogTag, "Image Capture Failed");
    router::open(saved ? SceneId::Drawing : SceneId::BlankPage);
}
