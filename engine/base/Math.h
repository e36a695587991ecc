/*
 * Plain geometry and colour values, held and returned by value with no shared state. Transforms
 * carry the work: concat folds two into one, apply maps a point, inverted leads back, and
 * applyToRect gives the bounding box of a mapped rectangle.
 */
#pragma once
// Small value types of the 2D design space: y up, rotation in degrees, clockwise.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison: results reached by different arithmetic may differ in the last bit
    // and compare unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Sizes are not normalised; with a negative width maxX() lies below minX() and containsPoint()
// fails for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside, as the classic engines do.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Touching counts as meeting: spans 0..10 and 10..20 intersect, because 10 < 10 is false.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: result(p) = this(inner(p)).
    AffineTransform concat(const AffineTransform& inner) const {
        // Order matters: scaling by 2 after an inner shift of 3 gives tx = 2 * 3 = 6, the other
        // way round 3.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A scale of 0 on either axis cannot be undone; the all-zero result sends every point to
        // the origin instead of dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        // The shift is undone in the inverse's own scale: a = d = 2, tx = 6 gives a = 0.5, tx =
        // -3, so 5 maps to 16 and back to 5.
        return {d * inv, -b * inv, -c * inv, a * inv,
                (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

// Keeps the sign, so a clockwise angle must be negated for the usual counterclockwise matrix with
// y up.
constexpr float degreesToRadians(float deg) { return deg * 3.14159265358979323846f / 180.0f; }

}  // namespace engine
