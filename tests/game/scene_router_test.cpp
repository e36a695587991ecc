// The scene router: every scene opens by its name and by its id, the back paths lead where
// each scene's back button leads, and a name or character that is no scene opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneRouter.h"
#include "engine/runtime/Application.h"
#include "platform/headless/Runner.h"

namespace {

class SceneRouterTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Options options;
        options.data = headless::makeTempDir("trimora-router");
        runner_ = std::make_unique<headless::Runner>(options, createApplication());
        settle();
    }
    // Long enough for the page turn into the drawing scene to end.
    void settle() { runner_->execScript("wait 1", "test"); }
    std::string running() const { return runner_->dump()["scene"].get<std::string>(); }

    std::unique_ptr<headless::Runner> runner_;
};

TEST_F(SceneRouterTest, EveryNameOpensItsScene) {
    for (const char* name : {"HelloWorld", "Choose_char", "playarea_charcater1", "playarea_character2",
                             "playarea_character3", "playarea_character4", "Design", "Album", "SplashActivity"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(router::open(name));
        settle();
        EXPECT_EQ(running(), name);
    }
}

TEST_F(SceneRouterTest, NoSceneOfAnUnknownNameOrCharacter) {
    router::open(SceneId::MainMenu);
    settle();
    for (const char* name : {"", "PlayArea", "playarea_character1", "playarea_character5", "design", "Album "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(router::byName(name));
        EXPECT_FALSE(router::open(name));
    }
    router::openSalon(0);
    router::openSalon(router::kCharacterCount + 1);
    EXPECT_FALSE(router::make(SceneId::Salon, router::kCharacterCount + 1));
    settle();
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(SceneRouterTest, TheSalonOfEachCharacter) {
    for (int character = 1; character <= router::kCharacterCount; ++character) {
        router::openSalon(character);
        settle();
        const std::optional<router::Named> named = router::byName(running());
        ASSERT_TRUE(named);
        EXPECT_EQ(named->id, SceneId::Salon);
        EXPECT_EQ(named->character, character);
    }
}

TEST_F(SceneRouterTest, BackLeadsWhereEachSceneGoesBack) {
    struct Case {
        SceneId from;
        const char* opened;  // what its back path opens; the scene itself where the key is the Java side's
    };
    const Case cases[] = {
        {SceneId::Splash, "SplashActivity"},   {SceneId::MainMenu, "HelloWorld"},
        {SceneId::CharacterSelection, "HelloWorld"}, {SceneId::Salon, "Choose_char"},
        {SceneId::Drawing, "Choose_char"},    {SceneId::BlankPage, "Choose_char"},
        {SceneId::Album, "HelloWorld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        router::open(c.from);
        settle();
        router::back(c.from);
        settle();
        EXPECT_EQ(running(), c.opened);
    }
}

}  // namespace
