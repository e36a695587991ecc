#pragma once
// A play area opened for one character and played through its buttons: taps land where the
// player sees a node, and what happened is read back from the dump by member name.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "platform/headless/Runner.h"
#include "tests/game/play_area_variants.h"

namespace {

inline constexpr engine::Size kDesignWindow{768, 1024};

class PlayAreaSession {
public:
    // `window` is the window in points; the salon is laid out for 768 x 1024 and scales to
    // other proportions.
    explicit PlayAreaSession(const Variant& variant, engine::Size window = kDesignWindow) {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-salon");
        runner_ = std::make_unique<headless::Runner>(options);
        setWindow(window);
        engine::Director::instance().replaceScene(variant.scene());
        runner_->exec("frames 1");
    }
    ~PlayAreaSession() {
        runner_.reset();
        setWindow(kDesignWindow);
    }
    PlayAreaSession(const PlayAreaSession&) = delete;
    PlayAreaSession& operator=(const PlayAreaSession&) = delete;

    void run(const std::string& lines) { runner_->execScript(lines, "session"); }
    nlohmann::json dump() const { return runner_->dump(); }
    nlohmann::json state() const { return dump()["state"]; }

    // The node named `name` in a dump; throws when there is none.
    static const nlohmann::json& node(const nlohmann::json& d, const std::string& name) {
        const nlohmann::json* n = headless::findNode(d["root"], name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    nlohmann::json node(const std::string& name) const { return node(dump(), name); }

    // The centre of a node's box in window points. The salon's containers (scene, layer,
    // menus) are neither scaled nor turned, so their positions add up.
    engine::Vec2 centre(const std::string& name) const {
        nlohmann::json d = dump();
        engine::Vec2 at;
        if (!centreIn(d["root"], name, {0, 0}, at)) throw std::runtime_error("no node named " + name);
        return at;
    }
    // A tap where the player sees the node.
    void tap(const std::string& name) { tapAt(centre(name)); }
    void tapAt(engine::Vec2 p) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.2f %.2f", p.x, p.y);
        run(line);
    }

    PlayArea& playArea() const {
        auto* layer = dynamic_cast<PlayArea*>(runner_->runningScene()->getChildren().at(0).get());
        if (!layer) throw std::runtime_error("the running scene is not a play area");
        return *layer;
    }
    // The live node named `name`, for calls a player cannot make with a finger.
    engine::Node* live(const std::string& name) const {
        engine::Node* n = findLive(runner_->runningScene(), name);
        if (!n) throw std::runtime_error("no live node named " + name);
        return n;
    }

    // Files of the effects started since launch, oldest first, and whether each was stopped.
    std::vector<std::pair<std::string, bool>> effects() const {
        std::vector<std::pair<std::string, bool>> out;
        const nlohmann::json d = dump();
        for (const nlohmann::json& e : d["audio"]["effects"]) out.emplace_back(e["file"], e["stopped"]);
        return out;
    }
    // Every node of the running scene, the scene included.
    static size_t countNodes(const nlohmann::json& n) {
        size_t count = 1;
        for (const nlohmann::json& c : n["children"]) count += countNodes(c);
        return count;
    }
    // The layer's direct children made from `plist` (particle bursts carry their file).
    static int countSystems(const nlohmann::json& d, const std::string& plist) {
        int count = 0;
        for (const nlohmann::json& c : d["root"]["children"][0]["children"])
            count += c["class"] == "ParticleSystem" && c["image"] == plist;
        return count;
    }

private:
    static void setWindow(engine::Size window) {
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(window.width, window.height);
    }
    static bool centreIn(const nlohmann::json& n, const std::string& name, engine::Vec2 origin, engine::Vec2& at) {
        if (n["name"] == name) {
            const nlohmann::json& box = n["box"];
            at = {origin.x + box[0].get<float>() + box[2].get<float>() / 2,
                  origin.y + box[1].get<float>() + box[3].get<float>() / 2};
            return true;
        }
        const engine::Vec2 inner{origin.x + n["position"][0].get<float>(), origin.y + n["position"][1].get<float>()};
        for (const nlohmann::json& c : n["children"])
            if (centreIn(c, name, inner, at)) return true;
        return false;
    }
    static engine::Node* findLive(engine::Node* n, const std::string& name) {
        if (!n) return nullptr;
        if (n->getName() == name) return n;
        for (const engine::Ptr<engine::Node>& c : n->getChildren())
            if (engine::Node* found = findLive(c.get(), name)) return found;
        return nullptr;
    }

    std::unique_ptr<headless::Runner> runner_;
};

// A point [x, y] of the dump.
inline engine::Vec2 pointOf(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

}  // namespace
