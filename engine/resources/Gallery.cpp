#include "engine/resources/Gallery.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Enough for a child who keeps pressing the button within one second.
constexpr int kMaxPicturesPerSecond = 1000;
// A keep writes and flushes its temporary within seconds, even to a slow memory stick.
constexpr std::chrono::seconds kLeftoverAge = std::chrono::minutes(10);

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

Gallery& Gallery::instance() {
    static Gallery gallery;
    return gallery;
}

void Gallery::setLocation(std::string dir, std::string namePrefix) {
    dir_ = withTrailingSlash(std::move(dir));
    prefix_ = std::move(namePrefix);
    // A picture whose write was cut off left its temporary here. Only our own are touched (the
    // folder is the player's), and only those older than any running keep could be: another
    // copy of the game may be keeping a picture in the same folder right now.
    if (!dir_.empty()) FileUtils::removeLeftoverTemporaries(dir_, prefix_, kLeftoverAge);
}

std::string Gallery::nameFor(std::time_t when, int nth) const {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = prefix_;
    name.append("_").append(stamp);
    if (nth > 1) name.append("_").append(std::to_string(nth));
    return name.append(".png");
}

std::string Gallery::keep(const std::vector<uint8_t>& bytes, std::string* error) {
    std::string target = place(bytes, error);
    if (!target.empty()) log("Gallery", "kept \"%s\"", target.c_str());
    return target;
}

void Gallery::keep(const std::vector<uint8_t>& bytes, Done done) {
    std::string why;
    std::string target = place(bytes, &why);
    if (target.empty()) {
        done("", why);
        return;
    }
    if (!commit_) {
        log("Gallery", "kept \"%s\"", target.c_str());
        done(target, "");
        return;
    }
    commit_(target, [target, done = std::move(done)](const std::string& refused) {
        if (refused.empty()) {
            log("Gallery", "kept \"%s\"", target.c_str());
            done(target, "");
            return;
        }
        ::unlink(target.c_str());
        FileUtils::instance().tellWritten(target);
        log("Gallery", "cannot keep the picture: %s", refused.c_str());
        done("", refused);
    });
}

// Writes the picture under its new name; the name, or "" after a log line (and `error` set).
std::string Gallery::place(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        warn("Gallery", "cannot keep the picture: %s", why.c_str());
        if (error) *error = why;
        return std::string();
    };
    if (dir_.empty()) return fail("there is no pictures folder (no home directory)");
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return fail("cannot create \"" + dir_ + "\": " + ec.message());

    std::string why;
    std::string temp = FileUtils::instance().writeTemporaryFile(dir_, prefix_, bytes.data(), bytes.size(), &why);
    if (temp.empty()) return fail(why);

    const std::time_t now = clock_ ? clock_() : std::time(nullptr);
    for (int nth = 1; nth <= kMaxPicturesPerSecond; ++nth) {
        std::string target = dir_ + nameFor(now, nth);
        int result = FileUtils::moveWithoutReplacing(temp, target);
        if (result == EEXIST) continue;
        if (result != 0) {
            why = "cannot put the picture in place as \"" + target + "\": " + std::strerror(result);
            break;
        }
        FileUtils::syncDirectory(dir_);
        FileUtils::instance().tellWritten(target);
        return target;
    }
    ::unlink(temp.c_str());
    return fail(why.empty() ? "every name of this second is taken in \"" + dir_ + "\"" : why);
}

namespace {

std::optional<std::vector<uint8_t>> readToKeep(const std::string& path, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        std::string why = "cannot read \"" + path + "\"";
        warn("Gallery", "cannot keep the picture: %s", why.c_str());
        if (error) *error = why;
    }
    return bytes;
}

}  // namespace

std::string Gallery::keepCopyOf(const std::string& path, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = readToKeep(path, error);
    return bytes ? keep(*bytes, error) : "";
}

void Gallery::keepCopyOf(const std::string& path, Done done) {
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = readToKeep(path, &why);
    if (!bytes) {
        done("", why);
        return;
    }
    keep(*bytes, std::move(done));
}

}  // namespace engine
