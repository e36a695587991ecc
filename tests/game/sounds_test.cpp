// Every touch that used to be silent answers: each tool's loop from the first move that works
// until the finger lifts, is taken away or the game goes to the background; its step sounds
// at most every 120 ms; the character's reactions one at a time and at most every 2 s; and
// with the sound switch off none of it starts. Read from the dump's effects.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Globals.h"
#include "SoundPlayer.h"
#include "engine/resources/ImageCodec.h"
#include "playarea/WashingTools.h"
#include "tests/game/design_test_support.h"
#include "tests/game/salon_fixture.h"
#include "tests/game/shell_test_support.h"

using nlohmann::json;

namespace {

constexpr int kChin = 12;  // a strand hanging over the chin: every tool finds it under the finger

std::string fileOf(Sound sound) { return soundRow(sound).file; }

// The effects of a dump started after the first `from`, by file.
struct Heard {
    std::string file;
    bool loop;
    bool stopped;
};
std::vector<Heard> heardSince(const json& d, size_t from) {
    std::vector<Heard> out;
    const json& effects = d["audio"]["effects"];
    for (size_t i = from; i < effects.size(); ++i)
        out.push_back({effects[i]["file"], effects[i]["loop"], effects[i]["stopped"]});
    return out;
}
std::vector<Heard> named(const std::vector<Heard>& heard, Sound sound) {
    std::vector<Heard> out;
    for (const Heard& h : heard)
        if (h.file == fileOf(sound)) out.push_back(h);
    return out;
}
// The game's own sounds only: those the rows added beside them left out.
bool isAdded(const std::string& file) { return file.size() > 4 && file.substr(file.size() - 4) == ".ogg"; }

class SalonSoundsTest : public GroomingTest {
protected:
    void SetUp() override {
        music = 1;
        GroomingTest::SetUp();
    }
    void TearDown() override { music = 1; }
    size_t mark() const { return dump()["audio"]["effects"].size(); }
    std::vector<Heard> since(size_t from) const { return heardSince(dump(), from); }
    static std::string moves(engine::Vec2 p, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += at("move", {p.x + float(i % 2), p.y});
        return s;
    }
    // Everything a tool needs to find strands under the finger and work on them.
    void prepare(const char* flag) {
        if (std::string(flag) == "colourMode") {
            pick("colourMode");
            pick("pickedColour", 5);
        } else {
            pick(flag);
        }
    }
};

struct ToolLoopCase {
    const char* flag;
    Sound loop;
};
const ToolLoopCase kToolLoops[] = {
    {"dryerActive", Sound::DryerWhirr},
    {"straightenerActive", Sound::StraightenerSizzle},
    {"electricRazorActive", Sound::ElectricRazorBuzz},
    {"colourMode", Sound::SprayHiss},
};

// How the finger leaves the tool: the loop stops each way, and the next stroke starts it again.
const char* const kEndings[] = {"up", "cancel", "pause"};

}  // namespace

TEST_F(SalonSoundsTest, AWorkingToolLoopsOnceUntilTheFingerLeavesItEveryWay) {
    const engine::Vec2 p = underRoot(kChin, 100);
    for (const ToolLoopCase& c : kToolLoops) {
        for (const char* ending : kEndings) {
            SCOPED_TRACE(std::string(c.flag) + " ended by " + ending);
            enter(kVariants[1]);
            prepare(c.flag);
            const size_t from = mark();
            run(at("down", p) + moves(p, 6));
            std::vector<Heard> loops = named(since(from), c.loop);
            ASSERT_EQ(loops.size(), 1u) << "one loop for many moves";
            EXPECT_TRUE(loops[0].loop);
            EXPECT_FALSE(loops[0].stopped);

            if (std::string(ending) == "pause") run("pause\nresume");
            else run(at(ending, p));
            loops = named(since(from), c.loop);
            ASSERT_EQ(loops.size(), 1u);
            EXPECT_TRUE(loops[0].stopped);

            // After the background the same finger goes on working; after a lift a new one does.
            if (std::string(ending) != "pause") run(at("down", p));
            run(moves(p, 2) + at("up", p));
            loops = named(since(from), c.loop);
            ASSERT_EQ(loops.size(), 2u) << "heard again with the next move that works";
            EXPECT_TRUE(loops[1].stopped);
        }
    }
}

