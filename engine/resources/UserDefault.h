#pragma once
// Typed stored settings in one file of the data directory ("UserDefault.json").
// Every flush writes a temporary file and renames it over the old one. A file that cannot be
// read whole (empty, truncated, not JSON, entries of the wrong type) is logged and moved
// aside under a free name, never deleted or overwritten, and the game starts with what could
// be read of it.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<bool, int, float, std::string>;

// What the bytes of a stored file hold: the well-formed settings, and one line for each part
// that could not be read (none when the file is whole).
struct StoredSettings {
    std::map<std::string, SettingValue> values;
    std::vector<std::string> problems;
};

class UserDefault {
public:
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setStringForKey(const std::string& key, const std::string& v);
    void flush();

    const std::map<std::string, SettingValue>& values() const { return values_; }
    // Reads the store of the current writable path (called when the data directory is set).
    void load();
    std::string filePath() const;
    // Where flush writes: filePath(), or the file beside it while a damaged store that could
    // not be moved aside stays in place.
    std::string savePath() const { return savePath_.empty() ? filePath() : savePath_; }
    static StoredSettings parse(const std::vector<uint8_t>& bytes);

private:
    std::map<std::string, SettingValue> values_;
    std::string savePath_;  // "": filePath()
    bool saving_ = true;    // false while both the store and its stand-in are damaged
};

}  // namespace engine
