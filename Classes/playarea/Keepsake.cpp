// The keepsake's portrait: when the paint button is pressed, the salon is drawn once more with
// only the character in it (the room behind, the face, beard, clothes and worn items, as they
// are) and none of the controls: no tool shelf or tools, stage arrows, BACK or paint button,
// panel or close button. The drawing scene frames it with what the child paints and sticks on.
#include <cstdio>
#include <set>
#include <string>

#include "Globals.h"
#include "PlayArea.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/RenderTexture.h"

namespace {

// The nodes of the character and the room, by name; the beard's by the start of theirs.
const std::set<std::string> kPortraitNodes = {"background", "body",    "face",  "eyeWhites", "rightEyeball",
                                              "leftEyeball", "eyelids", "lips",  "eyebrows",  "dress",
                                              "wornHair",    "goggles", "cap",   "starSprite"};
bool inPortrait(const std::string& name) {
    return kPortraitNodes.count(name) || name.rfind("hairStrands[", 0) == 0 || name.rfind("hairStubs[", 0) == 0;
}

}  // namespace

bool PlayArea::saveCleanPortrait() {
    const std::string path = engine::FileUtils::instance().getWritablePath() + kPortraitFile;
    // An older portrait belongs to another moment: better none than that one.
    std::remove(path.c_str());
    engine::Ptr<engine::RenderTexture> target = engine::RenderTexture::create(int(ctx_.window().width), int(ctx_.window().height));
    if (!target) return false;

    // Everything else out of sight for one drawing, the salon's own children and whatever lies
    // on the scene beside it, then back as it was.
    std::vector<engine::Node*> hidden;
    auto hide = [&hidden](engine::Node* n) {
        if (!n->isVisible()) return;
        n->setVisible(false);
        hidden.push_back(n);
    };
    for (const engine::Ptr<engine::Node>& child : getChildren())
        if (!inPortrait(child->getName())) hide(child.get());
    if (getParent())
        for (const engine::Ptr<engine::Node>& sibling : getParent()->getChildren())
            if (sibling.get() != this) hide(sibling.get());
    target->begin();
    target->draw(getParent() ? getParent() : this);
    target->end();
    for (engine::Node* n : hidden) n->setVisible(true);

    if (target->saveToFile(path, false)) return true;
    engine::log(engine::kGameLogTag, "Keepsake portrait not saved");
    return false;
}
