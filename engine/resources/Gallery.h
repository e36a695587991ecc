#pragma once
// The player's pictures: each one kept under a new name dated by the moment it was kept, in
// one folder. An earlier picture is never replaced, and a picture is written to a temporary
// file first, so a failed write (a full disk, a folder that cannot be written) leaves no
// half picture behind.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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

private:
    std::string place(const std::vector<uint8_t>& bytes, std::string* error);

    std::string dir_;
    std::string prefix_ = "Picture";
    Clock clock_;
    Commit commit_;
};

}  // namespace engine
