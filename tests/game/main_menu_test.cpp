// The main menu: its layout and animations, the sound switch, the share button, the start
// button and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HelloWorld.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/java/JavaBridge.h"
#include "shell_test_support.h"

namespace {

using shelltest::Game;
using shelltest::json;

// On the main menu, one frame after the splash's play button.
class MenuGame : public Game {
public:
    // Game is constructed first, so this tap lands on the splash screen that it leaves running.
    // The point is in window points and belongs to the splash layout; if the play button moves
    // there, every test built on MenuGame starts in the wrong scene.
    MenuGame() { run("tap 398 177"); }
};

// A file that can't be opened yields an empty vector instead of an error: the failed stream's
// iterator already equals the end iterator. pngHeader turns that into its default header, so a
// missing picture shows up as a width of 0.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults double as the "not a PNG" answer: 0 by 0 with colour type -1.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colourType = -1;  // 6: RGBA, 2: RGB
};

// Reads fixed offsets, which works because a PNG puts its IHDR chunk straight after the 8-byte
// signature. Chunk length and type take bytes 8 to 15, then come width at 16, height at 20, bit
// depth at 24 and colour type at 25. Hence the minimum of 26 bytes.
PngHeader pngHeader(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngHeader h;
    // The size test must stay first: std::equal reads eight bytes from the input without a bound
    // of its own, and the reads below index up to byte 25.
    if (bytes.size() < 26 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return h;
    auto be32 = [&](size_t at) {
        // Big-endian, most significant byte first: 00 00 03 00 gives 3 << 8 = 768. Each shifted
        // byte is widened to uint32_t beforehand, so a top byte of 0x80 or more doesn't shift into
        // the sign bit of an int.
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    h.width = be32(16);
    h.height = be32(20);
    h.colourType = bytes[25];
    return h;
}

TEST(MainMenu, BuildsItsScreenInOrder) {
    MenuGame game;
    json d = game.dump();
    ASSERT_EQ(d["scene"], "HelloWorld");
    // The scene's first child is the HelloWorld layer, and the sprites are the layer's children.
    // Copied out, so it stays valid apart from d.
    json layer = d["root"]["children"][0];
    std::vector<std::string> names;
    for (const json& c : layer["children"]) names.push_back(c["name"]);
    // Draw order: z 0 in order of arrival, the stars (z 100) on top.
    EXPECT_EQ(names, (std::vector<std::string>{"backgroundSprite", "startSprite", "titleSprite", "soundSprite",
                                               "shareSprite", ""}));
    const json& stars = layer["children"][5];
    EXPECT_EQ(stars["class"], "ParticleSystem");
    EXPECT_EQ(stars["image"], "star_pl.plist");
    EXPECT_EQ(stars["z"], 100);
    EXPECT_EQ(stars["position"], json::array({0.0, 768.0}));

    struct Expected {
        const char* name;
        const char* image;
        double x, y, sx, sy;
    };
    for (const Expected& e : {Expected{"backgroundSprite", "Bg.jpeg", 384, 512, 1, 1},
                              Expected{"soundSprite", "Setting_sound-on.png", 80, 890, 1, 0.8},
                              Expected{"shareSprite", "Setting_share.png", 180, 890, 1, 0.8}}) {
        json n = game.node(e.name);
        EXPECT_EQ(n["image"], e.image) << e.name;
        EXPECT_EQ(n["position"], json::array({e.x, e.y})) << e.name;
        // Compared with a tolerance because 0.8 has no exact binary form, and a scale that went
        // through a narrower type need not equal the double 0.8.
        EXPECT_NEAR(n["scale"][0].get<double>(), e.sx, 1e-6) << e.name;
        EXPECT_NEAR(n["scale"][1].get<double>(), e.sy, 1e-6) << e.name;
    }
    // The title and the start button are already animating after the first frame, so only their
    // images are pinned here; their movement has a test of its own.
    EXPECT_EQ(game.node("startSprite")["image"], "start.png");
    EXPECT_EQ(game.node("titleSprite")["image"], "title.png");
    EXPECT_EQ(d["state"]["buttonSoundId"], 0);
}

TEST(MainMenu, ReportsItsScreenAndShowsThePromotionAndThePopup) {
    MenuGame game;
    std::vector<std::string> calls = shelltest::javaCalls(game.dump());
    // Guards the end() - 3 below. Only the tail is compared, since the splash may have made Java
    // calls before the menu did.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{shelltest::screenCall("Trimora_HelloWorld"), shelltest::activityCall("showMore"),
                                        shelltest::activityCall("mainScreenTrue")}));
}

