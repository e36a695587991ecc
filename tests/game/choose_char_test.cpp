// Character selection: paging through the four characters, opening a play area, the ways
// back to the main menu, and the hit area while the scene is squeezed for a banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ChooseCharTags.h"
#include "Choose_char.h"
#include "Globals.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Application.h"
#include "platform/headless/Runner.h"

using nlohmann::json;

namespace {

const json kCentre = json::array({384.0, 512.0});
// A character keeps this place until it is first centred, while one that has left the centre goes
// to kParked, so the two values let a test tell "not shown yet" from "paged away".
const json kStartParking = json::array({100000.0, 100000.0});
const json kParked = json::array({10000.0, 100000.0});

std::string character(int i) { return "characterSprites[" + std::to_string(i) + "]"; }

// The returned reference points into d, so d must outlive it and must not be reassigned while it
// is in use. A missing name throws, which fails the test with that name instead of dereferencing
// null.
const json& node(const json& d, const std::string& name) {
    const json* n = headless::findNode(d["root"], name);
    if (!n) throw std::runtime_error("no node named " + name);
    return *n;
}

// The list of effects grows over the whole run, so tests compare running totals or take a count
// before the step they check. Each comparison adds 0 or 1.
int countEffects(const json& d, const std::string& file) {
    int n = 0;
    for (const auto& e : d["audio"]["effects"]) n += e["file"] == file;
    return n;
}

bool logged(const json& d, const std::string& text) {
    for (const auto& l : d["log"])
        if (l["text"] == text) return true;
    return false;
}

// Every test gets its own runner but opens character selection itself through enter(), so that it
// can change globals such as music before the scene is built.
class ChooseCharTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-choose");
        runner_ = std::make_unique<headless::Runner>(options, createApplication());
        run("frames 1");
    }
    void TearDown() override {
        runner_.reset();
        // music is a global that outlives the runner. A test that sets it to 0 would otherwise
        // leave the sound off for the tests after it.
        music = 1;
    }
    // Opens character selection the way the main menu's start button does.
    json enter() {
        // Taken before the scene is created, so that calls from this index on belong to character
        // selection and not to the start of the application.
        javaCallsBefore_ = runner_->dump()["java"].size();
        engine::Director::instance().replaceScene(Choose_char::scene());
        run("frames 1");
        json d = runner_->dump();
        if (d["scene"] != "Choose_char") throw std::runtime_error("character selection did not open");
        return d;
    }
    void run(const std::string& script) { runner_->execScript(script, "test"); }
    json dump() const { return runner_->dump(); }

    // Window point of a menu item's centre while the scene is unscaled.
    static std::string itemPoint(const json& d, const std::string& menu, const std::string& item) {
        // An item's position is relative to its menu, so the two are added. The result is text
        // ready to follow "tap " in a script; for the back item it would come to 184 and 120.
        const json& m = node(d, menu);
        const json& i = node(d, item);
        float x = m["position"][0].get<float>() + i["position"][0].get<float>();
        float y = m["position"][1].get<float>() + i["position"][1].get<float>();
        return std::to_string(x) + " " + std::to_string(y);
    }
    // Takes a new dump for each press and sends a real tap at the button's place, so a disabled
    // button is tested through the same touch path as an enabled one. It works for the items of
    // pageMenu.
    void press(const std::string& item) { run("tap " + itemPoint(dump(), "pageMenu", item)); }

    // Which character stands in the centre, 1-4; 0 when none does.
    static int centred(const json& d) {
        int found = 0;
        // A second character in the centre turns the result to -1, and it stays -1 for a third, so
        // an overlap cannot pass for a valid page.
        for (int i = 0; i < Choose_char::kCharacterCount; ++i)
            if (node(d, character(i))["position"] == kCentre) found = found ? -1 : i + 1;
        return found;
    }

    std::unique_ptr<headless::Runner> runner_;
    size_t javaCallsBefore_ = 0;
};

TEST_F(ChooseCharTest, OpensOnCharacterOneWithPreviousDimmedAndInert) {
    json d = enter();
    EXPECT_EQ(d["state"]["currentPage"], 1);
    EXPECT_EQ(node(d, character(0))["position"], kCentre);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(node(d, character(i))["position"], kStartParking) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(node(d, character(i))["image"], "char" + std::to_string(i + 1) + ".png");

    const json& previous = node(d, "previousItem");
    EXPECT_EQ(previous["opacity"], 100);
    EXPECT_FALSE(previous["enabled"].get<bool>());
    EXPECT_EQ(previous["tag"], choose_char_tags::kPrevious);
    const json& next = node(d, "nextItem");
    EXPECT_EQ(next["opacity"], 255);
    EXPECT_TRUE(next["enabled"].get<bool>());
    EXPECT_EQ(next["tag"], choose_char_tags::kNext);

    // A press on "previous" changes nothing.
    press("previousItem");
    // Assigning d ends the life of the nodes that previous and next refer to, which is why the
    // item is looked up again below.
    d = dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    EXPECT_EQ(d["state"]["currentPage"], 1);
    EXPECT_EQ(countEffects(d, "Btn Press.mp3"), 0);
    EXPECT_TRUE(node(d, "previousItem")["actions"].empty());
}

