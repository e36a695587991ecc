#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ParticleSystem.h"
#include "platform/headless/Runner.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/golden_image.h"

using engine::BlendFactor;
using engine::ParticleSnow;
using engine::ParticleSystem;
using engine::Ptr;

namespace {

const std::string kFixtures = std::string(TRIMORA_TEST_FIXTURES) + "/particles/";
constexpr float kDt = 1.0f / 60.0f;

bool logMentions(const std::string& what) {
    for (const auto& line : engine::Log::instance().lines())
        if (line.text.find(what) != std::string::npos) return true;
    return false;
}


// One frame's worth of steps, as the scheduler gives them.
void steps(ParticleSystem& p, int frames) {
    for (int i = 0; i < frames; ++i) p.update(kDt);
}

class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::instance().clear();
    }
};

}  // namespace

TEST_F(ParticleTest, ReadsTheDesignerKeysAndTheEmbeddedImage) {
    auto burst = ParticleSystem::create(kFixtures + "burst.plist");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->imageName(), kFixtures + "burst.plist");
    EXPECT_EQ(burst->className(), "ParticleSystem");
    EXPECT_EQ(burst->getTotalParticles(), 40u);
    EXPECT_EQ(burst->getEmitterMode(), engine::EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.25f);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());  // one-shot
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 40 / 0.8f);
    EXPECT_FLOAT_EQ(burst->getGravity().y, -200);
    EXPECT_FLOAT_EQ(burst->getSpeed(), 120);
    EXPECT_FLOAT_EQ(burst->getAngle(), 90);
    EXPECT_FLOAT_EQ(burst->getLife(), 0.8f);
    EXPECT_FLOAT_EQ(burst->getStartSize(), 10);
    EXPECT_FLOAT_EQ(burst->getEndSize(), 4);
    EXPECT_FLOAT_EQ(burst->getStartColor().g, 0.6f);
    EXPECT_FLOAT_EQ(burst->getEndColor().a, 0.2f);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(160, 240));  // the designer's source position
    EXPECT_EQ(burst->getPosVar(), engine::Vec2(4, 2));
    // SRC_ALPHA was meant for straight colour; our images carry premultiplied colour.
    EXPECT_EQ(burst->getBlendFunc(), (engine::BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}));
    // "burst_dot.png" exists nowhere: the embedded base64 + gzip PNG is the image.
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_FALSE(burst->getTexture()->isPlaceholder());
    EXPECT_EQ(burst->getTexture()->width(), 8);
    EXPECT_EQ(burst->getTexture()->height(), 8);
    const uint8_t* px = burst->getTexture()->pixels();
    EXPECT_GT(px[(4 * 8 + 4) * 4 + 3], 200);  // opaque in the middle
    EXPECT_EQ(px[3], 0);                       // clear in the corner

    auto spiral = ParticleSystem::create(kFixtures + "spiral.plist");
    ASSERT_TRUE(spiral);
    EXPECT_EQ(spiral->getEmitterMode(), engine::EmitterMode::Radius);
    EXPECT_EQ(spiral->getPositionType(), engine::PositionType::Grouped);
    EXPECT_LT(spiral->getDuration(), 0);
    EXPECT_FALSE(spiral->isAutoRemoveOnFinish());  // runs for ever
    EXPECT_EQ(spiral->getBlendFunc(), engine::kBlendAdditive);
    EXPECT_EQ(spiral->getEndSize(), engine::kParticleStartSizeEqualToEndSize);
    ASSERT_NE(spiral->getTexture(), nullptr);  // the file beside the plist
    EXPECT_EQ(spiral->getTexture()->width(), 4);
    EXPECT_FALSE(spiral->getTexture()->isPlaceholder());
    EXPECT_FALSE(logMentions("particle file"));
}