TEST(MainMenu, TitleGrowsFromNothingWhileHoppingDownAndStartWiggles) {
    MenuGame game;  // one frame of the two seconds has run
    // With the frame already run this makes 18 frames, 0.3 s: the start button is at the far end
    // of its swing, x 180. Another 18 frames make 0.6 s, one whole wiggle, and bring it back to x
    // 175. The title is still growing at 0.3 s, so its scale is strictly between 0 and 1.
    game.run("frames 17");
    EXPECT_EQ(game.node("startSprite")["position"], json::array({180.0, 90.0}));
    json title = game.node("titleSprite");
    EXPECT_GT(title["scale"][0].get<double>(), 0.0);
    EXPECT_LT(title["scale"][0].get<double>(), 1.0);
    game.run("frames 18");
    EXPECT_EQ(game.node("startSprite")["position"], json::array({175.0, 90.0}));
    // Takes the total to about 2.6 s, past the title's two seconds. Its action list is then empty,
    // while the start button's wiggle keeps running.
    game.run("wait 2");
    title = game.node("titleSprite");
    EXPECT_EQ(title["scale"], json::array({1.0, 1.0}));
    EXPECT_EQ(title["position"], json::array({282.0, 662.0}));
    EXPECT_TRUE(title["actions"].empty());
    EXPECT_FALSE(game.node("startSprite")["actions"].empty());
}

TEST(MainMenu, SoundSwitchTwoTapsGoOffThenBackOn) {
    MenuGame game;
    // Worked out once and reused: the switch stays put when its image changes, so the same point
    // hits it both times.
    const std::string tap = game.tapOn("soundSprite");
    game.run(tap);
    json d = game.dump();
    EXPECT_EQ(d["globals"]["music"], 0);
    EXPECT_EQ(d["audio"]["musicVolume"], 0.0);
    EXPECT_EQ(d["audio"]["effectsVolume"], 0.0);
    EXPECT_EQ(game.node("soundSprite")["image"], "Setting_sound-off.png");
    // A copy, not a reference: d is assigned a new dump after the second tap, and the first
    // click's id is still needed then.
    const json firstClick = d["audio"]["effects"].back();
    EXPECT_EQ(firstClick["file"], "other button.mp3");
    EXPECT_EQ(firstClick["stopped"], false);
    EXPECT_EQ(d["state"]["buttonSoundId"], firstClick["id"]);

    game.run(tap);
    d = game.dump();
    EXPECT_EQ(d["globals"]["music"], 1);
    EXPECT_EQ(d["audio"]["musicVolume"], 10.0);
    EXPECT_EQ(d["audio"]["effectsVolume"], 10.0);
    EXPECT_EQ(game.node("soundSprite")["image"], "Setting_sound-on.png");
    const json& effects = d["audio"]["effects"];
    ASSERT_GE(effects.size(), 2u);
    // The first click was stopped before the second started.
    const json& stoppedClick = effects[effects.size() - 2];
    EXPECT_EQ(stoppedClick["id"], firstClick["id"]);
    EXPECT_EQ(stoppedClick["stopped"], true);
    EXPECT_EQ(effects.back()["file"], "other button.mp3");
    EXPECT_EQ(effects.back()["stopped"], false);
    EXPECT_EQ(d["state"]["buttonSoundId"], effects.back()["id"]);
    EXPECT_EQ(d["scene"], "HelloWorld");
}

TEST(MainMenu, ReEnteredWithSoundOffShowsTheOffSwitch) {
    MenuGame game;
    game.run(game.tapOn("soundSprite"));
    // A fresh scene made while the global music setting is 0. The new layer has to take its switch
    // image from that global, while its own buttonSoundId starts again at 0.
    engine::Director::instance().replaceScene(HelloWorld::scene());
    game.run("frames 1");
    EXPECT_EQ(game.node("soundSprite")["image"], "Setting_sound-off.png");
    EXPECT_EQ(game.dump()["state"]["buttonSoundId"], 0);
    game.run(game.tapOn("soundSprite"));
    json d = game.dump();
    EXPECT_EQ(d["globals"]["music"], 1);
    EXPECT_EQ(d["audio"]["musicVolume"], 10.0);
    EXPECT_EQ(game.node("soundSprite")["image"], "Setting_sound-on.png");
}

