/*
 * Keeps finished pictures as PNG files named by the second they were kept, lists and loads them
 * again, and looks after a folder of small copies. A kept picture goes to a temporary file, then
 * to the first free name, then through the platform's commit step if the callback form is used and
 * one is set, and last to its thumbnail. Looking back starts from a name: it must have the shape
 * nameFor gives and belong to a regular file before it is read, offered or thrown away. The folder
 * and prefix must be set first, since an empty folder makes keeping fail and the list come back
 * empty.
 */
#include "engine/resources/Gallery.h"

#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageShrink.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Enough for a child who keeps pressing the button within one second.
constexpr int kMaxPicturesPerSecond = 1000;

// An empty name stays empty instead of becoming "/", the root folder; the methods below test for
// empty to mean that no folder is set.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

Gallery& Gallery::instance() {
    static Gallery gallery;
    return gallery;
}

// Changing the prefix also changes which files count as pictures: those kept under another prefix
// stay in the folder but are no longer listed.
void Gallery::setLocation(std::string dir, std::string namePrefix) {
    dir_ = withTrailingSlash(std::move(dir));
    prefix_ = std::move(namePrefix);
    // A picture whose write was cut off left its temporary here. Only our own are touched (the
    // folder is the player's), and only those older than any running keep could be: another
    // copy of the game may be keeping a picture in the same folder right now.
    if (!dir_.empty()) FileUtils::removeLeftoverTemporaries(dir_, prefix_, FileUtils::kLeftoverAge);
}

// With prefix "P", the first picture of a second is "P_<stamp>.png" and the third
// "P_<stamp>_3.png". isPictureName and the sort in pictureNames read this shape back, so the three
// must change together. The stamp is local time, so it can repeat when the clocks go back; place()
// then moves on to the next free number.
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

