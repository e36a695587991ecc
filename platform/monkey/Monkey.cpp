#include "platform/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/base/DesignSpace.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/java/JavaBridge.h"
#include "engine/java/NativeCallbacks.h"
#include "engine/scene/Scene.h"

namespace monkey {

namespace {

long gTotalEvents = 0;

const engine::Size kWindow = engine::DesignSpace::frame();

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

// Words joined by single spaces: one script line.
template <class... Parts>
std::string words(const Parts&... parts) {
    std::string line;
    ((line.empty() ? void() : line.push_back(' '), line.append(parts)), ...);
    return line;
}

std::string point(engine::Vec2 p) { return words(number(p.x), number(p.y)); }

}  // namespace

long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * 4 : 0;
}

long totalEvents() { return gTotalEvents; }

Session::Session(headless::Runner& runner, uint64_t seed, std::ostream& script)
    : runner_(runner), random_(seed), script_(script) {}

void Session::onSample(long every, std::function<void(const Sample&)> callback) {
    sampleEvery_ = every;
    sample_ = std::move(callback);
}

void Session::play(long events) {
    while (played_ < events) step();
}

void Session::run(const std::string& line) {
    script_ << line << '\n';
    script_.flush();
    runner_.exec(line);
    ++played_;
    ++gTotalEvents;
    if (engine::Scene* scene = runner_.runningScene())
        for (const auto& child : scene->getChildren()) ++scenes_[child->className()];
    if (sample_ && sampleEvery_ > 0 && gTotalEvents % sampleEvery_ == 0) {
        engine::Scene* scene = runner_.runningScene();
        sample_({gTotalEvents, countNodes(scene),
                 engine::TextureCache::instance().count(), residentKb()});
    }
    // The dump is every test's window into the game: it must build in every state.
    if (played_ % 997 == 0) (void)runner_.dump().dump();
}

// One gesture or key per step, weighted toward what is on screen.
void Session::step() {
    targets_ = findTargets(runner_.runningScene(), kWindow);
    if (holds_ && chance(0.05)) {
        holdSomething();
        return;
    }
    int roll = between(0, 999);
    if (roll < 380) tapSomething();
    else if (roll < 600) dragSomething();
    else if (roll < 700) manyFingers();
    else if (roll < 730) dragThroughBackground();
    else if (roll < 780) run("back");
    else if (roll < 800) { run("pause"); if (chance(0.3)) waitAWhile(); run("resume"); }
    else if (roll < 820) callNative();
    else if (roll < 830) storeSetting();
    else if (roll < 832) failJava();
    else waitAWhile();
}

// Buttons one by one, other nodes by group (a group, then one of its members), each weighted
// by how seldom it has been touched in this scene: what was never tried comes first, so the
// session goes on into the scenes behind the buttons instead of circling the first screen.
const Target* Session::pickTarget() {
    if (targets_.empty()) return nullptr;
    std::string scene;
    if (engine::Scene* running = runner_.runningScene())
        for (const auto& child : running->getChildren()) scene += child->className();
    std::vector<std::string> keys;
    std::vector<double> weights;
    for (const auto& t : targets_) {
        const std::string& key = t.button ? t.name : t.group;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        weights.push_back((t.button ? 2.0 : 1.0) / (1.0 + double(touched_[scene + "/" + key])));
    }
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    const std::string& key = keys[pick(random_)];
    ++touched_[scene + "/" + key];
    std::vector<const Target*> members;
    for (const auto& t : targets_)
        if ((t.button ? t.name : t.group) == key) members.push_back(&t);
    return members[size_t(between(0, int(members.size()) - 1))];
}

engine::Vec2 Session::pointOn(const Target& t) {
    std::uniform_real_distribution<float> u(0, 1);
    return {t.box.minX() + u(random_) * t.box.size.width, t.box.minY() + u(random_) * t.box.size.height};
}

engine::Vec2 Session::anywhere() {
    // A little past the edges too: fingers slide off screens.
    std::uniform_real_distribution<float> x(-20, kWindow.width + 20), y(-20, kWindow.height + 20);
    return {x(random_), y(random_)};
}

engine::Vec2 Session::somewhere() {
    const Target* t = chance(0.85) ? pickTarget() : nullptr;
    return t ? pointOn(*t) : anywhere();
}

void Session::tapSomething() {
    engine::Vec2 p = somewhere();
    if (chance(0.8)) {
        run(words("tap", point(p)));
    } else {
        // A tap held for a moment, or lifted on the next frame.
        run(words("down", point(p)));
        if (chance(0.5)) run(words("frames", std::to_string(between(1, 40))));
        run(words(chance(0.9) ? "up" : "cancel", point(p)));
    }
    if (chance(0.5)) run(words("frames", std::to_string(between(1, 20))));
}

void Session::dragSomething() {
    engine::Vec2 from = somewhere();
    engine::Vec2 to = chance(0.5) ? somewhere() : from + engine::Vec2(float(between(-300, 300)), float(between(-300, 300)));
    int steps = between(1, 25);
    run(words("down", point(from)));
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        engine::Vec2 p = from + (to - from) * t;
        p = p + engine::Vec2(float(between(-6, 6)), float(between(-6, 6)));  // a shaky finger
        run(words("move", point(p)));
        if (chance(0.01)) run("back");  // the back key mid-drag
    }
    run(words(chance(0.92) ? "up" : "cancel", point(to)));
}

