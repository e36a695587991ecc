#pragma once
// A salon opened for one character and played through the headless runner: taps land where
// the player sees a node, what happened is read back from the dump by member name, and a case
// that would otherwise take a long walk through the menus (a stage, an open panel, a half-used
// comb) is set up through the salon's parts, as their own callers would.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"
#include "playarea/HairPointTable.h"
#include "playarea/PlayArea.h"
#include "tests/game/play_area_variants.h"

namespace {

inline constexpr engine::Size kDesignWindow{768, 1024};

// The variant of the character `record`.
inline const Variant& variantOf(const CharacterRecord& record) {
    for (const Variant& v : kVariants)
        if (v.record == &record) return v;
    throw std::runtime_error("no variant for the character");
}

class SalonSession {
public:
    // `window` is the window in points; the salon is laid out for 768 x 1024 and scales to
    // other proportions.
    explicit SalonSession(const Variant& variant, engine::Size window = kDesignWindow,
                          const std::string& dataPrefix = "trimora-salon")
        : record_(*variant.record) {
        headless::Options options;
        options.data = headless::makeTempDir(dataPrefix);
        runner_ = std::make_unique<headless::Runner>(options);
        setWindow(window);
        engine::Director::instance().replaceScene(variant.scene());
        runner_->exec("frames 1");
    }
    explicit SalonSession(const CharacterRecord& record, const std::string& dataPrefix = "trimora-salon")
        : SalonSession(variantOf(record), kDesignWindow, dataPrefix) {}
    ~SalonSession() {
        runner_.reset();
        setWindow(kDesignWindow);
    }
    SalonSession(const SalonSession&) = delete;
    SalonSession& operator=(const SalonSession&) = delete;

    headless::Runner& runner() { return *runner_; }
    void run(const std::string& lines) { runner_->execScript(lines, "session"); }
    nlohmann::json dump() const { return runner_->dump(); }
    nlohmann::json state() const { return dump()["state"]; }

    PlayArea& playArea() const {
        auto* layer = dynamic_cast<PlayArea*>(runner_->runningScene()->getChildren().at(0).get());
        if (!layer) throw std::runtime_error("the running scene is not a play area");
        return *layer;
    }
    // Picks a tool (or sets colourMode, pickedColour) by its name, as the tool bar would.
    void pick(const char* flag, int value = 1) const {
        if (!playArea().setToolFlag(flag, value)) throw std::runtime_error(std::string("no tool flag ") + flag);
    }

    // The node named `name` in a dump; throws when there is none.
    static const nlohmann::json& node(const nlohmann::json& d, const std::string& name) {
        const nlohmann::json* n = headless::findNode(d["root"], name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    nlohmann::json node(const std::string& name) const { return node(dump(), name); }
    // The live timer `method` of the play area in a dump, or null.
    const nlohmann::json* timer(const nlohmann::json& d, const std::string& method) const {
        for (const nlohmann::json& t : d["schedules"])
            if (t["method"] == method && t["target"] == record_.variantName) return &t;
        return nullptr;
    }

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
    // The next arrow pressed four times, each slide let finish: the dress-up stage.
    void toDressUp() {
        for (int s = 1; s < 5; ++s) {
            tap("nextItem");
            run("wait 0.3");
        }
    }
    void tapAt(engine::Vec2 p) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.2f %.2f", p.x, p.y);
        run(line);
    }

    // The live node named `name`, for calls a player cannot make with a finger.
    engine::Node* live(const std::string& name) const {
        engine::Node* n = findLive(runner_->runningScene(), name);
        if (!n) throw std::runtime_error("no live node named " + name);
        return n;
    }
    template <class T>
    T* live(const std::string& name) const {
        auto* n = dynamic_cast<T*>(live(name));
        if (!n) throw std::runtime_error("the live node " + name + " is of another class");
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

    const CharacterRecord& record_;
    std::unique_ptr<headless::Runner> runner_;
};

// A point [x, y] of the dump.
inline engine::Vec2 pointOf(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

inline std::string strandName(int i) { return "hairStrands[" + std::to_string(i) + "]"; }
inline std::string stubName(int i) { return "hairStubs[" + std::to_string(i) + "]"; }
// The point `below` points straight under the root of strand i (it hangs down at rest).
inline engine::Vec2 underRoot(int i, float below) { return {kHairPoints[i].x, kHairPoints[i].y - below}; }
// A script line "VERB x y".
inline std::string at(const char* verb, engine::Vec2 p) {
    return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// The grooming scenarios' start: character 2's salon, open.
class GroomingTest : public testing::Test {
protected:
    void SetUp() override { enter(kVariants[1]); }
    void enter(const Variant& variant) {
        salon_.reset();
        salon_ = std::make_unique<SalonSession>(variant, kDesignWindow, "trimora-grooming");
    }
    SalonSession& salon() const { return *salon_; }
    PlayArea& playArea() const { return salon_->playArea(); }
    void pick(const char* flag, int value = 1) const { salon_->pick(flag, value); }
    void run(const std::string& lines) const { salon_->run(lines); }
    nlohmann::json dump() const { return salon_->dump(); }
    static const nlohmann::json& node(const nlohmann::json& d, const std::string& name) {
        return SalonSession::node(d, name);
    }
    nlohmann::json node(const std::string& name) const { return salon_->node(name); }
    // The strand itself, for the few cases that start from a length no gesture leaves.
    engine::Sprite* strandSprite(int i) const { return playArea().beard().strand(i); }

private:
    std::unique_ptr<SalonSession> salon_;
};

}  // namespace
