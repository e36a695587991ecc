/*
 * Builds one JSON object from the running scene, the app's globals and the engine's shared
 * records: audio, Java calls, log, settings, message boxes and timers. dumpState() gathers the
 * parts and calls dumpNode(), which goes down the scene tree by calling itself. A missing scene or
 * music is written as null and an empty list as [], so those keys are there in every dump. The
 * "Dropped" counts are the exception: they appear only when the record they belong to is bounded.
 */
#include "platform/common/StateDump.h"

#include <cmath>

#include "engine/scene/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MessageBox.h"
#include "engine/runtime/StateWriter.h"
#include "engine/resources/UserDefault.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Blend.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;

namespace platform {

namespace {

// JSON has no NaN or infinity, so such a value is written as null.
json num(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}
json pair(double a, double b) { return json::array({num(a), num(b)}); }

json javaArg(const engine::JavaArg& a) {
    // The visitor turns whichever type the variant holds into its own JSON type, so a string stays
    // a string and a number a number.
    return std::visit([](const auto& v) { return json(v); }, a);
}

json settingValue(const engine::SettingValue& v) {
    return std::visit([](const auto& x) { return json(x); }, v);
}

// The scene's game layer: its first child that is a layer.
const engine::Layer* gameLayer(const engine::Scene* scene) {
    if (!scene) return nullptr;
    // Only direct children are looked at, in the order the scene keeps them; a layer deeper down
    // is not found.
    for (const auto& c : scene->getChildren())
        if (auto* l = dynamic_cast<const engine::Layer*>(c.get())) return l;
    return nullptr;
}

}  // namespace

json dumpNode(const engine::Node& n) {
    json j;
    j["class"] = n.className();
    j["name"] = n.getName();
    std::string image = n.imageName();
    // No image is null rather than "".
    j["image"] = image.empty() ? json(nullptr) : json(image);
    j["tag"] = n.getTag();
    j["z"] = n.getZOrder();
    j["position"] = pair(n.getPositionX(), n.getPositionY());
    j["anchor"] = pair(n.getAnchorPoint().x, n.getAnchorPoint().y);
    j["scale"] = pair(n.getScaleX(), n.getScaleY());
    j["rotation"] = num(n.getRotation());
    j["visible"] = n.isVisible();
    j["opacity"] = n.getOpacity();
    j["color"] = {n.getColor().r, n.getColor().g, n.getColor().b};
    auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
    // A node that is not a sprite gives [false, false], so the key is there for every node.
    j["flip"] = {sprite && sprite->isFlipX(), sprite && sprite->isFlipY()};
    j["size"] = pair(n.getContentSize().width, n.getContentSize().height);
    engine::Rect box = n.boundingBox();
    j["box"] = {num(box.origin.x), num(box.origin.y), num(box.size.width), num(box.size.height)};
    // A default json is null; starting from json::array() makes a node without actions give [].
    json actions = json::array();
    // The cast is there because the lookup takes a non-const pointer; nothing is changed through
    // it here.
    for (engine::Action* a : engine::Director::instance().actionManager().actionsOfTarget(const_cast<engine::Node*>(&n)))
        actions.push_back(a->describe());
    j["actions"] = std::move(actions);
    if (auto* menu = dynamic_cast<const engine::Menu*>(&n)) j["enabled"] = menu->isEnabled();
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&n)) j["enabled"] = item->isEnabled();
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&n)) {
        j["emitting"] = particles->isActive();
        j["particles"] = particles->getParticleCount();
    }
    if (sprite) {
        j["blend"] = {engine::blendFactorName(sprite->getBlendFunc().src),
                      engine::blendFactorName(sprite->getBlendFunc().dst)};
    }
    json children = json::array();
    for (const auto& c : n.getChildren()) children.push_back(dumpNode(*c));
    j["children"] = std::move(children);
    return j;
}

// The name the dump gives the running scene; null with no scene.
static json sceneName(const engine::Scene* scene) {
    const engine::Layer* layer = gameLayer(scene);
    // Asked before the layer, since a transition that has a layer among its children must still be
    // called "transition".
    if (scene && scene->isTransition()) return "transition";
    if (layer) return layer->className();
    return scene ? json(scene->className()) : json(nullptr);
}

