#pragma once
// The player's pictures: each one kept under a new name dated by the moment it was kept, in
// one folder. An earlier picture is never replaced, and a picture is written to a temporary
// file first, so a failed write (a full disk, a folder that cannot be written) leaves no
// half picture behind.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"

namespace engine {

class Gallery {
public:
    static Gallery& instance();

    // The folder (created with the first picture kept) and the name every picture starts
    // with. An empty folder keeps nothing: keeping fails with a log line.
    void setLocation(std::string dir, std::string namePrefix);
    const std::string& directory() const { return dir_; }

    // The clock that dates the names; null is the system clock.
    using Clock = std::function<std::time_t()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The name of the nth picture (1, 2, ...) kept in the second `when`, in local time:
    // "<prefix>_2026-12-23_10-26-00.png", then "..._2.png", "..._3.png".
    std::string nameFor(std::time_t when, int nth) const;

    // Keeps `bytes` as a new picture: its full path, or "" after a log line (and `error` set).
    std::string keep(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    // Keeps a copy of the file at `path`.
    std::string keepCopyOf(const std::string& path, std::string* error = nullptr);

    // Where a written file lasts only once a storage behind it has taken it (the browser's
    // files), the platform commits each new picture there and answers, now or later: "" when
    // it was taken, else why not. A refused picture is removed again and counts as not kept.
    using Answer = std::function<void(const std::string& error)>;
    using Commit = std::function<void(const std::string& path, Answer answer)>;
    void setCommit(Commit commit) { commit_ = std::move(commit); }

    // Keeps a picture for good and then tells `done` its path, or "" and why it was not kept:
    // before the call returns, unless the commit answers later.
    using Done = std::function<void(const std::string& path, const std::string& error)>;
    void keep(const std::vector<uint8_t>& bytes, Done done);
    void keepCopyOf(const std::string& path, Done done);

    // ---- Looking back at what was kept ----

    // Whether `name` is one the gallery gives its pictures: "<prefix>_YYYY-MM-DD_HH-MM-SS.png",
    // or with "_N" (2 and up) before ".png". Nothing else in the folder is the game's.
    bool isPictureName(const std::string& name) const;
    // The regular files of the folder with the game's picture names, newest first (the name's
    // moment, then the later of one second first). Links and folders are never listed. A
    // folder that cannot be listed (other than one not made yet) is logged, and `error` says
    // why; what was listed before the failure is returned.
    std::vector<std::string> pictureNames(std::string* error = nullptr) const;

    // Small copies of the pictures, made when a picture is kept and on first need for older
    // ones, kept in a folder of the game's own data (never beside the player's pictures).
    // No folder: no thumbnails are written, and each one asked for is made in memory.
    void setThumbnailDirectory(std::string dir);
    // A thumbnail's size in points; it is made at `thumbnailScale()` pixels a point.
    static constexpr int kThumbnailWidth = 192, kThumbnailHeight = 256;
    // The pixels a point of the screen thumbnails are made for (1 or 2; the director sets it
    // with its content scale). Those of scale 1 lie in the folder itself, where builds that
    // know one scale only read them; those of scale 2 in its sub-folder "2x/".
    void setThumbnailScale(int scale) { thumbScale_ = scale >= 2 ? 2 : 1; }
    int thumbnailScale() const { return thumbScale_; }
    // The thumbnail of a listed picture: read from its file, or made again from the picture
    // (and written) when it is missing, unreadable or older than the picture. Nullopt, with a log line and
    // `error` set, when the picture itself cannot be read; the picture is left as it is.
    std::optional<Image> thumbnail(const std::string& name, std::string* error = nullptr);
    // The pixels of a listed picture (a regular file with the game's name). Nullopt, with a
    // log line and `error` set, when it is none or cannot be read; the file is left as it is.
    std::optional<Image> loadPicture(const std::string& name, std::string* error = nullptr) const;

    // Whether the picture has a thumbnail file at least as new as itself.
    bool hasThumbnail(const std::string& name) const;
    // Drops thumbnails whose picture is no longer in the folder (`names`: a whole listing).
    void dropStaleThumbnails(const std::vector<std::string>& names);

    // Where a picture goes when the player throws it away: the platform's trash. The platform
    // answers, now or later, "" when the file is gone from the folder, else why not.
    using Discard = std::function<void(const std::string& path, Answer answer)>;
    void setDiscard(Discard discard) { discard_ = std::move(discard); }
    // Throws the picture of that name away: only a listed picture is ever handed on, so no
    // path from elsewhere reaches the trash. `done` hears its old path, or "" and why not.
    void discard(const std::string& name, Done done);

    // Where the platform can hand a picture to the player (a share sheet or a download).
    using Offer = std::function<void(const std::string& path)>;
    void setOffer(Offer offer) { offer_ = std::move(offer); }
    bool canOffer() const { return bool(offer_); }
    // Offers a listed picture; false when it is not one or there is no way to offer.
    bool offer(const std::string& name);

private:
    std::string thumbnailFolder(int scale) const { return scale == 1 ? thumbDir_ : thumbDir_ + "2x/"; }
    std::string thumbnailPath(const std::string& name) const { return thumbnailFolder(thumbScale_) + name; }
    // Makes the thumbnail of the picture `name` from its decoded pixels and writes it.
    Image writeThumbnail(const std::string& name, const Image& picture);
    bool isListedFile(const std::string& name) const;
    std::string place(const std::vector<uint8_t>& bytes, std::string* error);
    // The picture at `target` is kept for good: said in the log, and its thumbnail made.
    void settle(const std::string& target, const std::vector<uint8_t>& bytes);

    std::string dir_;
    std::string prefix_ = "Picture";
    Clock clock_;
    Commit commit_;
    std::string thumbDir_;
    int thumbScale_ = 1;
    Discard discard_;
    Offer offer_;
};

}  // namespace engine