// Two to five fingers: down one after another or together, moving, lifted in any order.
void Session::manyFingers() {
    int n = between(2, 5);
    struct Finger { int id; engine::Vec2 at; };
    std::vector<Finger> fingers;
    for (int i = 0; i < n; ++i) fingers.push_back({between(0, 9) * 10 + i, somewhere()});
    auto list = [](const std::vector<Finger>& fs) {
        std::string s;
        for (const auto& f : fs) s = words(s, std::to_string(f.id), point(f.at));
        return s;
    };
    if (chance(0.5)) {
        run(words("touch began", list(fingers)));
    } else {
        for (const auto& f : fingers) run(words("touch began", list({f})));
    }
    int moves = between(0, 15);
    for (int m = 0; m < moves; ++m) {
        for (auto& f : fingers) f.at = f.at + engine::Vec2(float(between(-30, 30)), float(between(-30, 30)));
        if (chance(0.7)) {
            run(words("touch moved", list(fingers)));
        } else {
            run(words("touch moved", list({fingers[size_t(between(0, n - 1))]})));
        }
    }
    std::shuffle(fingers.begin(), fingers.end(), random_);
    while (!fingers.empty()) {
        size_t k = size_t(between(1, int(fingers.size())));
        std::vector<Finger> lifted(fingers.begin(), fingers.begin() + long(k));
        fingers.erase(fingers.begin(), fingers.begin() + long(k));
        run(words(chance(0.9) ? "touch ended" : "touch cancelled", list(lifted)));
    }
}

// The app sent to the background in the middle of a drag, the finger still down when it comes
// back.
void Session::dragThroughBackground() {
    engine::Vec2 p = somewhere();
    run(words("down", point(p)));
    for (int i = between(0, 5); i > 0; --i) run(words("move", point(p = p + engine::Vec2(float(between(-40, 40)), float(between(-40, 40))))));
    run("pause");
    if (chance(0.5)) run(words("frames", std::to_string(between(1, 60))));
    if (chance(0.3)) run(words("move", point(p)));
    run("resume");
    for (int i = between(0, 5); i > 0; --i) run(words("move", point(p = p + engine::Vec2(float(between(-40, 40)), float(between(-40, 40))))));
    run(words(chance(0.8) ? "up" : "cancel", point(p)));
}

std::string Session::randomText() {
    static const char* const kTypical[] = {"90", "100", "0", "-1", "1", "2147483647", "-2147483648",
                                           "99999999999", " 42", "abc", "", "12abc", "+7", "\xc3\xa9\xff"};
    // Mostly what the Java side sends (a view scale of about 90), so a session is not spent
    // in a scene squashed to nothing; sometimes anything at all.
    if (chance(0.85)) return std::to_string(between(80, 101));
    if (chance(0.5)) return kTypical[between(0, int(std::size(kTypical)) - 1)];
    std::string s;
    for (int i = between(0, 24); i > 0; --i) {
        char c = char(between(1, 255));
        if (c == '\n' || c == '\r') c = ' ';  // one script line
        s += c;
    }
    return s;
}

void Session::callNative() {
    std::vector<std::string> names = engine::nativeCallbackNames();
    if (names.empty()) return;
    std::string name = names[size_t(between(0, int(names.size()) - 1))];
    std::string arg = chance(0.95) ? randomText() : "";
    // The runner takes the rest of the line as the argument, trimmed.
    while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();
    run(arg.empty() ? words("native", name) : words("native", name, arg));
}

// The Java side stores one of the settings the game uses, of any type.
void Session::storeSetting() {
    const auto& values = engine::UserDefault::instance().values();
    std::vector<std::string> keys;
    for (const auto& [key, value] : values)
        if (key.find_first_of(" \t") == std::string::npos) keys.push_back(key);
    if (keys.empty()) return;
    std::string key = keys[size_t(between(0, int(keys.size()) - 1))];
    switch (between(0, 3)) {
    case 0: run(words("setting", key, "bool", chance(0.5) ? "true" : "false")); break;
    case 1: run(words("setting", key, "int", std::to_string(between(-1000, 1000)))); break;
    case 2: run(words("setting", key, "float", number(float(between(-2000, 2000)) / 100.0f))); break;
    default: run(words("setting", key, "string", chance(0.5) ? "x" : "1.5")); break;
    }
}

// From now on one of the Java methods the game has called is missing.
void Session::failJava() {
    auto* bridge = dynamic_cast<engine::RecordingJavaBridge*>(&engine::JavaBridge::instance());
    if (!bridge || bridge->calls().empty()) return;
    const auto& calls = bridge->calls();
    run(words("javafail", calls[size_t(between(0, int(calls.size()) - 1))].method));
}

void Session::holdSomething() {
    const engine::Vec2 p = somewhere();
    run(words("down", point(p)));
    run(words("wait", number(float(between(5, 30)) / 10.0f)));
    run(words("up", point(p)));
}

void Session::waitAWhile() {
    if (chance(0.6)) run(words("frames", std::to_string(between(1, 30))));
    else run(words("wait", number(float(between(1, 30)) / 10.0f)));
}

}  // namespace monkey
