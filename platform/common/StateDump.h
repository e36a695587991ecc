#pragma once
// The JSON state dump of the headless runner contract, which the window and the page write too.
#include <nlohmann/json.hpp>

namespace engine {
class Application;
class Node;
}

namespace platform {

nlohmann::json dumpNode(const engine::Node& node);
nlohmann::json dumpState(const engine::Application* app);

}  // namespace platform