std::string runningSceneName() {
    const json name = sceneName(engine::Director::instance().getRunningScene());
    // With no scene the name is null, on which get<std::string>() would throw, so it becomes ""
    // here.
    return name.is_string() ? name.get<std::string>() : "";
}

json dumpState(const engine::Application* app) {
    engine::Director& d = engine::Director::instance();
    // nlohmann's json sorts an object's keys by name, so the order of the assignments below does
    // not show in the output.
    json j;
    engine::Scene* scene = d.getRunningScene();
    const engine::Layer* layer = gameLayer(scene);
    j["scene"] = sceneName(scene);
    j["frame"] = d.frames();
    j["time"] = d.time();
    j["root"] = scene ? dumpNode(*scene) : json(nullptr);

    engine::StateWriter state;
    // While a transition runs no layer is asked for its state, and "state" is what an untouched
    // writer gives.
    if (layer && !(scene && scene->isTransition())) layer->describeState(state);
    // The writer hands back text. Parsing it nests the state as JSON instead of one quoted string,
    // and throws if the text is malformed.
    j["state"] = json::parse(state.json());

    engine::StateWriter globals;
    // Without an app "globals" is still written, from a writer nothing was added to.
    if (app) app->describeGlobals(globals);
    j["globals"] = json::parse(globals.json());

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    json a;
    if (const engine::MusicRecord* m = audio.music())
        a["music"] = {{"file", m->file}, {"loop", m->loop}, {"playing", m->playing}};
    else
        a["music"] = nullptr;
    a["musicVolume"] = num(audio.getBackgroundMusicVolume());
    a["effectsVolume"] = num(audio.getEffectsVolume());
    json effects = json::array();
    for (const auto& e : audio.effects())
        effects.push_back({{"id", e.id}, {"file", e.file}, {"loop", e.loop}, {"stopped", e.stopped}});
    a["effects"] = std::move(effects);
    // Bounded records (a window, a page) say how many of their oldest entries they let go.
    if (audio.effectsBounded()) a["effectsDropped"] = audio.effectsDropped();
    j["audio"] = std::move(a);

    json java = json::array();
    // Only a recording bridge has calls to list. With another kind the cast gives null, "java"
    // stays [] and "javaDropped" is left out.
    auto* rec = dynamic_cast<engine::RecordingJavaBridge*>(&engine::JavaBridge::instance());
    if (rec) {
        for (const auto& c : rec->calls()) {
            json args = json::array();
            for (const auto& arg : c.args) args.push_back(javaArg(arg));
            java.push_back({{"class", c.cls}, {"method", c.method}, {"signature", c.signature}, {"args", args}});
        }
    }
    j["java"] = std::move(java);
    if (rec && rec->callsBounded()) j["javaDropped"] = rec->callsDropped();

    json log = json::array();
    for (const auto& line : engine::Log::instance().lines()) log.push_back({{"tag", line.tag}, {"text", line.text}});
    j["log"] = std::move(log);
    if (engine::Log::instance().isBounded()) j["logDropped"] = engine::Log::instance().dropped();

    // Starts as an object, so that having no settings gives {} and not null.
    json settings = json::object();
    for (const auto& [key, value] : engine::UserDefault::instance().values()) settings[key] = settingValue(value);
    j["settings"] = std::move(settings);

    json boxes = json::array();
    for (const auto& b : engine::shownMessageBoxes()) boxes.push_back({{"title", b.title}, {"text", b.text}});
    j["messageBoxes"] = std::move(boxes);

    json schedules = json::array();
    for (const auto& t : d.scheduler().timers()) {
        // The endless repeat is a marker value, not a count, so it is written as the word
        // "forever"; other timers give their number.
        json repeat = t.repeat == engine::kRepeatForever ? json("forever") : json(t.repeat);
        schedules.push_back({{"target", t.target}, {"method", t.method}, {"interval", num(t.interval)},
                             {"repeat", repeat}, {"next", num(t.next)}});
    }
    j["schedules"] = std::move(schedules);
    return j;
}

}  // namespace platform
