// The store is one JSON object, keys sorted, each value tagged with its type so that a float
// 1.0 reads back as a float and a bool as a bool:
//   { "Scale_Ratio": {"type": "float", "value": 1.0},
//     "isAdColonyAdAvailable": {"type": "bool", "value": true} }
// Types are "bool", "int", "float" and "string".
#include "engine/resources/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "UserDefault.json";

// The shortest decimal that reads back as the same float, so 0.1f is stored as 0.1 rather
// than 0.10000000149011612.
double storedFloat(float f) {
    if (!std::isfinite(f)) return f;
    // The fewest significant digits that read back as f (nine always do); correctly rounded,
    // so it is the decimal of that length nearest to f. (Not std::to_chars: the browser
    // build's library has no floating-point form of it.)
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        double d = std::strtod(text, nullptr);
        if (static_cast<float>(d) == f) return d;
    }
    return static_cast<double>(f);
}

nlohmann::json toJson(const SettingValue& v) {
    struct Visitor {
        nlohmann::json operator()(bool b) const { return {{"type", "bool"}, {"value", b}}; }
        nlohmann::json operator()(int i) const { return {{"type", "int"}, {"value", i}}; }
        nlohmann::json operator()(float f) const {
            // JSON has no NaN or infinity; such a float is stored as null and read as 0.
            if (!std::isfinite(f)) return {{"type", "float"}, {"value", nullptr}};
            return {{"type", "float"}, {"value", storedFloat(f)}};
        }
        nlohmann::json operator()(const std::string& s) const {
            return {{"type", "string"}, {"value", s}};
        }
    };
    return std::visit(Visitor{}, v);
}

// One stored entry; nullopt (with `why`) when it is not a well-formed typed value.
std::optional<SettingValue> fromJson(const nlohmann::json& entry, std::string& why) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("value")) {
        why = "not a {\"type\", \"value\"} pair";
        return std::nullopt;
    }
    const std::string type = entry["type"];
    const nlohmann::json& value = entry["value"];
    if (type == "bool" && value.is_boolean()) return SettingValue(value.get<bool>());
    if (type == "int" && value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            if (u <= uint64_t(std::numeric_limits<int>::max())) return SettingValue(int(u));
        } else {
            auto i = value.get<int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return SettingValue(int(i));
        }
        why = "integer out of range";
        return std::nullopt;
    }
    if (type == "float" && value.is_number()) {
        double d = value.get<double>();
        // The shortest decimal of the largest float lies a little above it and still rounds to
        // it: what rounds to a finite float is one.
        const double largest = std::numeric_limits<float>::max();
        if (std::fabs(d) <= largest) return SettingValue(float(d));
        if (std::fabs(d) < largest + std::ldexp(1.0, 103)) return SettingValue(float(std::copysign(largest, d)));
        why = "number out of range for a float";
        return std::nullopt;
    }
    if (type == "float" && value.is_null()) return SettingValue(0.0f);
    if (type == "string" && value.is_string()) return SettingValue(value.get<std::string>());
    why = "a value that is not of type \"" + type + "\"";
    return std::nullopt;
}

// Numbers and bools read as each other (a float read as int truncates toward zero, a
// number read as bool is "nonzero"); strings and numbers never convert, the fallback wins.
std::optional<double> asNumber(const SettingValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault settings;
    return settings;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto n = asNumber(it->second);
    if (!n || std::isnan(*n)) return fallback;
    return *n != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    auto n = asNumber(it->second);
    if (!n || std::isnan(*n)) return fallback;
    double t = std::trunc(*n);
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto f = std::get_if<float>(&it->second)) return *f;
    auto n = asNumber(it->second);
    return n ? static_cast<float>(*n) : fallback;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool v) { values_[key] = v; }
void UserDefault::setIntegerForKey(const std::string& key, int v) { values_[key] = v; }
void UserDefault::setFloatForKey(const std::string& key, float v) { values_[key] = v; }
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { values_[key] = v; }