// A tool that sounds in steps: once for a quick run of moves, again once 120 ms have passed.
TEST_F(SalonSoundsTest, AToolWorkingInStepsSoundsAtMostEveryHundredAndTwentyMilliseconds) {
    struct Case {
        const char* flag;
        Sound step;
    } cases[] = {
        {"combActive", Sound::CombZip},
        {"razorActive", Sound::RazorScrape},
        {"oilActive", Sound::OilGlug},
        {"oilActive", Sound::OilSparkle},
        {"rollerActive", Sound::RollerTwirl},
    };
    const engine::Vec2 p = underRoot(kChin, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + fileOf(c.step));
        enter(kVariants[1]);
        prepare(c.flag);
        const size_t from = mark();
        run(at("down", p) + moves(p, 3));  // 3 frames: 50 ms
        EXPECT_EQ(named(since(from), c.step).size(), 1u);
        // Nearer the root, where a shaved strand still reaches.
        run("wait 0.13\n" + moves(underRoot(kChin, 10), 1));
        EXPECT_EQ(named(since(from), c.step).size(), 2u);
        run(at("up", p));
        for (const Heard& h : named(since(from), c.step)) EXPECT_FALSE(h.loop);
    }
}

// The washing tools: the sponge from the first bubble it lathers, the towel from the first it
// dries, each stopping as it goes back on the platform.
TEST_F(SalonSoundsTest, TheSpongeAndTheTowelLoopWhileTheyWash) {
    const engine::Vec2 bubble{311, 389};
    size_t from = mark();
    run(at("down", kSpongeHome) + at("move", {kSpongeHome.x, kSpongeHome.y + 2}));
    EXPECT_TRUE(named(since(from), Sound::SpongeSquish).empty()) << "over the platform it washes nothing";
    run(moves(bubble, 4));
    std::vector<Heard> sponge = named(since(from), Sound::SpongeSquish);
    ASSERT_EQ(sponge.size(), 1u);
    EXPECT_FALSE(sponge[0].stopped);
    run(at("up", bubble) + "wait 0.5\n");
    EXPECT_TRUE(named(since(from), Sound::SpongeSquish)[0].stopped);

    from = mark();
    run(at("down", kTowelHome) + moves(bubble, 4));
    std::vector<Heard> towel = named(since(from), Sound::TowelRub);
    ASSERT_EQ(towel.size(), 1u);
    run(at("cancel", bubble));
    EXPECT_TRUE(named(since(from), Sound::TowelRub)[0].stopped);
}

// The electric razor keeps the snip of every move beside its buzz: the game's own sounds of
// a stroke stay what they were, and the id it keeps is still the last snip's.
TEST_F(SalonSoundsTest, TheElectricRazorBuzzesBesideTheSnipOfEveryMove) {
    const engine::Vec2 p = underRoot(kChin, 100);
    pick("electricRazorActive");
    const size_t from = mark();
    run(at("down", p) + moves(p, 3));
    json d = dump();
    std::vector<std::string> own;
    unsigned lastSnip = 0;
    const json& effects = d["audio"]["effects"];
    for (size_t i = from; i < effects.size(); ++i) {
        if (isAdded(effects[i]["file"])) continue;
        own.push_back(effects[i]["file"]);
        lastSnip = effects[i]["id"];
    }
    EXPECT_EQ(own, std::vector<std::string>(3, "scissor.mp3"));
    EXPECT_EQ(d["state"]["electricRazorSoundId"], lastSnip);
    EXPECT_EQ(named(since(from), Sound::ElectricRazorBuzz).size(), 1u);
    run(at("up", p));
    for (const Heard& h : since(from)) EXPECT_TRUE(h.stopped || !h.loop) << h.file;
}

