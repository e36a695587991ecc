#pragma once
// The camera's white flash over the whole window, as a kept drawing and the main menu's share
// answer: made unseen under a parent, then fired, fading out in a third of a second.
#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace camera_flash {

// The flash ("Camera_Flash.png" stretched over `window`), named `name`, unseen, at `z` in `parent`.
engine::Sprite* add(engine::Node* parent, const char* name, int z, engine::Size window);
// Shows the flash at full strength and fades it out; a flash still fading starts again.
void fire(engine::Sprite* flash);

}  // namespace camera_flash