// The scene squeezed for a banner: taps are tested in the layer's own space.
TEST(MainMenu, SwitchesAreHitWhereTheSqueezedSceneShowsThem) {
    MenuGame game;
    // Only the height is squeezed, so the switch drawn at (80, 890) now shows at (80, 445). The
    // half-second wait lets the new scale settle before the tap.
    game.run("native ScaleMyView 50\nwait 0.5\ntap 80 " + std::to_string(890 * 0.5));
    EXPECT_EQ(game.dump()["globals"]["music"], 0);
}

// Junk from the Java side must not squeeze the scene to nothing and leave the start button
// out of reach.
TEST(MainMenu, AJunkViewScaleLeavesTheStartButtonWhereItWas) {
    MenuGame game;
    // The whole string is built before any of it runs, so tapOn finds the button's centre before
    // the native call. The tap therefore opens the next scene only if the junk value left the
    // button where it was.
    game.run("native ScaleMyView abc\nwait 0.5\n" + game.tapOn("startSprite"));
    EXPECT_EQ(game.dump()["scene"], "Choose_char");
}

TEST(MainMenu, StartOpensCharacterSelectionWithAClick) {
    MenuGame game;
    game.run(game.tapOn("startSprite"));
    json d = game.dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    bool clicked = false;
    for (const json& e : d["audio"]["effects"]) clicked |= e["file"] == "Btn Press.mp3";
    EXPECT_TRUE(clicked);
}

TEST(MainMenu, MovesAreLoggedInWindowPoints) {
    MenuGame game;
    // Three different points tell the touch phases apart: the log line must carry the move's
    // 650.5, 250, and touchPoint must end on the release's 600, 200. None of them activates a
    // button, so the scene stays.
    game.run("down 700 300\nmove 650.5 250\nup 600 200");
    std::vector<std::string> lines = shelltest::logLines(game.dump(), engine::kGameLogTag);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Moved --->  X : 650.500000  Y : 250.000000");
    EXPECT_EQ(game.dump()["state"]["touchPoint"], json::array({600.0, 200.0}));
    EXPECT_EQ(game.dump()["scene"], "HelloWorld");
}

TEST(MainMenu, BackKeyAsksTheJavaSideAndStays) {
    MenuGame game;
    game.run("back\nframes 3");
    json d = game.dump();
    EXPECT_EQ(d["scene"], "HelloWorld");
    EXPECT_EQ(shelltest::javaCalls(d).back(), shelltest::activityCall("getInstance"));
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Open Web View......", "Back Key Click"}));
}

// --- share -------------------------------------------------------------------------------

// Notes whether the picture was already in place when the share sheet was asked for.
class ShareWitness : public engine::RecordingJavaBridge {
public:
    explicit ShareWitness(std::string picture) : picture_(std::move(picture)) {}
    // Looks at the disk at the moment of the call; a check after the run could not tell whether
    // the picture was written before or after the request. The call is then passed to the
    // recording base, so it still appears in the dump.
    bool callStatic(const std::string& cls, const std::string& method, const std::string& signature,
                    const std::vector<engine::JavaArg>& args) override {
        if (method == "SaveImageAndroidJNI") *fileWasThere = std::filesystem::is_regular_file(picture_);
        return RecordingJavaBridge::callStatic(cls, method, signature, args);
    }
    // Shared because the bridge is handed over to JavaBridge::install; the test keeps its own
    // pointer to the flag and needn't reach back into the witness.
    std::shared_ptr<bool> fileWasThere = std::make_shared<bool>(false);

private:
    std::string picture_;
};

// Matches on the method name alone, whatever the class or arguments; each comparison adds 0 or 1.
size_t countCalls(const json& d, const std::string& method) {
    size_t n = 0;
    for (const json& c : d["java"]) n += c["method"] == method;
    return n;
}

