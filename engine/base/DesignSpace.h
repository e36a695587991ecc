#pragma once
// The design space every scene is laid out in: a portrait frame of 768 x 1024 points, and the
// factors that take a design length to a window of another size. The window of the game is
// the design frame itself on every platform today, so the factors are 1 there; they exist for
// the layouts that were written against a window of any size, and keep their arithmetic
// exactly (the x factor divides by 768, the y factor multiplies by the exact 1/1024).

#include "engine/base/Math.h"

namespace engine {

struct DesignSpace {
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr Size frame() { return Size(float(kWidth), float(kHeight)); }

    Size window;

    constexpr DesignSpace() : window(frame()) {}
    constexpr explicit DesignSpace(Size w) : window(w) {}

    // Window points per design point, across and up.
    constexpr float scaleX() const { return window.width / kWidth; }
    constexpr float scaleY() const { return window.height * (1.0f / kHeight); }
    // The one factor for things that scale alike both ways (buttons, bounces, the cap).
    constexpr float baseScale() const { return (scaleX() + scaleY()) / 2; }

    // Some layouts measure one way of the window in the other's design length, and keep that
    // arithmetic exactly: k 1024ths of the width, k 768ths or k 1024ths of the height.
    constexpr float acrossPer1024(float k) const { return window.width * k / kHeight; }
    constexpr float upPer768(float k) const { return window.height * k / kWidth; }
    constexpr float upPer1024(float k) const { return window.height * k / kHeight; }
};

}  // namespace engine