TEST_F(ParticleTest, UnusableFilesGiveNoSystemAndSayWhich) {
    std::string dir = headless::makeTempDir("trimora-particles");
    struct Case {
        const char* file;
        const char* content;  // null: the file does not exist
    } cases[] = {
        {"missing.plist", nullptr},
        {"not_xml.plist", "this is { not a plist"},
        {"no_dict.plist", "<plist><array><real>1</real></array></plist>"},
        {"no_max.plist", "<plist><dict><key>angle</key><real>90</real></dict></plist>"},
        {"huge.plist", "<plist><dict><key>maxParticles</key><real>1e12</real></dict></plist>"},
    };
    for (const Case& c : cases) {
        std::string path = dir + c.file;
        if (c.content) std::ofstream(path) << c.content;
        engine::Log::instance().clear();
        EXPECT_FALSE(ParticleSystem::create(path)) << c.file;
        EXPECT_TRUE(logMentions(c.file)) << c.file;
    }
    // A damaged embedded image still gives a system, with the visible placeholder.
    std::ofstream(dir + "bad_image.plist")
        << "<plist><dict><key>maxParticles</key><integer>3</integer><key>particleLifespan</key><real>1</real>"
           "<key>textureImageData</key><string>H4sIAAAAAAAAA+vw</string></dict></plist>";
    engine::Log::instance().clear();
    auto damaged = ParticleSystem::create(dir + "bad_image.plist");
    ASSERT_TRUE(damaged);
    ASSERT_NE(damaged->getTexture(), nullptr);
    EXPECT_TRUE(damaged->getTexture()->isPlaceholder());
    EXPECT_TRUE(logMentions("bad_image.plist"));
    std::filesystem::remove_all(dir);
}

TEST_F(ParticleTest, AFileIsReadAndParsedOnceForEverySystemMadeFromIt) {
    std::string dir = headless::makeTempDir("trimora-particle-cache");
    auto write = [&](int maxParticles) {
        std::ofstream(dir + "flakes.plist") << "<plist><dict><key>maxParticles</key><integer>" << maxParticles
                                            << "</integer><key>particleLifespan</key><real>1</real>"
                                               "<key>textureImageData</key><string>H4sIAAAAAAAAA+vw</string>"
                                               "</dict></plist>";
    };
    write(5);
    auto first = ParticleSystem::create(dir + "flakes.plist");
    ASSERT_TRUE(first);
    // Rewritten, then gone: the next systems still come from what was read the first time.
    write(9);
    auto second = ParticleSystem::create(dir + "flakes.plist");
    std::filesystem::remove(dir + "flakes.plist");
    engine::Log::instance().clear();
    auto third = ParticleSystem::create(dir + "flakes.plist");
    ASSERT_TRUE(second);
    ASSERT_TRUE(third);
    EXPECT_EQ(second->getTotalParticles(), 5u);
    EXPECT_EQ(third->getTotalParticles(), 5u);
    EXPECT_EQ(third->getTexture(), first->getTexture());  // one image, decoded once
    EXPECT_FALSE(logMentions("flakes.plist"));            // its damaged image is not reported again

    // Forgotten, the file is looked for again; a missing one is not remembered as missing.
    engine::ParticleCache::instance().removeAll();
    EXPECT_FALSE(ParticleSystem::create(dir + "flakes.plist"));
    write(9);
    auto fresh = ParticleSystem::create(dir + "flakes.plist");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getTotalParticles(), 9u);
    EXPECT_EQ(first->getTotalParticles(), 5u);  // systems made earlier keep theirs
    std::filesystem::remove_all(dir);
}

TEST_F(ParticleTest, ParticlesLiveTheirLivesWithinTheTotal) {
    auto burst = ParticleSystem::create(kFixtures + "burst.plist");
    ASSERT_TRUE(burst);
    burst->setSeed(7);
    steps(*burst, 1);
    EXPECT_EQ(burst->getParticleCount(), 1u);  // a fresh system emits on its first step
    steps(*burst, 14);  // 0.25 s
    EXPECT_TRUE(burst->isActive());
    steps(*burst, 1);   // past 0.25 s: emission ends; nobody has died yet (life >= 0.6 s)
    EXPECT_FALSE(burst->isActive());
    unsigned emitted = burst->getParticleCount();
    EXPECT_NEAR(double(emitted), 1 + 50 * 0.25, 2.0);
    steps(*burst, 5);
    EXPECT_EQ(burst->getParticleCount(), emitted);
    steps(*burst, 60);  // past the longest life
    EXPECT_EQ(burst->getParticleCount(), 0u);

    // Radius mode: the total caps the count; each particle spirals from 60 points to 0.
    auto spiral = ParticleSystem::create(kFixtures + "spiral.plist");
    ASSERT_TRUE(spiral);
    spiral->setSeed(7);
    unsigned most = 0;
    for (int i = 0; i < 300; ++i) {
        steps(*spiral, 1);
        most = std::max(most, spiral->getParticleCount());
    }
    EXPECT_EQ(most, 12u);  // 6 a second living 2 s each, and never more than the total
    const auto& first = spiral->particles().front();
    float age = 2.0f - first.timeToLive;
    EXPECT_NEAR(first.radius, 60 * (1 - age / 2), 0.01);
    EXPECT_NEAR((first.pos - first.center).length(), first.radius, 0.01);

    // Gravity, duration and scale may be changed after creation; reset starts afresh.
    burst->setGravity({50, 0});
    burst->setDuration(engine::kParticleDurationInfinity);
    burst->setScale(3);
    burst->resetSystem();
    steps(*burst, 100);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 30u);
    burst->stopSystem();
    steps(*burst, 70);
    EXPECT_EQ(burst->getParticleCount(), 0u);
}

