/*
 * Fills a pictures folder with good and odd entries, and checks afterwards that no picture got
 * lost. The check takes a list made earlier by picturesIn, adds the pictures the log says were
 * kept, and compares both with what the folder and the trash hold now. The list has to be made
 * before those log lines are written, or a picture counts twice. Paths are compared as text, so
 * the folder must be spelled the same way each time.
 */
#include "platform/monkey/AlbumFixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Gallery.h"
#include "engine/resources/ImageCodec.h"

namespace fs = std::filesystem;

namespace monkey {

namespace {

// "Trimora_2020-01-01_HH-MM-SS.png", the nth second of that day: older than any kept now.
std::string nameOf(int nth) {
    // 3725 gives 01-02-05. The hours wrap at 24, so 86400 gets the same name as 0.
    char name[64];
    std::snprintf(name, sizeof name, "Trimora_2020-01-01_%02d-%02d-%02d.png", nth / 3600 % 24, nth / 60 % 60, nth % 60);
    return name;
}

void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The path a .trashinfo's Path= names, its %XX undone.
std::string unquoted(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%20" becomes a space. A '%' with fewer than two characters after it is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void fillPicturesFolder(const std::string& dir, int pictures) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Keeps the last good picture's bytes, from which the cut-short one and holiday.png are made;
    // with no pictures it stays empty.
    std::string png;
    for (int i = 0; i < pictures; ++i) {
        std::vector<uint8_t> rgba(48 * 64 * 4);
        for (size_t p = 0; p < rgba.size(); p += 4)
            rgba[p] = uint8_t(i * 37), rgba[p + 1] = uint8_t(p / 97), rgba[p + 2] = 200, rgba[p + 3] = 255;
        std::optional<std::vector<uint8_t>> bytes = engine::encodePng(48, 64, rgba.data(), true);
        if (!bytes) continue;
        png.assign(bytes->begin(), bytes->end());
        put(dir + "/" + nameOf(i), png);
    }
    // The odd entries take the seconds after the good ones, so their names do not clash: with 3
    // pictures they are 3 to 9.
    const int bad = pictures;
    put(dir + "/" + nameOf(bad), "");                                         // empty
    put(dir + "/" + nameOf(bad + 1), png.substr(0, png.size() / 2));          // cut short
    put(dir + "/" + nameOf(bad + 2), "\x89PNG\r\n\x1a\n not a picture");      // damaged
    put(dir + "/" + nameOf(bad + 3), "");                                     // huge, and sparse
    // One byte over the reading limit, set by size alone so the bytes need not be written.
    fs::resize_file(dir + "/" + nameOf(bad + 3), engine::FileUtils::kMostBytesRead + 1, ec);
    fs::create_symlink(dir + "/" + nameOf(0), dir + "/" + nameOf(bad + 4), ec);  // a link
    fs::create_directory(dir + "/" + nameOf(bad + 5), ec);                     // a folder
    ::mkfifo((dir + "/" + nameOf(bad + 6)).c_str(), 0644);                       // a pipe
    put(dir + "/holiday.png", png);                                           // not the game's name
}

std::vector<std::string> picturesIn(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so links are ruled out first.
        if (it->is_symlink(typeError) || !it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (engine::Gallery::instance().isPictureName(name)) found.push_back(it->path().string());
    }
    return found;
}

std::string missingPictures(const std::string& dir, const std::string& trashDir, const std::vector<std::string>& before) {
    std::map<std::string, int> expected;
    // A path may be used again once its picture is in the trash, so counts are kept: one in
    // `before` and one logged under the same path need two finds.
    for (const std::string& path : before) ++expected[path];
    for (const engine::LogLine& line : engine::Log::instance().lines())
        if (line.tag == "Gallery" && line.text.rfind("kept \"", 0) == 0 && line.text.back() == '"')
            ++expected[line.text.substr(6, line.text.size() - 7)];

    std::map<std::string, int> found;
    for (const std::string& path : picturesIn(dir)) ++found[path];
    std::error_code ec;
    for (fs::directory_iterator it(trashDir + "/info", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string info = it->path().filename().string();
        const std::string entry = info.substr(0, info.size() - std::string(".trashinfo").size());
        // "a.png.trashinfo" stands for "files/a.png"; a record whose file is gone does not count
        // as a find.
        if (!fs::exists(trashDir + "/files/" + entry)) continue;
        std::ifstream in(it->path());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("Path=", 0) == 0) ++found[unquoted(line.substr(5))];
    }
    std::string missing;
    for (const auto& [path, n] : expected)
        if (found[path] < n) missing += (missing.empty() ? "" : ", ") + path;
    return missing;
}

}  // namespace monkey
