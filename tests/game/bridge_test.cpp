// The Java bridge: the facade's calls, the native callbacks (view scaling, ad videos, share
// done) and analytics reporting.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

#include "GoogleAnalytics.h"
#include "HelloWorld.h"
#include "NativeCallbacks.h"
#include "demoClass.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "shell_test_support.h"

namespace {

using shelltest::Game;
using shelltest::json;

// The expected list holds everything the call adds to the record of Java calls, so an empty list
// claims that it makes none.
struct FacadeCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> expected;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same one
// as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FacadeCase& c, std::ostream* os) { *os << c.name; }

class Facade : public testing::TestWithParam<FacadeCase> {};

TEST_P(Facade, CallsTheJavaSideByClassMethodAndSignature) {
    Game game;
    // The count taken after the launch marks where the calls under test begin, so the launch's own
    // calls don't enter the comparison.
    size_t before = game.dump()["java"].size();
    GetParam().call();
    std::vector<std::string> calls = shelltest::javaCalls(game.dump());
    // Iterator offsets are signed, hence the cast. Comparing the whole tail also catches an extra
    // call or a wrong order.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + long(before), calls.end()), GetParam().expected);
}

// An expected string is the class with slashes, a dot, the method, its JNI signature and then any
// argument in quotes: (Ljava/lang/String;)V takes one String and returns nothing. The lambda at
// the end names the tests, so a case name must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, Facade,
    testing::Values(
        FacadeCase{"ShowMore", demoClass::NuvPromotion_ShowMoreButton, {shelltest::activityCall("showMore")}},
        FacadeCase{"HideMore", demoClass::NuvPromotion_HideMoreButton, {shelltest::activityCall("hideMore")}},
        FacadeCase{"PopupOn", [] { demoClass::NuvPromotion_ShowHomeScreenPopup(true); },
                   {shelltest::activityCall("mainScreenTrue")}},
        FacadeCase{"PopupOff", [] { demoClass::NuvPromotion_ShowHomeScreenPopup(false); },
                   {shelltest::activityCall("mainScreenFalse")}},
        FacadeCase{"FullScreenAd", demoClass::ShowFullScreenAd, {"org/engine/lib/EngineActivity.showInterstitialAd()V"}},
        FacadeCase{"ShareSheet", demoClass::Open_Share_Sheet,
                   {"com/vantelo/trimora/AndroidJNI.SaveImageAndroidJNI(Ljava/lang/String;)V \"Image_Save.png\""}},
        FacadeCase{"BackKey", backKeyRequest, {shelltest::activityCall("getInstance")}},
        FacadeCase{"ScaleIsNativeOnly", demoClass::ScaleMyView_Global, {}},
        FacadeCase{"Tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); },
                   {"org/engine/lib/GoogleAnalytics.setTrackerWithTrackingId(Ljava/lang/String;)V \"UA-1\""}},
        FacadeCase{"Screen", [] { GoogleAnalytics::sendScreen("Trimora_Design"); },
                   {shelltest::screenCall("Trimora_Design")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FacadeLookup, AMissingMethodIsSkippedAndTheGameGoesOn) {
    Game game;
    // Both methods are made to fail before anything is called: showMore for the direct call, and
    // getInstance because that is what the back key asks for, as the BackKey case above shows.
    game.run("javafail showMore\njavafail getInstance");
    size_t before = game.dump()["java"].size();
    demoClass::NuvPromotion_ShowMoreButton();
    game.run("back\nframes 1");
    json d = game.dump();
    // Neither failed lookup may leave an entry in the record of calls.
    EXPECT_EQ(d["java"].size(), before);
    EXPECT_EQ(d["scene"], "SplashActivity");
    // The back key's lines are written whether or not the Java side answered.
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Open Web View......", "Back Key Click"}));
}

// --- analytics -------------------------------------------------------------------------

TEST(Analytics, EveryMainMenuCreationReportsItsScreenOnce) {
    // The tap leaves the splash screen for the main menu, which is the first creation.
    // replaceScene then makes a second menu while the first is showing, so a report sent only on
    // the first visit would fail the count of two.
    Game game;
    game.run("tap 398 177\nframes 1");
    engine::Director::instance().replaceScene(HelloWorld::scene());
    game.run("frames 1");
    json d = game.dump();
    int screens = 0;
    for (const std::string& call : shelltest::javaCalls(d)) {
        // The dot and the parenthesis pin the complete method name; calls to other methods are
        // passed over and not counted.
        if (call.find(".sendScreen(") == std::string::npos) continue;
        ++screens;
        EXPECT_EQ(call, shelltest::screenCall("Trimora_HelloWorld"));
    }
    EXPECT_EQ(screens, 2);
    EXPECT_EQ(shelltest::logLines(d, "GoogleAnalyticsJni"), (std::vector<std::string>{"called", "called"}));
}

// The method string serves twice, as the name given to javafail and as the name of the test.
struct FailedAnalyticsCase {
    const char* method;
    std::function<void()> call;
    std::vector<std::string> lines;
};

void PrintTo(const FailedAnalyticsCase& c, std::ostream* os) { *os << c.method; }

class AnalyticsLookupFails : public testing::TestWithParam<FailedAnalyticsCase> {};

TEST_P(AnalyticsLookupFails, LogsUnderItsOwnTagAndReturns) {
    Game game;
    game.run(std::string("javafail ") + GetParam().method);
    // Taken after javafail and just before the call, so any difference between the two dumps comes
    // from the call.
    json before = game.dump();
    GetParam().call();
    json d = game.dump();
    EXPECT_EQ(d["java"].size(), before["java"].size());
    std::vector<std::string> lines = shelltest::logLines(d, "GoogleAnalyticsJni");
    std::vector<std::string> old = shelltest::logLines(before, "GoogleAnalyticsJni");
    // Earlier lines are skipped by their number, which leaves exactly the ones this call wrote.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(old.size()), lines.end()), GetParam().lines);
}

// sendScreen logs "called" before its lookup, so the failure follows as a second line.
// setTrackerWithTrackingId logs the failure alone.
INSTANTIATE_TEST_SUITE_P(
    Methods, AnalyticsLookupFails,
    testing::Values(
        FailedAnalyticsCase{"setTrackerWithTrackingId", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); },
                            {"Failed to find static method of setTrackerWithTrackingId"}},
        FailedAnalyticsCase{"sendScreen", [] { GoogleAnalytics::sendScreen("Trimora_HelloWorld"); },
                            {"called", "Failed to find static method of sendScreen"}}),
    [](const auto& info) { return std::string(info.param.method); });

// --- native callbacks --------------------------------------------------------------------

TEST(AdVideo, AvailableThenShownLeavesTheKeyFalseAfterTwoBoxes) {
    Game game;
    // The two callbacks work on one key: this one sets it to true, the next sets it back to false,
    // and each opens one message box.
    game.run("native isAdColonyAdAvailable");
    EXPECT_EQ(game.dump()["settings"]["isAdColonyAdAvailable"], true);
    game.run("native AdColonyVideoShown");
    json d = game.dump();
    // Titles and texts are compared letter for letter and in order, so the spelling here has to
    // match the native side exactly.
    EXPECT_EQ(d["messageBoxes"], json::parse(R"([
        {"title": "AdColony ad Available", "text": "AdColony ad Available"},
        {"title": "AdColony Video Compelte", "text": "AdColony Video Compelte"}])"));
    EXPECT_EQ(d["settings"]["isAdColonyAdAvailable"], false);
    // Reads the file itself to show that false was saved and not just held in memory. On disk the
    // flag sits under "value" inside its entry, while the dump gives it directly.
    std::ifstream in(game.dataDir() + "UserDefault.json");
    EXPECT_EQ(json::parse(in)["isAdColonyAdAvailable"]["value"], false);
}

TEST(ShareDone, OnlyWritesItsLogLine) {
    Game game;
    // Comparing with the state just before the callback keeps the test independent of what the
    // launch itself calls, stores or shows.
    json before = game.dump();
    game.run("native saveShareCallback");
    json d = game.dump();
    EXPECT_EQ(shelltest::logLines(d, engine::kGameLogTag).back(), "Sharing Done");
    EXPECT_EQ(d["java"], before["java"]);
    EXPECT_EQ(d["settings"], before["settings"]);
    EXPECT_EQ(d["messageBoxes"], before["messageBoxes"]);
}

struct DigitsCase {
    const char* text;
    int value;
};

// Blanks and bytes past ASCII escaped, so the name stays on one line of the test listing.
void PrintTo(const DigitsCase& c, std::ostream* os) {
    // Null is one of the listed cases, and the loop below would dereference it.
    if (!c.text) {
        *os << "null";
        return;
    }
    *os << '"';
    for (const char* p = c.text; *p; ++p) {
        // Plain char may be signed, which would make a byte such as 0xEF negative and break both
        // the range check and the digit lookup. As unsigned it gives 14 and 15, printed as \xef; a
        // tab becomes \x09, while an ordinary space passes unchanged.
        unsigned char b = static_cast<unsigned char>(*p);
        if (b >= 0x20 && b < 0x7F) *os << *p;
        else *os << "\\x" << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
    }
    *os << '"';
}

class ScaleDigits : public testing::TestWithParam<DigitsCase> {};

// atoi's reading, but a number past the int range stops at its edge instead of overflowing.
TEST_P(ScaleDigits, ReadLikeAtoiAndSaturate) { EXPECT_EQ(parseLikeAtoi(GetParam().text), GetParam().value); }

// A sign counts only directly before a digit, so "- 5" gives 0, and leading zeros don't switch to
// octal, so "0090" is 90. Null gives 0. INT_MAX and INT_MIN are tried exactly as well as far
// beyond, because the exact limits must come through as ordinary values.
INSTANTIATE_TEST_SUITE_P(Texts, ScaleDigits,
                         testing::Values(DigitsCase{"90", 90}, DigitsCase{"  \t\n42abc", 42}, DigitsCase{"+7", 7},
                                         DigitsCase{"-5", -5}, DigitsCase{"", 0}, DigitsCase{"abc", 0},
                                         DigitsCase{nullptr, 0}, DigitsCase{"- 5", 0}, DigitsCase{"0090", 90},
                                         DigitsCase{"\xEF\xBC\x91\xEF\xBC\x92", 0},  // full-width digits
                                         DigitsCase{"2147483647", INT_MAX}, DigitsCase{"2147483648", INT_MAX},
                                         DigitsCase{"99999999999999999999999", INT_MAX},
                                         DigitsCase{"-2147483648", INT_MIN},
                                         DigitsCase{"-99999999999999999999999", INT_MIN}));

TEST(ScaleMyView, AHundredPercentOnAnUnscaledSceneAnimatesAndStoresNothing) {
    Game game;
    // The stored 0.5 is a marker: had the call saved its own ratio, the setting would read 1.0
    // afterwards.
    game.run("setting Scale_Ratio float 0.5\nnative ScaleMyView 100\nwait 1");
    json d = game.dump();
    // The global holds the percentage less one, so 100 gives 99; the scale itself still comes from
    // the full 100.
    EXPECT_EQ(d["globals"]["ScalePixels"], 99.0);
    EXPECT_EQ(d["root"]["anchor"], json::array({0.5, 0.0}));
    EXPECT_EQ(d["root"]["scale"], json::array({1.0, 1.0}));
    EXPECT_EQ(d["settings"]["Scale_Ratio"], 0.5);
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    // Only one "Scale : " line appears here. A call that does animate writes it twice, as the next
    // test shows.
    EXPECT_EQ(lines, (std::vector<std::string>{"Scale :e 99.000000", "Scale : 1.000000", "100 View Scale"}));
}

TEST(ScaleMyView, NinetyTwiceAnimatesOnceAndStoresOnce) {
    Game game;
    game.run("native ScaleMyView 90");
    json d = game.dump();
    // Dumped before any time passes, so the action is still on the root; after the wait it must be
    // gone.
    ASSERT_EQ(d["root"]["actions"].size(), 1u);
    game.run("wait 0.5");
    d = game.dump();
    EXPECT_EQ(d["root"]["scale"][0], 1.0);
    // 0.9 has no exact binary form and loses digits as a float, so it is compared with a
    // tolerance, unlike the untouched horizontal scale of exactly 1.
    EXPECT_NEAR(d["root"]["scale"][1].get<double>(), 0.9, 1e-6);
    EXPECT_TRUE(d["root"]["actions"].empty());
    EXPECT_NEAR(d["settings"]["Scale_Ratio"].get<double>(), 0.9, 1e-6);
    // Top gravity: the bottom edge stays put.
    EXPECT_NEAR(d["root"]["box"][1].get<double>(), 0.0, 1e-3);
    // The squeezed scene is 0.9 * 1024 = 921.6 points high and starts at 0, which leaves the free
    // strip at the top.
    EXPECT_NEAR(d["root"]["box"][3].get<double>(), 0.9 * 1024, 1e-2);
    EXPECT_EQ(shelltest::logLines(d, engine::kGameLogTag),
              (std::vector<std::string>{"Scale :e 89.000000", "Scale : 0.900000", "Scale : 0.900000",
                                        "90 View Scale"}));

    // The scene already stands at 0.9, so the repeated call has nothing to animate. The marker
    // 0.25 shows that it stores nothing either.
    game.run("setting Scale_Ratio float 0.25\nnative ScaleMyView 90");
    d = game.dump();
    EXPECT_TRUE(d["root"]["actions"].empty());
    EXPECT_EQ(d["settings"]["Scale_Ratio"], 0.25);
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    // The first call wrote four lines, which are skipped. The second writes three, without the
    // repeated "Scale : " line.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
              (std::vector<std::string>{"Scale :e 89.000000", "Scale : 0.900000", "90 View Scale"}));
}

