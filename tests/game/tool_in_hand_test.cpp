// The tool in the hand: while a grooming tool or the colour spray works under a finger, its
// picture is there, the acting part at the finger; it goes when the finger lifts, and the
// paint button's picture never holds it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "playarea/CharacterRecord.h"
#include "playarea/PlayArea.h"
#include "playarea/ToolPictures.h"
#include "playarea/ToolTable.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/scene/Sprite.h"
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

struct InHandCase {
    const char* member;  // the selection member set, as the tool bar or the colour panel sets it
    const ToolPicture* picture;
};

std::vector<InHandCase> inHandCases() {
    std::vector<InHandCase> cases;
    for (const ToolRow& row : kTools) cases.push_back({row.flag, row.picture});
    cases.push_back({"colourMode", &kSprayInHand});
    return cases;
}

constexpr int kPickedColour = 30;

void select(SalonSession& f, const InHandCase& c) {
    if (std::string(c.member) == "colourMode") {
        ASSERT_TRUE(f.playArea().setToolFlag("pickedColour", kPickedColour));
    }
    ASSERT_TRUE(f.playArea().setToolFlag(c.member, 1));
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ToolInHand, FollowsTheFingerWithTheActingPartUnderItAndGoesAtTheLift) {
    for (const InHandCase& c : inHandCases()) {
        SCOPED_TRACE(c.member);
        SalonSession f(kCharacter2, "trimora-in-hand");
        select(f, c);
        f.run("down 380 420");
        for (const engine::Vec2 finger : {engine::Vec2(400, 430), engine::Vec2(420, 440)}) {
            const std::string move = "move " + std::to_string(finger.x) + " " + std::to_string(finger.y);
            f.run(move);
            const json d = f.dump();
            const json& tool = SalonSession::node(d, "toolInHand");
            EXPECT_EQ(d["state"]["toolInHandName"], c.member) << move;
            EXPECT_TRUE(tool["visible"]) << move;
            EXPECT_EQ(tool["image"], c.picture->file) << move;
            // The picture's finger point lies on the finger.
            const json& box = tool["box"];
            EXPECT_NEAR(box[0].get<float>() + c.picture->fingerX, finger.x, 0.01) << move;
            EXPECT_NEAR(box[1].get<float>() + box[3].get<float>() - c.picture->fingerY, finger.y, 0.01) << move;
            EXPECT_EQ(tool["position"], json::array({finger.x, finger.y})) << move;
            EXPECT_EQ(box[2], c.picture->width);
            EXPECT_EQ(box[3], c.picture->height);

            const bool spray = c.picture == &kSprayInHand;
            const json& mist = SalonSession::node(d, "toolInHandMist");
            EXPECT_EQ(mist["visible"], spray);
            EXPECT_EQ(SalonSession::node(d, "toolInHandMistHalo")["visible"], spray);
            if (spray) {
                const engine::Color3B picked = kCharacter2.swatchColours[kPickedColour];
                EXPECT_EQ(mist["color"], json::array({picked.r, picked.g, picked.b}));
            }
        }
        f.run("up 420 440");
        const json d = f.dump();
        EXPECT_FALSE(SalonSession::node(d, "toolInHand")["visible"]);
        EXPECT_FALSE(SalonSession::node(d, "toolInHandMistHalo")["visible"]);
        EXPECT_FALSE(SalonSession::node(d, "toolInHandMist")["visible"]);
        EXPECT_EQ(d["state"]["toolInHandName"], "");
    }
}

TEST(ToolInHand, NothingIsShownWithoutAToolAtWork) {
    struct Case {
        const char* what;
        const char* lines;
    } cases[] = {
        {"a finger with no tool", "down 380 420\nmove 400 430"},
        {"the shower in the hand", "down 590 151\nmove 400 430"},
        {"the sponge in the hand", "down 419 95\nmove 400 430"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalonSession f(kCharacter2, "trimora-in-hand");
        f.runner().execScript(c.lines, "case");
        const json d = f.dump();
        EXPECT_FALSE(SalonSession::node(d, "toolInHand")["visible"]);
        EXPECT_EQ(d["state"]["toolInHandName"], "");
    }
    // Picking up the shower puts the selected tool down, and its picture with it.
    SalonSession f(kCharacter2, "trimora-in-hand");
    f.playArea().setToolFlag("scissorsActive", 1);
    f.run("down 590 151");
    EXPECT_FALSE(SalonSession::node(f.dump(), "toolInHand")["visible"]);
}

// The paint button's picture after a stroke with each tool is the picture of a salon that
// never drew the tool, whether the finger has lifted or is still down on the beard while
// another finger presses the button.
TEST(ToolInHand, IsNotInThePaintButtonsPicture) {
    auto snapshot = [](const InHandCase& c, bool fingerStaysDown, bool withoutThePicture) {
        SalonSession f(kCharacter2, "trimora-in-hand-snapshot");
        engine::Ptr<engine::Sprite> keep(f.playArea().selection().inHand());
        if (withoutThePicture) keep->removeFromParent();
        select(f, c);
        f.runner().execScript("down 300 420\nmove 340 430\nmove 380 440\nup 380 440", "stroke");
        if (fingerStaysDown) f.run("down 380 440");
        const engine::Vec2 paint = f.playArea().convertToWorldSpace(
            f.playArea().getChildByName("paintMenu")->getPosition());
        const std::string at = std::to_string(paint.x) + " " + std::to_string(paint.y);
        f.runner().execScript("touch began 1 " + at + "\ntouch ended 1 " + at, "paint");
        EXPECT_EQ(f.dump()["scene"], "transition");
        return readBytes(engine::FileUtils::instance().getWritablePath() + "Image_Save.png");
    };
    for (const InHandCase& c : inHandCases()) {
        for (bool down : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (down ? ", finger down" : ", finger lifted"));
            const std::vector<uint8_t> shown = snapshot(c, down, false);
            ASSERT_FALSE(shown.empty());
            EXPECT_TRUE(shown == snapshot(c, down, true));
        }
    }
}
