#pragma once
// Sound through the browser's Web Audio, on top of the record (which stays exactly what the
// headless backend would keep). The browser decodes the files by their content; one that it
// cannot decode is a logged error and plays as silence. Browsers start sound only after the
// player's first tap: what plays before that is heard from then on.
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace web {

class WebAudioEngine : public engine::RecordingAudioEngine {
public:
    WebAudioEngine();
    ~WebAudioEngine() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;

    // The gain (0..1) for a volume as the game gives it.
    static float gainOf(float v);

private:
    // Hands the file's bytes to the page once; false when the file cannot be read.
    bool provide(const std::string& file);
    std::set<std::string> provided_;
    std::set<std::string> unreadable_;
};

}  // namespace web
