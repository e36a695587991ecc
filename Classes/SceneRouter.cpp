/*
 * Looks scenes up in one constant table that holds, for each, its maker, its name, the scene its
 * back key leads to and how it is entered. Opening by id, by salon character, by name or by going
 * back all end in replaceWith, which builds the scene and hands it to the director. make stops at
 * building and leaves the running scene alone. A request that finds no row opens nothing.
 */
#include "SceneRouter.h"

#include "Choose_char.h"
#include "HelloWorld.h"
#include "SplashActivity.h"
#include "album/Album.h"
#include "design/Design.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TransitionPageTurn.h"
#include "playarea/PlayArea.h"

namespace router {
namespace {

// The page turns into the drawing scene this long, backwards; every other way in is a plain
// replace.
constexpr float kPageTurnDuration = 0.5f;

struct SceneRow {
    SceneId id;
    int character;  // the salon's character, 0 elsewhere
    const char* name;
    engine::Ptr<engine::Scene> (*make)();
    SceneId back;  // itself where the back key goes to the Java side
    bool pageTurn;
};

constexpr SceneRow kScenes[] = {
    {SceneId::Splash, 0, "SplashActivity", &SplashActivity::scene, SceneId::Splash, false},
    {SceneId::MainMenu, 0, "HelloWorld", &HelloWorld::scene, SceneId::MainMenu, false},
    {SceneId::CharacterSelection, 0, "Choose_char", &Choose_char::scene, SceneId::MainMenu, false},
    {SceneId::Salon, 1, "playarea_charcater1", &playarea_charcater1::scene, SceneId::CharacterSelection, false},
    {SceneId::Salon, 2, "playarea_character2", &playarea_character2::scene, SceneId::CharacterSelection, false},
    {SceneId::Salon, 3, "playarea_character3", &playarea_character3::scene, SceneId::CharacterSelection, false},
    {SceneId::Salon, 4, "playarea_character4", &playarea_character4::scene, SceneId::CharacterSelection, false},
    {SceneId::Drawing, 0, "Design", &Design::scene, SceneId::CharacterSelection, true},
    {SceneId::BlankPage, 0, "", &Design::blankPageScene, SceneId::CharacterSelection, true},
    {SceneId::Album, 0, "Album", &Album::scene, SceneId::MainMenu, false},
};

// The character decides only among the salon's rows and is ignored for other ids: Drawing with 1
// finds its row although that holds 0, while Salon with 5 finds nothing.
const SceneRow* find(SceneId id, int character) {
    for (const SceneRow& row : kScenes)
        if (row.id == id && (id != SceneId::Salon || row.character == character)) return &row;
    return nullptr;
}

void replaceWith(const SceneRow& row) {
    // The new scene is built, its layer's init included, while the old one is still in place.
    engine::Ptr<engine::Scene> scene = row.make();
    engine::Director& director = engine::Director::instance();
    if (row.pageTurn) director.replaceScene(engine::TransitionPageTurn::create(kPageTurnDuration, scene, true));
    else director.replaceScene(scene);
}

}  // namespace

engine::Ptr<engine::Scene> make(SceneId id, int character) {
    const SceneRow* row = find(id, character);
    if (!row) {
        engine::log(engine::kGameLogTag, "no salon for character %d", character);
        return nullptr;
    }
    return row->make();
}

void open(SceneId id) {
    // The 1 matters only for the salon, which opens with its first character when none is given.
    if (const SceneRow* row = find(id, 1)) replaceWith(*row);
}

void openSalon(int character) {
    if (const SceneRow* row = find(SceneId::Salon, character)) replaceWith(*row);
    else engine::log(engine::kGameLogTag, "no salon for character %d", character);
}

void back(SceneId from) {
    // Character 1 stands for all four here, as the salon's rows share one way back.
    const SceneRow* row = find(from, 1);
    if (row && row->back != from) open(row->back);
}

std::optional<Named> byName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const SceneRow& row : kScenes)
        if (name == row.name) return Named{row.id, row.character};
    return std::nullopt;
}

bool open(std::string_view name) {
    const std::optional<Named> named = byName(name);
    if (!named) return false;
    // The character has to be passed on: "playarea_character3" gives Salon and 3, and
    // open(SceneId) would show character 1.
    if (named->id == SceneId::Salon) openSalon(named->character);
    else open(named->id);
    return true;
}

}  // namespace router