// Each character in its own voice, one reaction at a time and none within 2 s of the last;
// the newest stops an older one still sounding.
TEST_F(SalonSoundsTest, TheCharacterReactsInItsOwnVoiceOneAtATimeAtMostEveryTwoSeconds) {
    const engine::Vec2 p = underRoot(kChin, 100);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("character " + std::to_string(n));
        enter(kVariants[size_t(n - 1)]);
        const VoiceRow& voice = kVoices[size_t(n - 1)];
        pick("scissorsActive");
        const size_t from = mark();
        run(at("down", p) + moves(p, 3));
        EXPECT_EQ(named(since(from), voice.oh).size(), 1u) << "the frown of a cut";
        run("wait 1.5\n" + moves(p, 1));
        EXPECT_EQ(named(since(from), voice.oh).size(), 1u) << "not again within 2 s";
        run("wait 0.6\n" + moves(p, 1));
        std::vector<Heard> ohs = named(since(from), voice.oh);
        ASSERT_EQ(ohs.size(), 2u);
        EXPECT_TRUE(ohs[0].stopped) << "the newest wins";
        EXPECT_FALSE(ohs[1].stopped);
        // The happy face of the roller's curls.
        run(at("up", p));
        pick("scissorsActive", 0);
        pick("rollerActive");
        run("wait 2\n" + at("down", p) + at("move", p) + at("up", p));
        EXPECT_EQ(named(since(from), voice.giggle).size(), 1u);
        EXPECT_TRUE(named(since(from), voice.oh)[1].stopped);
        // The oil's star hums; the dryer's squint says brrr.
        pick("rollerActive", 0);
        pick("oilActive");
        run("wait 2\n" + at("down", p) + at("move", p) + at("up", p));
        EXPECT_EQ(named(since(from), voice.hum).size(), 1u);
        pick("oilActive", 0);
        pick("dryerActive");
        run("wait 2\n" + at("down", p) + at("move", p) + at("up", p));
        EXPECT_EQ(named(since(from), voice.brrr).size(), 1u);
        // Never two at once.
        int playing = 0;
        for (const Sound s : {voice.giggle, voice.oh, voice.brrr, voice.hum})
            for (const Heard& h : named(since(from), s)) playing += !h.stopped;
        EXPECT_LE(playing, 1);
        // No other character's voice.
        for (size_t other = 0; other < kVoices.size(); ++other) {
            if (other == size_t(n - 1)) continue;
            for (const Sound s : {kVoices[other].giggle, kVoices[other].oh, kVoices[other].brrr, kVoices[other].hum})
                EXPECT_TRUE(named(since(from), s).empty()) << fileOf(s);
        }
    }
}

// The close button, and a worn cap starting to move (once per drag).
TEST_F(SalonSoundsTest, TheCloseButtonAndALiftedCapAnswer) {
    size_t from = mark();
    salon().live("closeButton")->setPosition(600, 900);
    run("tap 600 900");
    EXPECT_EQ(named(since(from), Sound::CloseButton).size(), 1u);

    playArea().rail().setStage(Stage::DressUp);
    engine::Node* cap = salon().live("cap");
    cap->setVisible(true);
    cap->setPosition(400, 780);
    playArea().wardrobe().setAdjustModes(true, false);
    from = mark();
    run("down 400 780\nmove 405 780\nmove 410 780\nmove 415 780\nup 415 780");
    EXPECT_EQ(named(since(from), Sound::DragPickup).size(), 1u);
    run("down 415 780\nmove 420 780\nup 420 780");
    EXPECT_EQ(named(since(from), Sound::DragPickup).size(), 2u) << "each drag starts with it";
}