TEST(ScaleMyView, BottomBannerKeepsTheTopEdge) {
    Game game;
    game.run("setting Ad_Gravity_Bottom bool true\nnative ScaleMyView 80\nwait 0.5");
    json d = game.dump();
    EXPECT_EQ(d["root"]["anchor"], json::array({0.5, 1.0}));
    EXPECT_NEAR(d["root"]["scale"][1].get<double>(), 0.8, 1e-6);
    // With the anchor on the top edge the bottom moves up: at 0.8 the height is 819.2 and the box
    // starts at 204.8, which still adds up to 1024.
    EXPECT_NEAR(d["root"]["box"][1].get<double>() + d["root"]["box"][3].get<double>(), 1024.0, 1e-2);
    EXPECT_NEAR(d["settings"]["Scale_Ratio"].get<double>(), 0.8, 1e-6);
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    // With the banner at the bottom there is no "Scale :e" line, so the log also shows which
    // branch ran.
    EXPECT_EQ(lines, (std::vector<std::string>{"Scale : 0.800000", "Scale : 0.800000", "80 View Scale"}));
}

TEST(ScaleMyView, TheNextSceneStartsUnscaled) {
    Game game;
    // The splash is squeezed towards its bottom edge at 0, so a button at height 177 is drawn at
    // 177 * 0.9 = 159.3 and has to be tapped there.
    game.run("native ScaleMyView 90\nwait 0.5\ntap 398 " + std::to_string(177 * 0.9) + "\nframes 1");
    json d = game.dump();
    ASSERT_EQ(d["scene"], "HelloWorld");
    EXPECT_EQ(d["root"]["scale"], json::array({1.0, 1.0}));
    // The stored ratio outlives the scene it was made for, although the new scene's root starts at
    // full scale.
    EXPECT_NEAR(d["settings"]["Scale_Ratio"].get<double>(), 0.9, 1e-6);
}