namespace {

// Without a slash, npos + 1 wraps round to 0 and the whole string is returned.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// Finishes before it returns and does not go through commit_, unlike the form with a callback.
std::string Gallery::keep(const std::vector<uint8_t>& bytes, std::string* error) {
    std::string target = place(bytes, error);
    if (!target.empty()) settle(target, bytes);
    return target;
}

// The outcome goes to `done`: the path and "" when kept, or "" and the reason. Without a commit
// step, or when placing fails, `done` runs before this returns.
void Gallery::keep(const std::vector<uint8_t>& bytes, Done done) {
    std::string why;
    std::string target = place(bytes, &why);
    if (target.empty()) {
        done("", why);
        return;
    }
    if (!commit_) {
        settle(target, bytes);
        done(target, "");
        return;
    }
    // The picture already has its final name while the commit is pending, so a listing can show
    // it. The bytes are copied into the callback because the caller's vector may be gone by the
    // time it runs.
    commit_(target, [this, target, bytes, done = std::move(done)](const std::string& refused) {
        if (refused.empty()) {
            settle(target, bytes);
            done(target, "");
            return;
        }
        ::unlink(target.c_str());
        // The listener heard of this path when place() put the file there, so it hears of it again
        // now that the file is removed.
        FileUtils::instance().tellWritten(target);
        log("Gallery", "cannot keep the picture: %s", refused.c_str());
        done("", refused);
    });
}

// The picture counts as kept whatever happens here: bytes that do not decode just get no
// thumbnail, and a thumbnail that cannot be written is only warned about.
void Gallery::settle(const std::string& target, const std::vector<uint8_t>& bytes) {
    log("Gallery", "kept \"%s\"", target.c_str());
    if (std::optional<Image> picture = decodeImage(bytes)) writeThumbnail(baseName(target), *picture);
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
    // Written in the pictures folder itself, because a hard link cannot cross file systems. The
    // stem is the prefix, which is what setLocation looks for when it clears leftovers.
    std::string temp = FileUtils::instance().writeTemporaryFile(dir_, prefix_, bytes.data(), bytes.size(), &why);
    if (temp.empty()) return fail(why);

    // Read once, so that every try below shares one stamp and only the number changes.
    const std::time_t now = clock_ ? clock_() : std::time(nullptr);
    for (int nth = 1; nth <= kMaxPicturesPerSecond; ++nth) {
        std::string target = dir_ + nameFor(now, nth);
        // The move itself finds out whether the name is free. Looking first and moving later would
        // let another copy of the game take the name in between.
        int result = FileUtils::moveWithoutReplacing(temp, target);
        if (result == EEXIST) continue;
        // An error other than a taken name ends the search, and `why` is set. If it is still empty
        // after the loop, all the numbers were used up.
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

// Reads through FileUtils, so `path` may also be an asset name on the search path, and a file
// above kMostBytesRead is refused.
std::optional<std::vector<uint8_t>> readToKeep(const std::string& path, std::string* error) {
    std::string unread;
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(path, &unread);
    if (!bytes) {
        std::string why = "cannot read \"" + path + "\": " + unread;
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

// ---- Looking back at what was kept ----

namespace {

bool digitsAt(const std::string& s, size_t at, size_t count) {
    if (at + count > s.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// "YYYY-MM-DD_HH-MM-SS" at `at`.
bool stampAt(const std::string& s, size_t at) {
    // Each 'd' stands for a digit and the other characters for themselves. sizeof counts the
    // closing zero, hence the - 1. Only the shape is checked, so a month of 99 passes.
    static const char kShape[] = "dddd-dd-dd_dd-dd-dd";
    if (at + sizeof kShape - 1 > s.size()) return false;
    for (size_t i = 0; i + 1 < sizeof kShape; ++i) {
        const char c = s[at + i];
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != kShape[i]) return false;
    }
    return true;
}

// The length of kShape and of the stamp nameFor writes; the three have to agree.
constexpr size_t kStampLength = 19;

// The "_N" of a picture's name (1 without one), for newest-first order within a second.
int nthOf(const std::string& name, size_t stampEnd) {
    // Meant for names that passed isPictureName: those have at least ".png" after the stamp, so
    // this index is inside the string.
    if (name[stampEnd] != '_') return 1;
    return std::atoi(name.c_str() + stampEnd + 1);
}

}  // namespace

// Accepts just what nameFor can produce for the current prefix. After the stamp, ".png", "_2.png"
// and "_1000.png" pass, while "_1.png", "_02.png" and "_1001.png" do not. After the prefix the
// shape has no room for a slash, so a name that passes cannot lead to another folder from there.
bool Gallery::isPictureName(const std::string& name) const {
    if (name.compare(0, prefix_.size(), prefix_) != 0) return false;
    size_t at = prefix_.size();
    if (at >= name.size() || name[at] != '_' || !stampAt(name, at + 1)) return false;
    at += 1 + kStampLength;
    if (name.compare(at, std::string::npos, ".png") == 0) return true;
    // "_N" with N from 2 to the most pictures of one second, no leading zero.
    if (name[at] != '_' || at + 1 >= name.size() || name[at + 1] == '0') return false;
    size_t digits = 0;
    while (digitsAt(name, at + 1 + digits, 1)) ++digits;
    // Four digits are enough for kMaxPicturesPerSecond, and the limit keeps atoi from overflowing
    // on a long run of digits.
    if (digits == 0 || digits > 4 || name.compare(at + 1 + digits, std::string::npos, ".png") != 0) return false;
    const int nth = std::atoi(name.c_str() + at + 1);
    return nth >= 2 && nth <= kMaxPicturesPerSecond;
}

// lstat looks at the entry itself, so a link is refused even when it points to a regular file.
bool Gallery::isListedFile(const std::string& name) const {
    if (dir_.empty() || !isPictureName(name)) return false;
    struct stat st {};
    return ::lstat((dir_ + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Newest first. When reading the folder fails partway, the names found so far are still returned
// and `error` is set, so a caller has to look at `error` to tell a short list from a full one.
std::vector<std::string> Gallery::pictureNames(std::string* error) const {
    std::vector<std::string> names;
    if (error) error->clear();
    if (dir_.empty()) return names;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        // The entry's own type: a link named like a picture is not one of ours.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        std::string name = it->path().filename().string();
        if (isPictureName(name)) names.push_back(std::move(name));
    }
    // No folder yet is no picture yet; a folder that cannot be read is not an empty one.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        const std::string why = "cannot list \"" + dir_ + "\": " + ec.message();
        warn("Gallery", "%s", why.c_str());
        if (error) *error = why;
    }
    const size_t stampAtName = prefix_.size() + 1;
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        // The fields of a stamp have fixed widths and run from year to second, so comparing them
        // as text orders them by time.
        const int byStamp = a.compare(stampAtName, kStampLength, b, stampAtName, kStampLength);
        if (byStamp != 0) return byStamp > 0;
        // Compared as numbers, since as text "10" would sort before "9". Within one second the
        // order is _10, _9, _2, then the name without a number.
        return nthOf(a, stampAtName + kStampLength) > nthOf(b, stampAtName + kStampLength);
    });
    return names;
}

void Gallery::setThumbnailDirectory(std::string dir) {
    thumbDir_ = withTrailingSlash(std::move(dir));
    // A thumbnail whose write was cut off left its temporary; as for the pictures, only one
    // too old to belong to another copy of the game that is running now.
    std::error_code ec;
    if (thumbDir_.empty()) return;
    // Both scales are cleared, not just the one in use, since an earlier run may have written at
    // the other.
    for (int scale : {1, 2})
        if (fs::is_directory(thumbnailFolder(scale), ec))
            FileUtils::removeLeftoverTemporaries(thumbnailFolder(scale), "", FileUtils::kLeftoverAge);
}

// Returns the small image even when it cannot be stored, so a caller can show it with no thumbnail
// folder or a full disk; it is then made again the next time.
Image Gallery::writeThumbnail(const std::string& name, const Image& picture) {
    Image small = shrinkToFit(picture, kThumbnailWidth * thumbScale_, kThumbnailHeight * thumbScale_);
    if (thumbDir_.empty() || small.rgba.empty()) return small;
    // Only the folder itself (and its scale's) is made: the data directory above it is the platform's.
    std::error_code ec;
    fs::create_directory(thumbDir_, ec);
    if (thumbScale_ != 1) fs::create_directory(thumbnailFolder(thumbScale_), ec);
    std::string why;
    std::optional<std::vector<uint8_t>> png = encodePng(small.width, small.height, small.rgba.data(), true, &why);
    // `why` comes from whichever step failed. The write is not reached without a PNG, so `png` is
    // not dereferenced when empty.
    if (!png || !FileUtils::instance().writeFileAtomically(thumbnailPath(name), png->data(), png->size(), &why))
        warn("Gallery", "cannot write the thumbnail of \"%s\": %s", name.c_str(), why.c_str());
    return small;
}

std::optional<Image> Gallery::loadPicture(const std::string& name, std::string* error) const {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        log("Gallery", "skipped \"%s\": %s", name.c_str(), why.c_str());
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked before any reading, so a name from elsewhere cannot make this open a file that is
    // not in the list.
    if (!isListedFile(name)) return fail("not a picture of the gallery");
    std::string unread;
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(dir_ + name, &unread);
    if (!bytes) return fail("cannot read the file: " + unread);
    if (bytes->empty()) return fail("the file is empty");
    std::string why;
    std::optional<Image> picture = decodeImage(*bytes, &why);
    if (!picture) return fail(why);
    return picture;
}

// A thumbnail older than its picture does not count, so a picture replaced under the same name
// gets a new one. Equal times count as current, because file times can be coarse. If either file
// is missing, its error code makes this false.
bool Gallery::hasThumbnail(const std::string& name) const {
    if (thumbDir_.empty() || !isPictureName(name)) return false;
    std::error_code ec, pec;
    const auto thumbTime = fs::last_write_time(thumbnailPath(name), ec);
    const auto pictureTime = fs::last_write_time(dir_ + name, pec);
    return !ec && !pec && thumbTime >= pictureTime;
}

std::optional<Image> Gallery::thumbnail(const std::string& name, std::string* error) {
    if (isListedFile(name) && hasThumbnail(name)) {
        // readFile replaces this text only when it fails, so it is what the log shows when the
        // bytes were read but did not decode.
        std::string unread = "not a picture";
        if (std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(thumbnailPath(name), &unread))
            if (std::optional<Image> thumb = decodeImage(*bytes)) return thumb;
        log("Gallery", "the thumbnail of \"%s\" cannot be read (%s); making it again", name.c_str(), unread.c_str());
    }
    // Reached with no usable thumbnail, and also for a name that is not listed, which loadPicture
    // refuses with the reason in `error`.
    std::optional<Image> picture = loadPicture(name, error);
    if (!picture) return std::nullopt;
    return writeThumbnail(name, *picture);
}

// `names` has to be the whole list: a thumbnail whose picture is not in it is removed, so an empty
// list clears both scales. Files that are not named like a picture, temporaries included, are left
// alone.
void Gallery::dropStaleThumbnails(const std::vector<std::string>& names) {
    if (thumbDir_.empty()) return;
    const std::set<std::string> listed(names.begin(), names.end());
    // Collected first and removed after the walk, since whether a directory iterator still sees
    // entries deleted under it is unspecified.
    std::vector<std::string> stale;
    for (int scale : {1, 2}) {
        std::error_code ec;
        for (fs::directory_iterator it(thumbnailFolder(scale), ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (isPictureName(name) && !listed.count(name)) stale.push_back(thumbnailFolder(scale) + name);
        }
    }
    for (const std::string& path : stale) {
        ::unlink(path.c_str());
        FileUtils::instance().tellWritten(path);
    }
}

// The picture itself is not deleted here: discard_ is handed its path and answers with "" or the
// reason it refused. `done` gets the old path on success, and "" with the reason otherwise.
void Gallery::discard(const std::string& name, Done done) {
    if (!isListedFile(name)) {
        // A listed name whose file went away or was put in place by something else since.
        struct stat st {};
        const std::string why = !isPictureName(name) || dir_.empty() ? "not a picture of the gallery"
                                : ::lstat((dir_ + name).c_str(), &st) != 0 ? "it is no longer in the folder"
                                                                           : "it is no longer a picture file";
        log("Gallery", "cannot throw \"%s\" away: %s", name.c_str(), why.c_str());
        done("", why);
        return;
    }
    if (!discard_) {
        log("Gallery", "not thrown away: this platform has no trash");
        done("", "no trash");
        return;
    }
    const std::string path = dir_ + name;
    // The thumbnails of both scales go with it.
    std::vector<std::string> thumbs;
    if (!thumbDir_.empty())
        for (int scale : {1, 2}) thumbs.push_back(thumbnailFolder(scale) + name);
    // Holds copies of the paths and does not use the gallery, so a folder changed while the answer
    // is pending does not alter which thumbnails go. They are removed only after the picture has
    // gone; a refusal leaves them in place.
    discard_(path, [name, path, thumbs, done = std::move(done)](const std::string& refused) {
        if (!refused.empty()) {
            log("Gallery", "cannot throw \"%s\" away: %s", name.c_str(), refused.c_str());
            done("", refused);
            return;
        }
        for (const std::string& thumb : thumbs)
            if (::unlink(thumb.c_str()) == 0) FileUtils::instance().tellWritten(thumb);
        log("Gallery", "thrown away \"%s\"", name.c_str());
        done(path, "");
    });
}

// True means the picture was handed to the platform, not that anything came of it. False means
// there is nothing to offer with, or the name is not a listed picture.
bool Gallery::offer(const std::string& name) {
    if (!offer_ || !isListedFile(name)) return false;
    offer_(dir_ + name);
    return true;
}

}  // namespace engine