TEST(MainMenuShare, SavesTheScreenThenAsksForTheShareSheet) {
    MenuGame game;
    const std::string picture = game.dataDir() + "Image_Save.png";
    auto witness = std::make_unique<ShareWitness>(picture);
    // Has to be taken before the move below, which leaves witness null.
    std::shared_ptr<bool> fileWasThere = witness->fileWasThere;
    // Installed once the menu is up, so the new recorder starts empty. That is why the call list
    // below can be compared whole: the menu's own showMore and mainScreenTrue went to the previous
    // bridge.
    engine::JavaBridge::install(std::move(witness));

    game.run(game.tapOn("shareSprite"));
    json d = game.dump();
    EXPECT_EQ(shelltest::javaCalls(d),
              (std::vector<std::string>{
                  shelltest::activityCall("hideMore"),
                  "com/vantelo/trimora/AndroidJNI.SaveImageAndroidJNI(Ljava/lang/String;)V \"Image_Save.png\""}));
    EXPECT_TRUE(*fileWasThere);
    EXPECT_EQ(shelltest::logLines(d, engine::kGameLogTag).back(), "Image Captured Successfully");
    // The click, then the shutter and a flash over the screen once the picture is written.
    const json& effects = d["audio"]["effects"];
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2]["file"], "other button.mp3");
    EXPECT_EQ(effects.back()["file"], "Camera_Shutter.mp3");
    EXPECT_EQ(game.node("shareFlash")["visible"], true);
    // The share button plays the same click file as the sound switch but leaves the switch's sound
    // id alone.
    EXPECT_EQ(d["state"]["buttonSoundId"], 0);
    EXPECT_EQ(game.node("startSprite")["visible"], true);

    PngHeader png = pngHeader(readBytes(picture));
    EXPECT_EQ(png.width, 768u);
    EXPECT_EQ(png.height, 1024u);
    EXPECT_EQ(png.colourType, 6) << "the alpha channel is kept";
    // Written under a temporary name and renamed: nothing else is left beside it.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(game.dataDir())) files.push_back(e.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Image_Save.png", "UserDefault.json"}));
}

TEST(MainMenuShare, PromotionReturnsAfterHalfASecondAndTouchAfterTwo) {
    MenuGame game;
    // Both tap commands are prepared up front and replayed later. The start button's few points of
    // wiggle don't carry it away from the stored point.
    const std::string share = game.tapOn("shareSprite");
    const std::string start = game.tapOn("startSprite");
    game.run(share);  // the tap's two frames: 2/60 s
    json d = game.dump();
    // Counted as a baseline because the menu already called showMore when it opened; what matters
    // is whether the count rises by one.
    size_t showsBefore = countCalls(d, "showMore");
    std::vector<std::string> timers;
    for (const json& s : d["schedules"])
        if (s["target"] == "HelloWorld") timers.push_back(s["method"]);
    EXPECT_EQ(timers, (std::vector<std::string>{"More_delay", "TouchEnable"}));

    // Frames add up at 60 a second, and each tap costs two. Here 2 + 25 = 27 frames, 0.45 s, just
    // short of the half second; six more make 33, 0.55 s, just past it.
    game.run("frames 25");  // 0.45 s
    EXPECT_EQ(countCalls(game.dump(), "showMore"), showsBefore);
    game.run("frames 6");  // 0.55 s
    EXPECT_EQ(countCalls(game.dump(), "showMore"), showsBefore + 1);

    // Touch is off: neither another share nor the start button reacts.
    game.run("frames 30\n" + share + "\n" + start);  // about 1.1 s
    d = game.dump();
    EXPECT_EQ(countCalls(d, "SaveImageAndroidJNI"), 1u);
    EXPECT_EQ(d["scene"], "HelloWorld");
    // 33 + 30 and two taps made 67 frames; 42 more and this tap make 111, or 1.85 s, still inside
    // the lock. The next 14 reach 125 frames, 2.08 s, so the last tap begins after touch is back.
    game.run("frames 42\n" + start);  // 1.85 s
    EXPECT_EQ(game.dump()["scene"], "HelloWorld");
    game.run("frames 14\n" + start);  // 2.08 s
    EXPECT_EQ(game.dump()["scene"], "Choose_char");
}

TEST(MainMenuShare, ScriptedTourLosesTheTapWhileTouchIsOff) {
    Game game;
    std::ifstream in(std::string(TRIMORA_SCRIPT_DIR) + "/shell_share_and_start.txt");
    ASSERT_TRUE(in) << "missing script";
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function instead of a string.
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game.runner().execScript(script, "shell_share_and_start.txt");
    json d = game.dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    EXPECT_EQ(countCalls(d, "SaveImageAndroidJNI"), 1u);
    size_t clicks = 0;
    for (const json& e : d["audio"]["effects"]) clicks += e["file"] == "Btn Press.mp3";
    EXPECT_EQ(clicks, 1u) << "the start tap during the lock must be lost";
}

