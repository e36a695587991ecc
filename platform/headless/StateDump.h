#pragma once
// The JSON state dump of the headless runner contract.
#include <nlohmann/json.hpp>

namespace engine {
class Application;
class Node;
}

namespace headless {

nlohmann::json dumpNode(const engine::Node& node);
nlohmann::json dumpState(const engine::Application* app);

}  // namespace headless
