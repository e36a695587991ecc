#include "engine/scene/TransitionPageTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The fold leans so that the bottom-right corner lifts first, as a reader's thumb turns it.
constexpr float kFoldLeanDegrees = 20;
// Cells of the page mesh, in points: small enough that the curl looks round.
constexpr float kCellPoints = 16;
// Progress within this of the end counts as the end (frames of 1/60 s do not sum exactly).
constexpr double kEndEpsilon = 1e-5;

uint8_t grey(float level) { return uint8_t(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Ptr<TransitionPageTurn> TransitionPageTurn::create(float duration, Ptr<Scene> incoming, bool backwards) {
    Ptr<TransitionPageTurn> t(new TransitionPageTurn());
    if (!t->initWithDuration(duration, std::move(incoming), backwards)) return nullptr;
    return t;
}

bool TransitionPageTurn::initWithDuration(float duration, Ptr<Scene> incoming, bool backwards) {
    if (!incoming || !Scene::init()) return false;
    in_ = std::move(incoming);
    out_ = services().getRunningScene();
    if (out_.get() == in_.get()) out_.reset();  // turning a scene onto itself shows it still
    duration_ = std::max(0.0f, duration);
    backwards_ = backwards;
    return true;
}

float TransitionPageTurn::progress() const {
    if (finished_ || duration_ <= 0) return finished_ ? 1.0f : 0.0f;
    return float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionPageTurn::onEnter() {
    Scene::onEnter();
    SceneServices& d = services();
    d.touchDispatcher().setDispatchEvents(false);
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
    if (!in_->isRunning()) in_->onEnter();
    schedule(ENGINE_SELECTOR(TransitionPageTurn, step), 0);
}

void TransitionPageTurn::step(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + kEndEpsilon >= duration_) finish();
}

void TransitionPageTurn::finish() {
    finished_ = true;
    unschedule("step");
    // Takes effect at the start of the next frame; onExit then settles both scenes.
    services().replaceScene(in_);
}

void TransitionPageTurn::onExit() {
    SceneServices& d = services();
    Scene::onExit();
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_.reset();
    if (d.getRunningScene() == in_.get()) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Something else replaced the transition (or the director is being reset): the
        // incoming scene never gets to run, so it leaves with us.
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
    in_.reset();
    pageCanvas_.reset();
    d.touchDispatcher().setDispatchEvents(true);
}

// ---- geometry ----

TransitionPageTurn::Curl TransitionPageTurn::curlFor(Size page, float turned) {
    Curl c;
    float lean = degreesToRadians(kFoldLeanDegrees);
    c.dir = {std::cos(lean), -std::sin(lean)};
    c.radius = (page.width + page.height) / 14.0f;
    float s[4] = {0, page.width * c.dir.x, page.height * c.dir.y, page.width * c.dir.x + page.height * c.dir.y};
    float sMin = *std::min_element(s, s + 4), sMax = *std::max_element(s, s + 4);
    // From lying flat (fold at the far corner) to rolled past the near corner, curl and all.
    float end = sMin - c.radius;
    c.fold = sMax + (end - sMax) * std::clamp(turned, 0.0f, 1.0f);
    return c;
}

Vec2 TransitionPageTurn::curlPoint(const Curl& c, Vec2 p, float* angle) {
    float s = p.dot(c.dir) - c.fold;  // distance past the fold
    float theta = 0, shown = s;
    if (s > 0) {
        float arc = kPi * c.radius;
        if (s < arc) {
            theta = s / c.radius;
            shown = c.radius * std::sin(theta);
        } else {
            theta = kPi;
            shown = -(s - arc);  // lying face down on top, back past the fold
        }
    }
    if (angle) *angle = theta;
    return p + c.dir * (shown - s);
}

// ---- drawing ----

void TransitionPageTurn::visit(Canvas& canvas, const AffineTransform& parentToTarget) {
    if (!visible_) return;
    AffineTransform toTarget = parentToTarget.concat(nodeToParentTransform());
    float p = progress();
    Scene* under = backwards_ ? out_.get() : in_.get();
    Scene* page = backwards_ ? in_.get() : out_.get();
    float turned = backwards_ ? 1.0f - p : p;
    if (under) under->visit(canvas, toTarget);
    if (!page || turned >= 1.0f) return;
    if (turned <= 0.0f) {
        page->visit(canvas, toTarget);
        return;
    }
    drawPage(canvas, toTarget, page, turned);
}

void TransitionPageTurn::drawPage(Canvas& canvas, const AffineTransform& toTarget, Scene* page, float turned) {
    int w = canvas.width(), h = canvas.height();
    if (w <= 0 || h <= 0) return;
    if (!pageCanvas_ || pageCanvas_->width() != w || pageCanvas_->height() != h)
        pageCanvas_ = std::make_unique<Canvas>(w, h);
    pageCanvas_->clear({0, 0, 0, 0});
    page->visit(*pageCanvas_, toTarget);
    std::vector<uint8_t> pixels(pageCanvas_->pixels(), pageCanvas_->pixels() + size_t(w) * h * 4);
    Ptr<Texture2D> picture = Texture2D::createWithPixels(w, h, std::move(pixels));
    if (!picture) return;

    Size size = getContentSize();
    Curl curl = curlFor(size, turned);

    // A soft shadow on the uncovered scene along the leading edge of the curl.
    {
        Vec2 across(-curl.dir.y, curl.dir.x);
        float reach = size.width + size.height;
        Vec2 edge = curl.dir * (curl.fold + curl.radius);
        Vec2 outer = edge + curl.dir * (curl.radius * 0.6f);
        Color4B dark{0, 0, 0, 90}, clear{0, 0, 0, 0};
        Vertex a{toTarget.apply(edge - across * reach), {}, dark};
        Vertex b{toTarget.apply(edge + across * reach), {}, dark};
        Vertex c{toTarget.apply(outer - across * reach), {}, clear};
        Vertex d{toTarget.apply(outer + across * reach), {}, clear};
        shadow_ = {a, c, b, b, c, d};
        canvas.drawTriangles(nullptr, shadow_.data(), shadow_.size(), kBlendNormal);
    }

    // The page as a mesh. Depth grows with the angle round the curl, and neither the front
    // nor the back overlaps itself, so the front, then the back, in one call each, is the
    // painter's order.
    int cols = std::max(1, int(std::ceil(size.width / kCellPoints)));
    int rows = std::max(1, int(std::ceil(size.height / kCellPoints)));
    struct Corner {
        Vec2 target;
        Vec2 uv;
        float angle;
    };
    std::vector<Corner> grid(size_t(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            Vec2 flat(size.width * i / cols, size.height * j / rows);
            Corner& k = grid[size_t(j) * (cols + 1) + i];
            Vec2 onPicture = toTarget.apply(flat);
            k.uv = {onPicture.x / w, 1.0f - onPicture.y / h};
            k.target = toTarget.apply(curlPoint(curl, flat, &k.angle));
        }
    }
    auto frontShade = [](float angle) { return 1.0f - 0.45f * std::sin(std::min(angle, kPi / 2)); };
    auto backShade = [](float angle) { return 0.8f - 0.2f * std::cos(std::max(angle, kPi / 2)); };
    front_.clear();
    back_.clear();
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const Corner* q[4] = {&grid[size_t(j) * (cols + 1) + i], &grid[size_t(j) * (cols + 1) + i + 1],
                                  &grid[size_t(j + 1) * (cols + 1) + i], &grid[size_t(j + 1) * (cols + 1) + i + 1]};
            float angle = (q[0]->angle + q[1]->angle + q[2]->angle + q[3]->angle) / 4;
            bool facingUp = angle < kPi / 2;
            auto vertex = [&](const Corner* k) {
                uint8_t g = grey(facingUp ? frontShade(k->angle) : backShade(k->angle));
                return Vertex{k->target, k->uv, {g, g, g, 255}};
            };
            auto& out = facingUp ? front_ : back_;
            out.insert(out.end(), {vertex(q[0]), vertex(q[1]), vertex(q[2]), vertex(q[2]), vertex(q[1]), vertex(q[3])});
        }
    }
    canvas.drawTriangles(picture.get(), front_.data(), front_.size(), kBlendNormal);
    if (back_.empty()) return;
    // The back of the sheet: paper, with the picture showing faintly through.
    canvas.drawTriangles(nullptr, back_.data(), back_.size(), kBlendNormal);
    for (Vertex& v : back_) v.color = {255, 255, 255, 60};
    canvas.drawTriangles(picture.get(), back_.data(), back_.size(), kBlendNormal);
}

}  // namespace engine