// The switch off: the game's own sounds still start as they always did, muted; none of the
// added ones starts at all.
TEST_F(SalonSoundsTest, WithTheSoundSwitchOffNothingAddedStarts) {
    const engine::Vec2 p = underRoot(kChin, 100);
    bool snipped = false;
    for (const char* flag : {"scissorsActive", "electricRazorActive", "oilActive", "dryerActive", "combActive",
                             "straightenerActive", "colourMode"}) {
        SCOPED_TRACE(flag);
        enter(kVariants[1]);
        music = 0;
        prepare(flag);
        run(at("down", p) + moves(p, 3) + "wait 3.5\n" + moves(p, 1) + "pause\nresume\n" + at("up", p) + "wait 3.5\n");
        run(at("down", kSpongeHome) + moves({311, 389}, 3) + at("up", {311, 389}));
        salon().live("closeButton")->setPosition(600, 900);
        run("tap 600 900");
        for (const Heard& h : heardSince(dump(), 0)) {
            EXPECT_FALSE(isAdded(h.file)) << h.file;
            snipped = snipped || h.file == "scissor.mp3";
        }
    }
    EXPECT_TRUE(snipped) << "the game's own sounds still start";
}

// From the launch: the splash's play chimes, the picked character giggles in its own voice.
TEST(GameSounds, ThePlayButtonChimesAndThePickedCharacterGiggles) {
    shelltest::Game game;
    game.run("tap 398 177\nwait 1");
    std::vector<Heard> heard = heardSince(game.dump(), 0);
    EXPECT_EQ(named(heard, Sound::PlayChime).size(), 1u);
    game.run("tap 177 90\nwait 0.5\ntap 632 450\nwait 0.5\ntap 384 512\nwait 0.5");
    ASSERT_EQ(game.dump()["scene"], "playarea_character2");
    heard = heardSince(game.dump(), 0);
    EXPECT_EQ(named(heard, kVoices[1].giggle).size(), 1u);
    // The game's own click stays, before it.
    size_t click = heard.size(), giggle = heard.size();
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i].file == "Btn Press.mp3") click = i;
        if (heard[i].file == fileOf(kVoices[1].giggle)) giggle = i;
    }
    EXPECT_LT(click, giggle);
}

namespace {

class PaintingSoundsTest : public designtest::DesignTest {
protected:
    size_t mark() const { return dump()["audio"]["effects"].size(); }
    std::vector<Heard> since(size_t from) const { return heardSince(dump(), from); }
};

}  // namespace

// Each painting tool scribbles its own loop from the first stroke move until the lift, a
// cancel or the background.
TEST_F(PaintingSoundsTest, EachPaintingToolScribblesItsOwnLoopWhileTheFingerPaints) {
    struct Case {
        const char* what;
        int pencil;  // the pencil picked, or 0 for brush 3
        Sound loop;
        const char* ending;
    } cases[] = {
        {"a pencil", 11, Sound::ScribblePencil, "up 300 600"},
        {"the eraser", 1, Sound::ScribbleEraser, "cancel 300 600"},
        {"the rainbow", 2, Sound::ScribbleRainbow, "pause\nresume"},
        {"a brush", 0, Sound::ScribbleBrush, "up 300 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        if (c.pencil != 0) {
            tapPencil(c.pencil);
        } else {
            tapTab(2);
            tap(designtest::item("brushItems", 2));
            tapTab(1);
        }
        const size_t from = mark();
        run("down 200 600");
        EXPECT_TRUE(named(since(from), c.loop).empty()) << "a dot alone is no scribble";
        run("move 220 600\nmove 240 600\nmove 260 600\nmove 300 600");
        std::vector<Heard> loops = named(since(from), c.loop);
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_TRUE(loops[0].loop);
        EXPECT_FALSE(loops[0].stopped);
        run(c.ending);
        EXPECT_TRUE(named(since(from), c.loop)[0].stopped);
        if (std::string(c.ending).rfind("pause", 0) == 0) run("up 300 600");
    }
}