struct OddTextCase {
    const char* name;
    const char* line;
    // The number read from the line after saturation, as the last log line prints it; scalePixels
    // is that number less one, held as a float.
    int n;
    double scalePixels;
};

void PrintTo(const OddTextCase& c, std::ostream* os) { *os << c.name; }

class ScaleOddText : public testing::TestWithParam<OddTextCase> {};

// A value that would squeeze the scene below half the window (no digits gives 0) or stretch
// it past the window is ignored with a log line: the scene stays as it was, here squeezed
// to 90 % by an earlier call, and nothing is stored.
TEST_P(ScaleOddText, IsIgnoredAndTheSceneStaysAsItWas) {
    const OddTextCase& c = GetParam();
    Game game;
    // The squeeze to 90 % runs to its end first, so an ignored call can be told from one that
    // resets the scene to full size.
    game.run("native ScaleMyView 90\nwait 0.5\n" + std::string(c.line) + "\nwait 0.5");
    json d = game.dump();
    std::vector<std::string> lines = shelltest::logLines(d, engine::kGameLogTag);
    EXPECT_EQ(lines.back(), std::to_string(c.n) + " View Scale");
    // The notice comes just before the closing "View Scale" line, which is written for ignored
    // values too.
    EXPECT_NE(lines[lines.size() - 2].find("ignored"), std::string::npos) << lines[lines.size() - 2];
    // The global takes the new value even though the scene ignores it.
    EXPECT_EQ(d["globals"]["ScalePixels"], c.scalePixels);
    EXPECT_EQ(d["scene"], "SplashActivity");
    EXPECT_NEAR(d["root"]["scale"][1].get<double>(), 0.9, 1e-6);
    // The anchor stays at the bottom edge even in the case that turns Ad_Gravity_Bottom on, so a
    // value has to be refused before the anchor is changed.
    EXPECT_EQ(d["root"]["anchor"], json::array({0.5, 0.0}));
    EXPECT_NEAR(d["settings"]["Scale_Ratio"].get<double>(), 0.9, 1e-6);
}

