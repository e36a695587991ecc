/*
 * Returns a newly created scene with nothing added to it for each of the four character classes;
 * none keeps any state.
 */
#include "PlayArea.h"

// Placeholder scenes until the salon is assembled.
engine::Ptr<engine::Scene> playarea_charcater1::scene() { return engine::Scene::create(); }
engine::Ptr<engine::Scene> playarea_character2::scene() { return engine::Scene::create(); }
engine::Ptr<engine::Scene> playarea_character3::scene() { return engine::Scene::create(); }
engine::Ptr<engine::Scene> playarea_character4::scene() { return engine::Scene::create(); }