// A sticker pops as it is placed and the clear tab wipes the page with a whoosh, each after
// the control's own click.
TEST_F(PaintingSoundsTest, APlacedStickerPopsAndTheClearTabWhooshesAfterTheirClick) {
    open();
    tapTab(3);
    size_t from = mark();
    tap(designtest::item("clipArtItems1", 0));
    std::vector<Heard> heard = since(from);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].file, "Button.m4a");
    EXPECT_EQ(heard[1].file, fileOf(Sound::StickerPop));

    from = mark();
    tapTab(5);
    heard = since(from);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].file, "Button.m4a");
    EXPECT_EQ(heard[1].file, fileOf(Sound::ClearWhoosh));
}

TEST_F(PaintingSoundsTest, AStickerTurningRoundAndPinchedAnswersAtMostSoOften) {
    open();
    tapTab(3);
    tap(designtest::item("clipArtItems1", 0));
    run("wait 0.5");
    size_t from = mark();
    // Right, left, right within a few frames: the turns come quicker than 120 ms apart.
    run("down 370 450\nmove 380 450\nmove 370 450\nmove 380 450\nwait 0.2\nmove 370 450\nup 370 450");
    EXPECT_EQ(named(since(from), Sound::StickerFlip).size(), 2u);

    from = mark();
    run("touch began 0 370 450 1 400 450\ntouch moved 0 370 450 1 430 450\ntouch moved 0 370 450 1 440 450\n"
        "wait 0.35\ntouch moved 0 370 450 1 420 450\ntouch ended 0 370 450 1 420 450");
    EXPECT_EQ(named(since(from), Sound::StickerPinch).size(), 2u);
}

// The album: a swipe turns a page, the bin's tone runs while it is held and stops when let go,
// a deletion crumples, and the album says when it is empty.
TEST(AlbumSounds, SwipeBinDeletionAndTheEmptyAlbumAnswer) {
    shelltest::Game game;
    const std::string pictures = game.dataDir() + "Pictures/";
    std::filesystem::create_directories(pictures);
    for (const char* name : {"Trimora_2020-01-01_09-00-00.png", "Trimora_2020-03-01_09-00-00.png"}) {
        std::vector<uint8_t> rgba(48 * 64 * 4, 200);
        std::optional<std::vector<uint8_t>> png = engine::encodePng(48, 64, rgba.data(), true);
        ASSERT_TRUE(png);
        std::ofstream(pictures + name, std::ios::binary).write(reinterpret_cast<const char*>(png->data()),
                                                                std::streamsize(png->size()));
    }
    game.run("tap 398 177\nwait 1");
    game.run(game.tapOn("albumButton") + "\nwait 0.1");
    ASSERT_EQ(game.dump()["scene"], "Album");
    EXPECT_TRUE(named(heardSince(game.dump(), 0), Sound::AlbumEmpty).empty());
    game.run("tap 116 737\nwait 0.1");
    size_t from = game.dump()["audio"]["effects"].size();
    game.run("drag 600 500 200 500 10\nwait 0.5");
    EXPECT_EQ(named(heardSince(game.dump(), from), Sound::AlbumPage).size(), 1u);
    game.run("drag 400 500 420 500 10\nwait 0.5");
    EXPECT_EQ(named(heardSince(game.dump(), from), Sound::AlbumPage).size(), 1u) << "too short to turn";

    from = game.dump()["audio"]["effects"].size();
    game.run("down 680 80\nwait 1\nup 680 80\nwait 0.1");
    std::vector<Heard> fill = named(heardSince(game.dump(), from), Sound::BinFill);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_TRUE(fill[0].stopped) << "let go before it filled";
    EXPECT_TRUE(named(heardSince(game.dump(), from), Sound::BinCrumple).empty());

    for (int i = 0; i < 2; ++i) game.run("down 680 80\nwait 2.1\nup 680 80\nwait 0.1");
    const std::vector<Heard> heard = heardSince(game.dump(), from);
    EXPECT_EQ(named(heard, Sound::BinCrumple).size(), 2u);
    EXPECT_EQ(named(heard, Sound::AlbumEmpty).size(), 1u) << "said once, as the last picture goes";
}