// The start button is hidden for the picture: where it stands, the picture shows what the
// screen shows with the button hidden, and not what it shows with the button.
TEST(MainMenuShare, ThePictureLeavesTheStartButtonOut) {
    MenuGame game;
    game.run("wait 2.5");  // the title has landed; only the stars and the wiggle move
    // Only the press is sent; the share acts on it without waiting for a release.
    game.run("down " + game.centre("shareSprite"));
    // The share's flash faded out, and the start button back where the picture was taken
    // (its wiggle lasts 0.6 s).
    game.run("wait 0.6");
    const std::string shotDir = game.dataDir() + "shots/";
    std::filesystem::create_directories(shotDir);
    // ASSERT_ macros need a function returning void, so a failed decode is recorded with
    // ADD_FAILURE and a default image is handed back.
    auto decode = [](const std::string& path) {
        std::optional<engine::Image> img = engine::decodeImage(readBytes(path));
        if (!img) ADD_FAILURE() << "cannot decode " << path;
        return img.value_or(engine::Image{});
    };
    engine::Image picture = decode(game.dataDir() + "Image_Save.png");
    game.run("shot " + shotDir + "with.png");
    // Reaches past the dump to the live node, because the test itself must hide the button. The
    // pointer belongs to the scene tree and holds only while this scene is running.
    engine::Node* start = engine::Director::instance().getRunningScene()->getChildren()[0]->getChildByName("startSprite");
    ASSERT_NE(start, nullptr);
    engine::Rect box = start->boundingBox();
    start->setVisible(false);
    game.run("shot " + shotDir + "without.png");
    start->setVisible(true);
    engine::Image with = decode(shotDir + "with.png"), without = decode(shotDir + "without.png");
    ASSERT_EQ(picture.width, 768);
    ASSERT_EQ(with.width, 768);

    // Pixel rows are top first; the box is in window points, y up.
    long differsFromWith = 0, differsFromWithout = 0, pixels = 0;
    // The box is shrunk to stay off the edges. The 7 points at each side are more than the
    // wiggle's 5-point swing, x 175 to 180.
    for (int y = int(box.minY()) + 2; y < int(box.maxY()) - 2; ++y) {
        for (int x = int(box.minX()) + 7; x < int(box.maxX()) - 7; ++x) {
            // Turns a y-up point into a top-first row, at four bytes a pixel. For (180, 90): row
            // 1023 - 90 = 933, so byte (933 * 768 + 180) * 4 = 2866896.
            size_t at = (size_t(1023 - y) * 768 + size_t(x)) * 4;
            // Compares red, green and blue and ignores alpha. A difference of up to 2 counts as
            // equal: 100 against 102 matches, 100 against 103 differs.
            auto differs = [&](const engine::Image& other) {
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(picture.rgba[at + k]) - int(other.rgba[at + k])) > 2) return true;
                return false;
            };
            ++pixels;
            differsFromWith += differs(with);
            differsFromWithout += differs(without);
        }
    }
    ASSERT_GT(pixels, 0);
    // Under one percent may differ from the shot without the button, which leaves room for
    // drifting stars; over a quarter must differ from the shot with it. For 20000 pixels that is
    // fewer than 200 and more than 5000.
    EXPECT_LT(differsFromWithout, pixels / 100);
    EXPECT_GT(differsFromWith, pixels / 4);
}

TEST(MainMenuShare, ReplacesAnEarlierPicture) {
    MenuGame game;
    const std::string picture = game.dataDir() + "Image_Save.png";
    // The temporary stream closes at the end of the statement, so the old file is complete before
    // the share runs. Its text is no PNG, so if it survived, the header would read 0 by 0.
    std::ofstream(picture) << "an older, broken picture";
    game.run(game.tapOn("shareSprite"));
    PngHeader png = pngHeader(readBytes(picture));
    EXPECT_EQ(png.width, 768u);
    EXPECT_EQ(png.height, 1024u);
}

// A picture that cannot be written: the sheet is still asked for, the line still written,
// and nothing half-written is left behind.
TEST(MainMenuShare, AFailedWriteIsLoggedAndSharesNothing) {
    MenuGame game;
    // A directory of the picture's own name stands where the file should go, which makes the write
    // fail without touching permissions.
    std::filesystem::create_directory(game.dataDir() + "Image_Save.png");
    game.run(game.tapOn("shareSprite"));
    json d = game.dump();
    // Going by the recorded calls, the request for the sheet is held back when there is no picture
    // to share.
    EXPECT_EQ(countCalls(d, "SaveImageAndroidJNI"), 0u);
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Image Captured Successfully"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Image Capture Failed"), lines.end());
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(game.dataDir())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // the settings and the directory in the picture's way
    // The button is hidden for the picture, so the failing path has to show it again as well.
    EXPECT_EQ(game.node("startSprite")["visible"], true);
}

}  // namespace