TEST_F(ChooseCharTest, BuildsTheBackMenuWithAHiddenSoundItemAndCharactersOnTop) {
    json d = enter();
    const json& backMenu = node(d, "backMenu");
    const json& back = node(d, "backItem");
    EXPECT_EQ(back["image"], "back_choose.png");
    EXPECT_EQ(back["tag"], choose_char_tags::kBack);
    // The scale is compared with a tolerance because 0.8 has no exact binary form, and a float
    // widened to double differs from the double 0.8 by about 1e-8.
    EXPECT_NEAR(back["scale"][0].get<double>(), 0.8, 1e-6);
    EXPECT_NEAR(back["scale"][1].get<double>(), 0.8, 1e-6);
    // 400 points of padding beside a collapsed item: the back item sits 200 left of the menu.
    EXPECT_FLOAT_EQ(backMenu["position"][0].get<float>() + back["position"][0].get<float>(), 184);
    EXPECT_FLOAT_EQ(backMenu["position"][1].get<float>() + back["position"][1].get<float>(), 120);

    const json& sound = node(d, "soundItem");
    EXPECT_EQ(sound["scale"], json::array({0.0, 0.0}));
    EXPECT_EQ(sound["image"], "soundon.png");
    EXPECT_EQ(node(d, "backgroundSprite")["image"], "Bg_choose.jpeg");
    EXPECT_EQ(node(d, "pageMenu")["position"], json::array({384.0, 450.0}));

    // Draw order of the layer: background, the two menus, then the four characters.
    std::vector<std::string> order;
    // The layer is the root's first child. The whole list is compared, so an added, removed or
    // reordered child fails here even if it has no visible effect.
    for (const auto& c : d["root"]["children"][0]["children"]) order.push_back(c["name"]);
    EXPECT_EQ(order, (std::vector<std::string>{"backgroundSprite", "backMenu", "pageMenu", character(0),
                                               character(1), character(2), character(3)}));
}

TEST_F(ChooseCharTest, SoundItemShowsSoundOffWhileMusicIsOff) {
    // Has to come before enter(), since the image is checked on the scene as it was built.
    // TearDown sets it back to 1.
    music = 0;
    json d = enter();
    EXPECT_EQ(node(d, "soundItem")["image"], "soundoff.png");
    EXPECT_EQ(node(d, "soundItem")["scale"], json::array({0.0, 0.0}));
}

TEST_F(ChooseCharTest, ReportsTheScreenAndCallsTheBridgeOnCreation) {
    json d = enter();
    std::vector<std::string> calls;
    for (size_t i = javaCallsBefore_; i < d["java"].size(); ++i) {
        const json& c = d["java"][i];
        // Appended piece by piece: GCC 12 misreads a chain of + here as overlapping copies.
        std::string text = c["class"].get<std::string>();
        text += '.';
        text += c["method"].get<std::string>();
        for (const auto& a : c["args"]) {
            text += ' ';
            // dump() writes a string argument with its quotes, hence the escaped quotes in the
            // expected sendScreen line.
            text += a.dump();
        }
        calls.push_back(text);
    }
    // Both the order and the number of calls count: an extra bridge call during creation fails the
    // test as much as a missing one.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "org/engine/lib/GoogleAnalytics.sendScreen \"Trimora_Choose_char\"",
                         "com/vantelo/trimora/trimora.showMore",
                         "com/vantelo/trimora/trimora.mainScreenFalse",
                         "org/engine/lib/EngineActivity.showInterstitialAd",
                     }));
}

// After each press: the page, which characters stand where, and the page buttons.
struct PageStep {
    const char* button;
    int page;
    const char* positions[4];  // "c" centre, "p" parked, "s" still at its start parking
    bool previousEnabled, nextEnabled;
};

// One continuous walk, where each row starts from the state the row before left. Character 4 is
// "s" until page 4 is reached and "p" from then on, so the third row and the fourth differ in more
// than the centre.
const PageStep kPaging[] = {
    {"nextItem", 2, {"p", "c", "s", "s"}, true, true},
    {"nextItem", 3, {"p", "p", "c", "s"}, true, true},
    {"nextItem", 4, {"p", "p", "p", "c"}, true, false},
    {"previousItem", 3, {"p", "p", "c", "p"}, true, true},
    {"previousItem", 2, {"p", "c", "p", "p"}, true, true},
    {"previousItem", 1, {"c", "p", "p", "p"}, false, true},
};