TEST_F(ParticleTest, BurstAtAFixedTimeMatchesItsGolden) {
    auto burst = ParticleSystem::create(kFixtures + "burst.plist");
    ASSERT_TRUE(burst);
    burst->setSeed(1234);
    burst->setPosition(48, 24);
    steps(*burst, 24);
    engine::Canvas canvas(96, 96);
    canvas.clear({20, 24, 48, 255});
    burst->visit(canvas, engine::AffineTransform::identity());
    // Particle maths in float: optimisation levels may move an edge by a fraction of a pixel.
    EXPECT_TRUE(matchesGolden(canvas, "particle_burst", toleranceOnFraction(canvas, 4, 0.01)));
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto a = ParticleSystem::create(kFixtures + "burst.plist");
    auto b = ParticleSystem::create(kFixtures + "burst.plist");
    a->setSeed(99);
    b->setSeed(99);
    steps(*a, 10);
    steps(*b, 10);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->particles().size(); ++i) EXPECT_EQ(a->particles()[i].pos, b->particles()[i].pos);

    // Unseeded: the same place and frame repeat; another place differs.
    auto c = ParticleSystem::create(kFixtures + "burst.plist");
    auto d = ParticleSystem::create(kFixtures + "burst.plist");
    auto e = ParticleSystem::create(kFixtures + "burst.plist");
    e->setPosition(10, 10);
    steps(*c, 10);
    steps(*d, 10);
    steps(*e, 10);
    EXPECT_EQ(c->particles().back().pos, d->particles().back().pos);
    EXPECT_NE(c->particles().back().color.g, e->particles().back().color.g);
}

TEST_F(ParticleTest, WhereEmittedParticlesGoWhenTheSystemMoves) {
    struct Case {
        engine::PositionType type;
        int expectedX;  // where the particle shows after the system moved from x 20 to x 60
    } cases[] = {{engine::PositionType::Free, 20}, {engine::PositionType::Relative, 20},
                 {engine::PositionType::Grouped, 60}};
    for (const Case& c : cases) {
        auto p = ParticleSystem::createWithTotalParticles(1);
        p->setLife(10);
        p->setEmissionRate(10);
        p->setStartSize(6);
        p->setPositionType(c.type);
        p->setPosition(20, 20);
        steps(*p, 1);
        p->setPosition(60, 20);
        engine::Canvas canvas(80, 40);
        canvas.clear({0, 0, 0, 255});
        p->visit(canvas, engine::AffineTransform::identity());
        // No texture: a solid white square of 6 pixels round the particle. Row 19 from the top is y 20.
        auto red = [&](int x) { return canvas.pixels()[(size_t(19) * 80 + x) * 4]; };
        EXPECT_EQ(red(c.expectedX), 255) << int(c.type);
        EXPECT_EQ(red(c.expectedX == 20 ? 60 : 20), 0) << int(c.type);
        // The position it reports is the one it is drawn at.
        ASSERT_EQ(p->getParticleCount(), 1u);
        EXPECT_FLOAT_EQ(p->worldPosition(p->particles()[0]).x, float(c.expectedX)) << int(c.type);
        EXPECT_FLOAT_EQ(p->worldPosition(p->particles()[0]).y, 20.0f) << int(c.type);
    }
}

