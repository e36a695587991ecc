/*
 * Checks node geometry and the child list. Points are taken from node space to the parent or the
 * world, and the results are compared with numbers worked out by hand from anchor, scale, rotation
 * and position, with a small tolerance for float rounding. The later tests cover the drawing order
 * of children, lookup by tag and name, and the reference a parent holds on its child.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

class NodeTest : public EngineTest {};

TEST_F(NodeTest, IgnoreAnchorNodeScaledFromTopEdgeKeepsTopEdge) {
    // The banner squeeze: a full-window scene scaled in y about anchor (0.5, 1.0).
    auto scene = Scene::create();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScale(1.0f, 0.9f);
    Vec2 top = scene->convertToWorldSpace({384, 1024});
    Vec2 bottom = scene->convertToWorldSpace({384, 0});
    EXPECT_VEC2_NEAR(top, 384, 1024);
    // The scaling keeps y 1024 in place, so y 0 moves up to 1024 - 921.6 = 102.4.
    EXPECT_NEAR(bottom.y, 1024 - 0.9 * 1024, 1e-3);
    // With anchor (0.5, 0) the bottom edge stays instead.
    scene->setAnchorPoint({0.5f, 0.0f});
    EXPECT_NEAR(scene->convertToWorldSpace({0, 0}).y, 0, 1e-3);
    EXPECT_NEAR(scene->convertToWorldSpace({0, 1024}).y, 0.9 * 1024, 1e-3);
}

TEST_F(NodeTest, IgnoreAnchorPlacesOriginAtPositionUnscaled) {
    auto layer = Layer::create();
    layer->setPosition(10, 20);
    // The layer's origin lands on its position, with no shift for the anchor.
    EXPECT_VEC2_NEAR(layer->convertToWorldSpace({0, 0}), 10, 20);
    Rect box = layer->boundingBox();
    EXPECT_NEAR(box.origin.x, 10, 1e-3);
    EXPECT_NEAR(box.origin.y, 20, 1e-3);
}

TEST_F(NodeTest, BoundingBoxOfRotatedScaledSpriteWithBottomAnchor) {
    auto s = spriteOfSize(24, 280);
    s->setAnchorPoint({0.5f, 0.0f});
    s->setPosition(100, 200);
    s->setScale(0.5f, 2.0f);
    s->setRotation(30);
    // Corners in node space, scaled, rotated clockwise by 30 degrees about the root.
    double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
    double xs[4], ys[4];
    int i = 0;
    // The root is at the bottom centre: 24 * 0.5 = 12 gives x from -6 to 6, and 280 * 2 = 560
    // gives y from 0 to 560.
    for (double x : {-6.0, 6.0})
        for (double y : {0.0, 560.0}) {
            // With y pointing up, a clockwise turn adds y * sn to x and takes x * sn from y. The
            // point (0, 560) goes to about (380, 685), right of the root.
            xs[i] = 100 + x * c + y * sn;
            ys[i] = 200 - x * sn + y * c;
            ++i;
        }
    Rect box = s->boundingBox();
    EXPECT_NEAR(box.minX(), *std::min_element(xs, xs + 4), 1e-2);
    EXPECT_NEAR(box.maxX(), *std::max_element(xs, xs + 4), 1e-2);
    EXPECT_NEAR(box.minY(), *std::min_element(ys, ys + 4), 1e-2);
    EXPECT_NEAR(box.maxY(), *std::max_element(ys, ys + 4), 1e-2);
}

TEST_F(NodeTest, RotationIsClockwiseAndStrandsHangDownAt180) {
    auto s = spriteOfSize(24, 280);
    s->setAnchorPoint({0.5f, 0.0f});
    s->setPosition(300, 500);
    s->setRotation(180);
    Rect box = s->boundingBox();
    EXPECT_NEAR(box.maxY(), 500, 1e-3);
    // The root stays at 500 and the strand's 280 points hang below it.
    EXPECT_NEAR(box.minY(), 220, 1e-3);
    s->setRotation(90);
    // The strand's tip (top centre) turns to the right of the root.
    Vec2 tip = s->nodeToParentTransform().apply({12, 280});
    // The root's x 300 plus the length 280 gives 580, at the root's own height.
    EXPECT_VEC2_NEAR(tip, 580, 500);
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndReorderGoesOnTopOfEquals) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    a->setName("a"); b->setName("b"); c->setName("c"); d->setName("d");
    parent->addChild(a.get(), 1);
    parent->addChild(b.get(), 0);
    parent->addChild(c.get(), 1);
    parent->addChild(d.get(), -1);
    auto order = [&] {
        std::string s;
        for (const auto& n : parent->getChildren()) s += n->getName();
        return s;
    };
    // d has z -1 and b has 0; a and c share 1 and keep the order in which they were added.
    EXPECT_EQ(order(), "dbac");
    parent->reorderChild(a.get(), 1);  // same z, new arrival: above c
    EXPECT_EQ(order(), "dbca");
    parent->reorderChild(c.get(), 0);
    // c now shares z 0 with b and counts as the later arrival. It already stood between b and a,
    // so the order reads the same.
    EXPECT_EQ(order(), "dbca");
    parent->reorderChild(b.get(), 0);
    // Reordering b to the z it already has still counts as a new arrival, so it passes c.
    EXPECT_EQ(order(), "dcba");
}

TEST_F(NodeTest, TagsNamesAndConversionsRoundTrip) {
    auto parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2);
    parent->setRotation(45);
    auto child = Node::create();
    child->setPosition(5, 7);
    parent->addChild(child.get(), 0, 42);
    child->setName("hairStrands[3]");
    EXPECT_EQ(parent->getChildByTag(42), child.get());
    EXPECT_EQ(parent->getChildByName("hairStrands[3]"), child.get());
    EXPECT_EQ(parent->getChildByTag(41), nullptr);
    Vec2 world = child->convertToWorldSpace({1, 2});
    EXPECT_VEC2_NEAR(child->convertToNodeSpace(world), 1, 2);
}

TEST_F(NodeTest, RemovedChildIsReleasedAndLeavesTheRunningScene) {
    Scene* scene = runScene();
    Node* raw;
    {
        auto n = Node::create();
        raw = n.get();
        scene->addChild(n.get());
        EXPECT_TRUE(raw->isRunning());
        // One reference is held by n, the other by the scene.
        EXPECT_EQ(raw->refCount(), 2);
    }
    EXPECT_EQ(raw->refCount(), 1);
    // This gives up the last reference, so raw must not be used afterwards.
    scene->removeChild(raw);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