std::string UserDefault::filePath() const {
    std::string dir = FileUtils::instance().getWritablePath();
    return dir.empty() ? "" : dir + kFileName;
}

void UserDefault::flush() {
    std::string path = savePath();
    if (path.empty()) {
        log(kTag, "cannot save the settings: no data directory is set");
        return;
    }
    if (!saving_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = toJson(value);
    // Stored strings come from outside too; bytes that are not UTF-8 are replaced, not fatal.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!FileUtils::instance().writeFileAtomically(path, text.data(), text.size(), &error))
        log(kTag, "cannot save the settings to \"%s\": %s", path.c_str(), error.c_str());
}

StoredSettings UserDefault::parse(const std::vector<uint8_t>& bytes) {
    StoredSettings out;
    if (bytes.empty()) {
        out.problems.push_back("the file is empty");
        return out;
    }
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        out.problems.push_back("not JSON, or cut short");
        return out;
    }
    if (!doc.is_object()) {
        out.problems.push_back("not a JSON object of settings");
        return out;
    }
    for (const auto& [key, entry] : doc.items()) {
        std::string why;
        if (auto v = fromJson(entry, why)) out.values[key] = std::move(*v);
        else out.problems.push_back("the setting \"" + key + "\": " + why);
    }
    return out;
}

namespace {

constexpr int kMaxAsideNames = 999;

// Moves an unreadable store to the first free name beside it: "UserDefault.json.unreadable",
// then ".unreadable-2" to ".unreadable-999". A name taken by anything (an older store kept
// aside, a directory) is skipped, never replaced. The name it was moved to, or "" with `why`.
std::string moveAside(const std::string& path, std::string& why) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::string name = path + ".unreadable";
        if (n > 1) name.append("-").append(std::to_string(n));
        int result = FileUtils::moveWithoutReplacing(path, name);
        if (result == 0) return name;
        if (result != EEXIST) {
            why = std::strerror(result);
            return "";
        }
    }
    why = "every name from \"" + path + ".unreadable\" to \"-" + std::to_string(kMaxAsideNames) + "\" is taken";
    return "";
}

// Reads a store file: its settings, and whether it could be read whole (problems logged).
StoredSettings readStore(const std::string& path) {
    std::string unread;
    auto bytes = FileUtils::instance().readFile(path, &unread);
    StoredSettings stored;
    if (bytes) stored = UserDefault::parse(*bytes);
    else stored.problems.push_back("it cannot be read: " + unread);
    for (const std::string& problem : stored.problems)
        log(kTag, "the settings file \"%s\" is damaged: %s", path.c_str(), problem.c_str());
    return stored;
}

}  // namespace

// An unreadable store is moved aside before anything can flush over it, so the player's
// settings can still be recovered by hand. When it cannot be moved, it stays where it is and
// the settings are saved beside it ("UserDefault.json.new", read back at the next start while
// the damaged file is still there) instead of over it.
void UserDefault::load() {
    values_.clear();
    savePath_.clear();
    saving_ = true;
    std::string path = filePath();
    if (path.empty() || !FileUtils::instance().isFileExist(path)) return;
    StoredSettings stored = readStore(path);
    values_ = std::move(stored.values);
    if (stored.problems.empty()) return;

    std::string why;
    std::string aside = moveAside(path, why);
    if (!aside.empty()) {
        log(kTag, "kept the damaged settings file as \"%s\"; starting with %s", aside.c_str(),
            values_.empty() ? "default settings" : "the settings that could be read");
        return;
    }
    savePath_ = path + ".new";
    log(kTag, "cannot keep the damaged settings file \"%s\" aside (%s): it stays where it is, and the "
              "settings are saved to \"%s\" instead", path.c_str(), why.c_str(), savePath_.c_str());
    if (!FileUtils::instance().isFileExist(savePath_)) return;
    StoredSettings saved = readStore(savePath_);
    for (auto& [key, value] : saved.values) values_[key] = std::move(value);
    if (!saved.problems.empty()) {
        saving_ = false;
        log(kTag, "the settings are not saved this time, so that neither damaged file is overwritten");
    }
}

}  // namespace engine
