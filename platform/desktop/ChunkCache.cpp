/*
 * A map finds each chunk by file name, and a list of the same names keeps the order of use. Each
 * entry holds an iterator to its own list node, so a hit moves that node to the back without a
 * search. Map, list and byte total change together.
 */
#include "platform/desktop/ChunkCache.h"

#include <SDL_mixer.h>

namespace desktop {

std::optional<Mix_Chunk*> ChunkCache::find(const std::string& file) {
    auto it = entries_.find(file);
    if (it == entries_.end()) return std::nullopt;
    uses_.splice(uses_.end(), uses_, it->second.use);
    return it->second.chunk;
}

void ChunkCache::add(const std::string& file, Mix_Chunk* chunk) {
    if (entries_.count(file)) {
        // Kept already: the copy kept stays, the second one goes.
        if (chunk && chunk != entries_.at(file).chunk) Mix_FreeChunk(chunk);
        return;
    }
    const size_t size = chunk ? size_t(chunk->alen) : 0;
    uses_.push_back(file);
    entries_[file] = {chunk, size, std::prev(uses_.end())};
    bytes_ += size;
    // The new file is spared, as no channel plays it yet and the caller still holds its pointer.
    evict(file);
}

void ChunkCache::evict(const std::string& spare) {
    for (auto use = uses_.begin(); bytes_ > bound_ && use != uses_.end();) {
        auto it = entries_.find(*use);
        const Entry& entry = it->second;
        if (*use == spare || !entry.chunk || playing_(entry.chunk)) {
            ++use;
            continue;
        }
        Mix_FreeChunk(entry.chunk);
        // The size is read before the erase, which ends the reference.
        bytes_ -= entry.bytes;
        entries_.erase(it);
        use = uses_.erase(use);
    }
}

void ChunkCache::clear() {
    for (auto& [file, entry] : entries_)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

}  // namespace desktop
