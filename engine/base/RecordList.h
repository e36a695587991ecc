#pragma once
// A record the dump shows (debug log lines, effects started, Java calls), oldest first.
// Headless keeps every entry: tests and bug reports read the whole story. A window or a page
// plays for hours, so it keeps only the latest entries and counts the ones it let go.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RecordList {
public:
    // Keeps at least the latest `latest` entries (0: every entry, the default). Older ones
    // go in batches, so a push costs the same however long the record is.
    void keepLatest(size_t latest) {
        latest_ = latest;
        if (latest_ && items_.size() > latest_) drop(items_.size() - latest_);
    }
    bool isBounded() const { return latest_ != 0; }
    // Entries let go since the record was cleared.
    size_t dropped() const { return dropped_; }

    void push(T item) {
        items_.push_back(std::move(item));
        if (latest_ && items_.size() >= latest_ + latest_ / 4 + 1) drop(items_.size() - latest_);
    }
    const std::vector<T>& items() const { return items_; }
    std::vector<T>& items() { return items_; }
    bool empty() const { return items_.empty(); }
    T& back() { return items_.back(); }
    void clear() {
        items_.clear();
        dropped_ = 0;
    }

private:
    void drop(size_t n) {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
        dropped_ += n;
    }

    std::vector<T> items_;
    size_t latest_ = 0;
    size_t dropped_ = 0;
};

}  // namespace engine
