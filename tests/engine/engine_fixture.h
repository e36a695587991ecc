#pragma once
// A clean director for each engine test, and small builders for nodes with a given size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }

    static engine::Ptr<engine::Texture2D> blankTexture(int w, int h) {
        return engine::Texture2D::createWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    }
    static engine::Ptr<engine::Sprite> spriteOfSize(int w, int h) {
        return engine::Sprite::createWithTexture(blankTexture(w, h));
    }
    // A running scene the test can add to; entered like the director's first scene.
    engine::Scene* runScene() {
        auto scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return scene.get();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().runFrame();
    }
};

// A test with a scene already running, for what needs running nodes (actions, timers).
class RunningSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    // A node in the running scene, so its actions step.
    engine::Node* addNode() {
        auto n = engine::Node::create();
        scene_->addChild(n);
        return n.get();
    }

    engine::Scene* scene_ = nullptr;
};

// Float comparisons for transformed geometry.
#define EXPECT_VEC2_NEAR(v, ex, ey) \
    do { EXPECT_NEAR((v).x, (ex), 1e-3); EXPECT_NEAR((v).y, (ey), 1e-3); } while (0)