TEST_F(ParticleTest, OneShotSystemsLeaveTheSceneWhenDone) {
    engine::Scene* scene = runScene();
    auto burst = ParticleSystem::create(kFixtures + "burst.plist");
    ASSERT_TRUE(burst);
    scene->addChild(burst.get(), 100);
    ParticleSystem* raw = burst.get();
    burst.reset();
    engine::Director& d = engine::Director::instance();
    frames(30);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_GT(raw->getParticleCount(), 0u);
    frames(60);  // 1.5 s: emission 0.25 s plus the longest life 1.0 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // The falling pieces of a haircut: one particle each, 2 s, thousands of them.
    for (int i = 0; i < 2000; ++i) {
        auto piece = ParticleSnow::createWithTotalParticles(1);
        piece->setTexture(blankTexture(4, 4));
        piece->setPosition(float(i % 700), 500);
        piece->setGravity({-300, -500});
        piece->setDuration(2.0f);
        scene->addChild(piece.get(), 4);
        if (i % 100 == 0) d.runFrame();
    }
    frames(60 * 6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(d.scheduler().timers().empty());

    // A system that runs for ever stays when stopped by hand, and so does one told to stay.
    auto snow = ParticleSnow::create();
    auto kept = ParticleSystem::create(kFixtures + "burst.plist");
    kept->setAutoRemoveOnFinish(false);
    scene->addChild(snow.get());
    scene->addChild(kept.get());
    frames(30);
    snow->stopSystem();
    frames(60 * 5);
    EXPECT_EQ(snow->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(ParticleTest, StepsOncePerFrameAndPausesWithTheDirector) {
    engine::Scene* scene = runScene();
    auto snow = ParticleSnow::create();
    snow->setTexture(blankTexture(4, 4));
    EXPECT_EQ(snow->getTotalParticles(), 200u);
    EXPECT_LT(snow->getDuration(), 0);
    scene->addChild(snow.get());
    engine::Director& d = engine::Director::instance();
    frames(60);
    EXPECT_NEAR(snow->getElapsed(), 1.0, 1e-4);
    unsigned count = snow->getParticleCount();
    EXPECT_NEAR(double(count), 11, 1);  // 10 a second, the first at once
    d.pause();
    frames(60);
    EXPECT_EQ(snow->getParticleCount(), count);
    EXPECT_NEAR(snow->getElapsed(), 1.0, 1e-4);
    d.resume();
    d.runFrame();
    EXPECT_NEAR(snow->getElapsed(), 1.0 + kDt, 1e-4);
    // Off the scene it stops too.
    snow->removeFromParent(false);
    d.runFrame();
    EXPECT_NEAR(snow->getElapsed(), 1.0 + kDt, 1e-4);
}

// A particle file names its image, and the name is outside input: it may reach into the
// assets (or beside the file) only. A real image just outside must not be opened; the
// system still comes, with the visible placeholder.
TEST_F(ParticleTest, AnImageNameThatLeavesTheAssetsFolderIsNotOpened) {
    namespace fs = std::filesystem;
    std::string root = headless::makeTempDir("trimora-particle-escape");
    fs::create_directories(root + "assets/effects");
    fs::copy_file(kFixtures + "red_square.png", root + "outside.png");
    fs::copy_file(kFixtures + "red_square.png", root + "assets/inside.png");
    auto saved = engine::FileUtils::instance().getSearchPaths();
    engine::FileUtils::instance().setSearchPaths({root + "assets"});
    const std::string names[] = {"../outside.png", "../../outside.png", "effects/../../outside.png",
                                 root + "outside.png", "../../../../../../../../etc/passwd"};
    int n = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string plist = "effects/escape" + std::to_string(n++) + ".plist";
        std::ofstream(root + "assets/" + plist)
            << "<plist><dict><key>maxParticles</key><integer>3</integer><key>particleLifespan</key><real>1</real>"
               "<key>textureFileName</key><string>" << name << "</string></dict></plist>";
        engine::Log::instance().clear();
        auto system = ParticleSystem::create(plist);
        ASSERT_TRUE(system);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_TRUE(system->getTexture()->isPlaceholder());
        EXPECT_TRUE(logMentions("outside the assets folder"));
    }
    // The same file naming an image inside the assets gets it.
    std::ofstream(root + "assets/effects/inside.plist")
        << "<plist><dict><key>maxParticles</key><integer>3</integer><key>particleLifespan</key><real>1</real>"
           "<key>textureFileName</key><string>inside.png</string></dict></plist>";
    auto inside = ParticleSystem::create("effects/inside.plist");
    ASSERT_TRUE(inside);
    EXPECT_FALSE(inside->getTexture()->isPlaceholder());
    engine::FileUtils::instance().setSearchPaths(saved);
    fs::remove_all(root);
}
