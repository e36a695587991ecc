#pragma once
// A running play area for scenario tests: the real scene of a character, driven through the
// headless runner, with its members within reach for setting up a case (a stage, an open
// panel, a half-used comb) that would otherwise take a long walk through the menus.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "playarea/CharacterRecord.h"
#include "playarea/PlayArea.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/Runner.h"

// The play area exactly as the game builds it, with its members public.
class SalonProbe : public PlayArea {
public:
    explicit SalonProbe(const CharacterRecord& record) : PlayArea(record) {}
    using PlayArea::bubbleFadeTicks;
    using PlayArea::capAdjustMode;
    using PlayArea::closeButton;
    using PlayArea::colourPanel;
    using PlayArea::colourSprayAnim;
    using PlayArea::combHitCounter;
    using PlayArea::dressPanel;
    using PlayArea::dressUpBar;
    using PlayArea::nextItem;
    using PlayArea::previousItem;
    using PlayArea::toolBar3;
    using PlayArea::toolInHand;
    using PlayArea::gogglesAdjustMode;
    using PlayArea::openPanel;
    using PlayArea::shampooBubbles;
    using PlayArea::stage;
    using PlayArea::waterDrops;
    // The beard's strands and arrays under the names the salon once gave them.
    const std::array<engine::Ptr<engine::Sprite>, kStrandCount>& hairStrands = beard.strands();
    std::array<int, kStrandCount>& strandColour = beard.colours;
    std::array<int, kStrandCount>& strandCurled = beard.curled;
    std::array<int, kStrandCount>& strandGrabbed = beard.grabbed;
    decltype(StrandStyle::animates)& blowAnimates = beard.blow.animates;
    decltype(StrandStyle::repeats)& blowRepeats = beard.blow.repeats;
    decltype(StrandStyle::animates)& straightenAnimates = beard.straightening.animates;
    decltype(StrandStyle::repeats)& straightenRepeats = beard.straightening.repeats;
    decltype(StrandStyle::animates)& curlAnimates = beard.curling.animates;
    decltype(StrandStyle::repeats)& curlRepeats = beard.curling.repeats;
};

class SalonFixture {
public:
    explicit SalonFixture(const CharacterRecord& record, const std::string& dataPrefix = "trimora-salon")
        : record_(record) {
        headless::Options options;
        options.data = headless::makeTempDir(dataPrefix);
        runner_ = std::make_unique<headless::Runner>(options);
        engine::Ptr<SalonProbe> layer(new SalonProbe(record));
        if (!layer->init()) throw std::runtime_error("the play area did not initialise");
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer.get());
        salon_ = layer.get();
        engine::Director::instance().replaceScene(scene);
        runner_->exec("frames 1");
    }

    SalonProbe& salon() { return *salon_; }
    headless::Runner& runner() { return *runner_; }
    void run(const std::string& line) { runner_->exec(line); }
    nlohmann::json dump() const { return runner_->dump(); }
    // The named node of a dump.
    static const nlohmann::json& node(const nlohmann::json& d, const std::string& name) {
        const nlohmann::json* n = headless::findNode(d["root"], name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    // The live timer `method` of the play area, or null.
    const nlohmann::json* timer(const nlohmann::json& d, const std::string& method) const {
        for (const nlohmann::json& t : d["schedules"])
            if (t["method"] == method && t["target"] == record_.variantName) return &t;
        return nullptr;
    }

private:
    const CharacterRecord& record_;
    std::unique_ptr<headless::Runner> runner_;
    SalonProbe* salon_ = nullptr;
};