TEST_F(ChooseCharTest, PagesUpToFourAndBackDownToOne) {
    enter();
    int clicks = 0;
    for (const PageStep& step : kPaging) {
        SCOPED_TRACE(std::string(step.button) + " to page " + std::to_string(step.page));
        press(step.button);
        ++clicks;
        json d = dump();
        EXPECT_EQ(d["state"]["currentPage"], step.page);
        for (int i = 0; i < 4; ++i) {
            const std::string where = step.positions[i];
            const json& expected = where == "c" ? kCentre : where == "p" ? kParked : kStartParking;
            EXPECT_EQ(node(d, character(i))["position"], expected) << character(i);
        }
        for (const char* item : {"previousItem", "nextItem"}) {
            bool enabled = std::string(item) == "previousItem" ? step.previousEnabled : step.nextEnabled;
            EXPECT_EQ(node(d, item)["enabled"].get<bool>(), enabled) << item;
            EXPECT_EQ(node(d, item)["opacity"], enabled ? 255 : 100) << item;
        }
        // Checked straight after the press, while the pulse is still running; once the wait below
        // has passed, the list of actions must be empty and the scale back at 1.
        EXPECT_EQ(node(d, step.button)["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
        EXPECT_EQ(countEffects(d, "Btn Press.mp3"), clicks);
        run("wait 0.2");
        EXPECT_EQ(node(dump(), step.button)["scale"], json::array({1.0, 1.0}));
        EXPECT_TRUE(node(dump(), step.button)["actions"].empty());
    }
}

TEST_F(ChooseCharTest, PressPulseShrinksTheButtonAndBringsItBack) {
    enter();
    press("nextItem");
    // The first sample is taken before any further frame is asked for, then one after each of
    // twelve frames. The minimum is the lowest sampled scale, so a change to the pulse's timing
    // could make the samples miss 0.6 even though the button still reaches it.
    std::vector<float> scales{node(dump(), "nextItem")["scale"][0].get<float>()};
    for (int i = 0; i < 12; ++i) {
        run("frames 1");
        scales.push_back(node(dump(), "nextItem")["scale"][0].get<float>());
    }
    EXPECT_FLOAT_EQ(*std::min_element(scales.begin(), scales.end()), 0.6f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
}

TEST_F(ChooseCharTest, FourthNextPressChangesNothing) {
    enter();
    for (int i = 0; i < 3; ++i) press("nextItem");
    // Lets the third press's pulse end first. Otherwise its actions could still be listed below
    // and look like the work of the fourth press.
    run("wait 0.3");
    const json before = dump();
    ASSERT_EQ(before["state"]["currentPage"], 4);
    // The dimmed button takes no press; the touch falls through to the background.
    run("tap " + itemPoint(before, "pageMenu", "nextItem"));
    json d = dump();
    EXPECT_EQ(d["state"]["currentPage"], 4);
    EXPECT_EQ(centred(d), 4);
    EXPECT_TRUE(node(d, "nextItem")["actions"].empty());
    EXPECT_EQ(countEffects(d, "Btn Press.mp3"), 3);
}

struct OpenCase {
    int page;
    const char* scene;
};

// The scene names are compared letter for letter with the one in the dump, so the spelling here
// has to stay equal to what each scene reports.
const OpenCase kOpenCases[] = {
    {1, "playarea_charcater1"},
    {2, "playarea_character2"},
    {3, "playarea_character3"},
    {4, "playarea_character4"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenCase. Without it, a parameter would be printed as raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << "page " << c.page; }

class ChooseCharOpenTest : public ChooseCharTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(ChooseCharOpenTest, TouchOnTheCentredCharacterOpensItsPlayArea) {
    enter();
    // Page 1 needs no press and page 4 needs three. The clicks are counted after the paging, so
    // the one added later belongs to opening the play area.
    for (int i = 1; i < GetParam().page; ++i) press("nextItem");
    const int clicks = countEffects(dump(), "Btn Press.mp3");
    // On the centre line, 88 points above the character's centre and 150 above the row of page
    // buttons.
    run("tap 384 600");
    json d = dump();
    EXPECT_EQ(d["scene"], GetParam().scene);
    EXPECT_EQ(countEffects(d, "Btn Press.mp3"), clicks + 1);
}

// The suffix becomes part of the test's name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, ChooseCharOpenTest, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<OpenCase>& i) { return "Page" + std::to_string(i.param.page); });

TEST_F(ChooseCharTest, TouchOnTheBackgroundDoesNothingButFollowTheFinger) {
    json d = enter();
    // A copy, not a reference, because d is assigned again below. The box holds x, y, width and
    // height.
    const json box = node(d, character(0))["box"];
    // Above the character, clear of every button.
    const float y = std::min(1020.0f, box[1].get<float>() + box[3].get<float>() + 5);
    run("drag 20 " + std::to_string(y) + " 40 " + std::to_string(y) + " 2");
    d = dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    EXPECT_EQ(countEffects(d, "Btn Press.mp3"), 0);
    EXPECT_EQ(d["state"]["touchPoint"], json::array({40.0, y}));
    EXPECT_EQ(d["state"]["currentPage"], 1);
}

struct BackCase {
    const char* name;
    const char* line;
    int clicks;
    bool logsTestedOk;
};

// The tap point is where BuildsTheBackMenuWithAHiddenSoundItemAndCharactersOnTop expects the back
// item, so the two must change together. The key plays no press sound but logs "Tested OK", which
// tells the two ways apart.
const BackCase kBackCases[] = {
    {"BackButton", "tap 184 120", 1, false},
    {"BackKey", "back", 0, true},
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class ChooseCharBackTest : public ChooseCharTest, public testing::WithParamInterface<BackCase> {};

TEST_P(ChooseCharBackTest, ReturnsToTheMainMenu) {
    enter();
    press("nextItem");  // not on the first page, to show the page is not kept
    const int clicks = countEffects(dump(), "Btn Press.mp3");
    run(GetParam().line);
    json d = dump();
    EXPECT_EQ(d["scene"], "HelloWorld");
    EXPECT_EQ(countEffects(d, "Btn Press.mp3"), clicks + GetParam().clicks);
    EXPECT_EQ(logged(d, "Tested OK"), GetParam().logsTestedOk);
    // Entered again, it starts over on character 1.
    EXPECT_EQ(enter()["state"]["currentPage"], 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChooseCharBackTest, testing::ValuesIn(kBackCases),
                         [](const testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

// Squeezed to 0.9 with the bottom edge kept (banner on top), the scene draws the character
// lower and smaller, but its hit area stays where it stood unsqueezed.
struct SqueezeCase {
    const char* name;
    bool nearTop;       // just inside the unsqueezed top edge, else just above the squeezed bottom
    const char* scene;  // what the touch leads to
};

const SqueezeCase kSqueezeCases[] = {
    {"HitAboveTheDrawnCharacterOpensIt", true, "playarea_charcater1"},
    {"TouchOnTheDrawnFeetDoesNothing", false, "Choose_char"},
};

void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << c.name; }

class ChooseCharSqueezeTest : public ChooseCharTest, public testing::WithParamInterface<SqueezeCase> {};

TEST_P(ChooseCharSqueezeTest, HitAreaIsOffsetFromTheDrawing) {
    json d = enter();
    run("native ScaleMyView 90\nwait 0.5");
    d = dump();
    // The touch heights below are worked out from a kept bottom edge and a scale of 0.9, so the
    // test stops here if either does not hold.
    ASSERT_EQ(d["root"]["anchor"], json::array({0.5, 0.0}));
    ASSERT_NEAR(d["root"]["scale"][1].get<double>(), 0.9, 1e-6);

    const json box = node(d, character(0))["box"];
    // The box is in the layer's own, unscaled points. For a box from 200 to 800, the drawing spans
    // 180 to 720: the near-top touch at 798 is above the drawing but inside the hit area, and the
    // other at 182 is on the drawing but below the hit area.
    const float bottom = box[1].get<float>(), top = bottom + box[3].get<float>();
    // Bottom edge kept: a layer point at height y is drawn at 0.9 y.
    const float y = GetParam().nearTop ? top - 2 : 0.9f * bottom + 2;
    // Makes sure the touch falls where drawing and hit area differ. That needs the edge concerned
    // to be more than 20 points up, since the 2 point margin must be smaller than the tenth lost
    // to the squeeze.
    ASSERT_TRUE(GetParam().nearTop ? y > 0.9f * top : y < bottom);
    run("tap 384 " + std::to_string(y));
    EXPECT_EQ(dump()["scene"], GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Squeezed, ChooseCharSqueezeTest, testing::ValuesIn(kSqueezeCases),
                         [](const testing::TestParamInfo<SqueezeCase>& i) { return std::string(i.param.name); });

TEST_F(ChooseCharTest, PageButtonsFollowTheSqueezedDrawing) {
    json d = enter();
    // Both nodes are read before the squeeze, and d is not assigned again, so the references stay
    // valid. Just the height is scaled for the tap, from 450 to 405; x is used as it stood
    // unsqueezed.
    const json& menu = node(d, "pageMenu");
    const json& next = node(d, "nextItem");
    const float x = menu["position"][0].get<float>() + next["position"][0].get<float>();
    run("native ScaleMyView 90\nwait 0.5");
    // The menu tests touches in its own space: the button is hit where it is drawn.
    run("tap " + std::to_string(x) + " " + std::to_string(0.9f * 450));
    EXPECT_EQ(dump()["state"]["currentPage"], 2);
}

}  // namespace
