#pragma once
// The monkey: a long random session from a seed, played on the headless runner as the runner's
// own script lines. Every line is written to the session script before it runs, so whatever
// happens (an exception, a sanitizer report, a crash) the script up to the failing line is on
// disk and replays the session headless.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/Runner.h"
#include "platform/monkey/Targets.h"

namespace monkey {

struct Sample {
    long events;       // events played by this process so far
    size_t nodes;      // nodes in the running scene
    size_t textures;   // textures in the cache
    long residentKb;   // the process's resident memory
};

class Session {
public:
    // `script` receives every line, flushed, before it runs.
    Session(headless::Runner& runner, uint64_t seed, std::ostream& script);

    // Plays random events until `events` script lines have run. Throws what the runner throws.
    void play(long events);
    long eventsPlayed() const { return played_; }
    // The game layers seen running (class names, as in the dump's "scene"), and for how many
    // events each.
    const std::map<std::string, long>& scenesSeen() const { return scenes_; }
    // Called every `every` events with a sample of the process (for bounded-growth checks).
    void onSample(long every, std::function<void(const Sample&)> callback);
    // Now and then a finger held still for up to three seconds (on the album's bin, say). Off
    // by default, so the sessions of a seed stay what they were.
    void holdNowAndThen() { holds_ = true; }

private:
    void step();
    void run(const std::string& line);
    void tapSomething();
    void dragSomething();
    void manyFingers();
    void dragThroughBackground();
    void callNative();
    void storeSetting();
    void failJava();
    void waitAWhile();
    void holdSomething();

    engine::Vec2 pointOn(const Target& t);
    engine::Vec2 anywhere();
    engine::Vec2 somewhere();  // mostly on a target, sometimes anywhere
    std::string randomText();
    const Target* pickTarget();
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    headless::Runner& runner_;
    std::mt19937_64 random_;
    std::ostream& script_;
    std::vector<Target> targets_;
    long played_ = 0;
    std::map<std::string, long> scenes_;
    std::map<std::string, long> touched_;  // "scene/target" -> times picked
    bool holds_ = false;
    long sampleEvery_ = 0;
    std::function<void(const Sample&)> sample_;
};

// The process's resident memory in kB (0 where it cannot be read).
long residentKb();
// Every event the running engine could be sent, counted by `Session`; process-wide.
long totalEvents();

}  // namespace monkey
