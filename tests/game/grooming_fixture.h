#pragma once
// A play area opened straight from the runner, a tool picked by its flag's name, and the
// strands read back from the dump: what every grooming scenario starts from.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "playarea/HairPointTable.h"
#include "platform/headless/Runner.h"
#include "tests/game/play_area_variants.h"

namespace grooming {

using nlohmann::json;

inline std::string strandName(int i) { return "hairStrands[" + std::to_string(i) + "]"; }
inline std::string stubName(int i) { return "hairStubs[" + std::to_string(i) + "]"; }

// Every node under `node`, itself included.
inline size_t nodeCount(const json& node) {
    size_t n = 1;
    for (const json& child : node["children"]) n += nodeCount(child);
    return n;
}

class GroomingTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-grooming");
        runner_ = std::make_unique<headless::Runner>(options);
        enter(kVariants[1]);
    }
    void enter(const Variant& variant) {
        engine::Director::instance().replaceScene(variant.scene());
        runner_->exec("frames 1");
    }
    PlayArea& playArea() const {
        auto* layer = dynamic_cast<PlayArea*>(runner_->runningScene()->getChildren().at(0).get());
        if (!layer) throw std::runtime_error("the running scene is not a play area");
        return *layer;
    }
    void pick(const char* flag, int value = 1) {
        if (!playArea().setToolFlag(flag, value)) throw std::runtime_error(std::string("no tool flag ") + flag);
    }
    void run(const std::string& lines) { runner_->execScript(lines, "grooming scenario"); }
    json dump() const { return runner_->dump(); }
    json node(const json& d, const std::string& name) const {
        const json* n = headless::findNode(d["root"], name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    json node(const std::string& name) const { return node(dump(), name); }
    // The strand itself, for the few cases that start from a length no gesture leaves.
    engine::Sprite* strandSprite(int i) const {
        auto* s = dynamic_cast<engine::Sprite*>(playArea().getChildByName(strandName(i)));
        if (!s) throw std::runtime_error("no strand " + std::to_string(i));
        return s;
    }
    // The point `below` points straight under the root of strand i (it hangs down at rest).
    static engine::Vec2 underRoot(int i, float below) { return {kHairPoints[i].x, kHairPoints[i].y - below}; }
    static std::string at(const char* verb, engine::Vec2 p) {
        return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }

    std::unique_ptr<headless::Runner> runner_;
};

}  // namespace grooming
