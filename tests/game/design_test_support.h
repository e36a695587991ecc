#pragma once
// The drawing scene under the runner: opening it, finding its nodes in the dump, reading
// its canvas's pixels, and the window points of its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "design/Design.h"
#include "Globals.h"
#include "engine/runtime/Director.h"
#include "engine/render/Canvas.h"
#include "engine/scene/RenderTexture.h"
#include "platform/common/StateDump.h"
#include "platform/headless/Runner.h"

namespace designtest {

using nlohmann::json;
using Rgba = std::array<int, 4>;

inline const json& node(const json& root, const std::string& name) {
    const json* n = headless::findNode(root, name);
    if (!n) throw std::runtime_error("no node named " + name);
    return *n;
}

// The window point of a node's position: the positions along its path added up (the
// drawing scene's containers are neither scaled nor turned).
inline bool pathPosition(const json& n, const std::string& name, float& x, float& y) {
    if (n["name"] == name) {
        x = n["position"][0].get<float>();
        y = n["position"][1].get<float>();
        return true;
    }
    for (const json& c : n["children"]) {
        if (pathPosition(c, name, x, y)) {
            x += n["position"][0].get<float>();
            y += n["position"][1].get<float>();
            return true;
        }
    }
    return false;
}

inline std::string windowPoint(const json& d, const std::string& name) {
    float x = 0, y = 0;
    if (!pathPosition(d["root"], name, x, y)) throw std::runtime_error("no node named " + name);
    return std::to_string(x) + " " + std::to_string(y);
}

inline std::string item(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// The sticker made n-th (0 = first) in this scene.
inline const json* sticker(const json& d, int n) {
    const int tag = design_tags::kFirstSticker + n;
    const json& layer = d["root"]["children"][0];
    for (const json& c : layer["children"])
        if (c["tag"] == tag) return &c;
    return nullptr;
}

class DesignTest : public testing::Test {
protected:
    void SetUp() override {
        getposX = getposY = 0;
        headless::Options options;
        options.data = headless::makeTempDir("trimora-design");
        options.contentScale = contentScale_;
        runner_ = std::make_unique<headless::Runner>(options);
    }
    void TearDown() override {
        runner_.reset();
        getposX = getposY = 0;
    }
    // Opens a drawing scene straight away and runs its first frame.
    void open() {
        engine::Director::instance().replaceScene(Design::scene());
        run("frames 1");
    }
    void run(const std::string& script) { runner_->execScript(script, "test"); }
    json dump() const { return runner_->dump(); }
    void tap(const std::string& name) { run("tap " + windowPoint(dump(), name)); }
    void tapPencil(int n) { tap(item("pencilItems", n - 1)); }
    void tapTab(int t) { tap(item("tabItems", t - 1)); }

    Design& design() const {
        auto* d = dynamic_cast<Design*>(runner_->runningScene()->getChildren().front().get());
        if (!d) throw std::runtime_error("the drawing scene is not running");
        return *d;
    }
    // Premultiplied RGBA of the canvas at window point (x, y).
    Rgba canvasAt(int x, int y) const {
        const engine::Canvas& c = design().paintCanvas()->canvas();
        const uint8_t* p = c.pixels() + (size_t(c.height() - 1 - y) * c.width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The highest alpha on the canvas within the window-point box [x0, x1] x [y0, y1].
    int highestAlpha(int x0, int y0, int x1, int y1) const {
        int high = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) high = std::max(high, canvasAt(x, y)[3]);
        return high;
    }
    // The highest alpha anywhere on the canvas, at whatever pixels per point it has.
    int highestAlphaAnywhere() const {
        const engine::Canvas& c = design().paintCanvas()->canvas();
        int high = 0;
        for (size_t i = 0; i < size_t(c.width()) * c.height(); ++i) high = std::max<int>(high, c.pixels()[i * 4 + 3]);
        return high;
    }
    // Canvas pixels with any paint on them.
    int paintedPixels() const {
        const engine::Canvas& c = design().paintCanvas()->canvas();
        int n = 0;
        for (size_t i = 0; i < size_t(c.width()) * c.height(); ++i) n += c.pixels()[i * 4 + 3] != 0;
        return n;
    }

    std::unique_ptr<headless::Runner> runner_;
    int contentScale_ = 1;  // pixels per point, set before SetUp
};

}  // namespace designtest