// 49 and 101 sit one step outside the accepted range. The LL suffix makes the subtraction long
// long, since INT_MIN - 1 would overflow an int. The cast to float repeats the global's rounding:
// 2147483646 becomes 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScaleOddText,
    testing::Values(OddTextCase{"no_digits", "native ScaleMyView abc", 0, -1.0},
                    OddTextCase{"no_argument", "native ScaleMyView", 0, -1.0},
                    OddTextCase{"zero", "native ScaleMyView 0", 0, -1.0},
                    OddTextCase{"just_under_half", "native ScaleMyView 49", 49, 48.0},
                    OddTextCase{"just_over_the_window", "native ScaleMyView 101", 101, 100.0},
                    OddTextCase{"below_banner_negative", "setting Ad_Gravity_Bottom bool true\nnative ScaleMyView -90",
                                -90, -91.0},
                    OddTextCase{"huge", "native ScaleMyView 99999999999", INT_MAX, double(float(INT_MAX - 1LL))},
                    OddTextCase{"very_negative", "native ScaleMyView -99999999999", INT_MIN,
                                double(float(INT_MIN - 1LL))}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends of the range scale exactly as sent, either way the banner sits.
TEST(ScaleMyView, HalfAndAHundredAreTheEndsOfTheRange) {
    for (const char* gravity : {"false", "true"}) {
        SCOPED_TRACE(gravity);
        Game game;
        // Every gravity gets a new game, so the call for 50 starts from an unscaled scene both
        // times.
        game.run(std::string("setting Ad_Gravity_Bottom bool ") + gravity + "\nnative ScaleMyView 50\nwait 0.5");
        EXPECT_NEAR(game.dump()["root"]["scale"][1].get<double>(), 0.5, 1e-6);
        // From 0.5 the call for 100 does have something to animate, so here 1.0 is stored, unlike
        // on a scene that was never scaled.
        game.run("native ScaleMyView 100\nwait 0.5");
        EXPECT_NEAR(game.dump()["root"]["scale"][1].get<double>(), 1.0, 1e-6);
        EXPECT_NEAR(game.dump()["settings"]["Scale_Ratio"].get<double>(), 1.0, 1e-6);
    }
}

}  // namespace
