#pragma once
// The JSON state dump of the headless runner contract, which the window and the page write too.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Application;
class Node;
}

namespace platform {

nlohmann::json dumpNode(const engine::Node& node);
nlohmann::json dumpState(const engine::Application* app);
// The dump's "scene": the running game layer's class name, or "transition" while one runs.
std::string runningSceneName();

}  // namespace platform
