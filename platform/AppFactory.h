#pragma once
// The application the platforms boot: the game's delegate, or the engine tests' small
// application while the game has none.
#include <memory>

#include "engine/runtime/Application.h"

std::unique_ptr<engine::Application> createApplication();
