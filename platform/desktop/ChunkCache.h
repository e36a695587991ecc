#pragma once
// The decoded effects the mixer plays, kept by file name within a byte bound: when a new one
// takes the cache past it, the least recently used ones that no channel is playing are freed
// until it fits again (a playing one stays, even over the bound). A file that could not be
// decoded is remembered as null, costs nothing and is never evicted, so it is logged once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>

struct Mix_Chunk;

namespace desktop {

// Decoded sound kept at most (playing ones aside): about 24 s of 44.1 kHz stereo.
inline constexpr size_t kChunkCacheBytes = size_t(4) << 20;

class ChunkCache {
public:
    using Playing = std::function<bool(const Mix_Chunk*)>;
    // `playing` tells whether a channel is playing a chunk.
    ChunkCache(size_t byteBound, Playing playing) : bound_(byteBound), playing_(std::move(playing)) {}
    ~ChunkCache() { clear(); }
    ChunkCache(const ChunkCache&) = delete;
    ChunkCache& operator=(const ChunkCache&) = delete;

    // The chunk kept for `file` (null: it could not be decoded), now the most recently used;
    // nothing if it is not kept.
    std::optional<Mix_Chunk*> find(const std::string& file);
    // Keeps `chunk` (null for a failure) for `file`, then frees what the bound asks.
    void add(const std::string& file, Mix_Chunk* chunk);
    void clear();

    size_t bytes() const { return bytes_; }
    bool holds(const std::string& file) const { return entries_.count(file) != 0; }

private:
    struct Entry {
        Mix_Chunk* chunk;
        size_t bytes;
        std::list<std::string>::iterator use;
    };
    void evict(const std::string& spare);

    size_t bound_;
    Playing playing_;
    size_t bytes_ = 0;
    std::map<std::string, Entry> entries_;
    std::list<std::string> uses_;  // least recently used first
};

}  // namespace desktop
