#pragma once
// The scenes of the game and the ways between them. A scene opens another through here, never
// by including it: this is the one file that knows them all.
#include <optional>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

enum class SceneId {
    Splash,
    MainMenu,
    CharacterSelection,
    Salon,      // one scene behind the four characters' names
    Drawing,    // on "Image_Save.png" when the writable directory holds one
    BlankPage,  // the drawing scene on the blank page, whatever the directory holds
    Album,
};

namespace router {

// The characters of the salon, 1 to this.
constexpr int kCharacterCount = 4;

// A new scene `id` (for the salon, character `character`), not yet running.
engine::Ptr<engine::Scene> make(SceneId id, int character = 1);

// Replaces the running scene by a new `id`, the way that scene is always entered: a plain
// replace, or the page turned backwards into the drawing scene.
void open(SceneId id);
// The salon of character 1 to 4.
void openSalon(int character);
// Opens the scene that `from`'s back button or back key leads to. The splash and the main menu
// lead nowhere: their back key is the Java side's.
void back(SceneId from);

// The scene of a running layer's name as the state dump gives it ("HelloWorld",
// "playarea_character2"), and for the salon its character; nothing for another name.
struct Named {
    SceneId id;
    int character;
};
std::optional<Named> byName(std::string_view name);
// Opens the scene named `name`; false (and nothing opened) when no scene has that name.
bool open(std::string_view name);

}  // namespace router
