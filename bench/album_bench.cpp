// Opening the album: with 50 and with 500 kept pictures whose thumbnails are made, the time
// from building the album's scene to its first frame drawn, and what the open album holds in
// memory (the heap it keeps, the pixels of its textures, its nodes), which must follow what
// is on screen, not the number of pictures.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "album/Album.h"
#include "bench/GameBench.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Gallery.h"
#include "engine/resources/ImageCodec.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

namespace {

using bench::game;

// A window-sized picture with some detail, as PNG bytes.
std::vector<uint8_t> pictureBytes() {
    std::vector<uint8_t> rgba(768 * 1024 * 4);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x) {
            uint8_t* p = &rgba[(size_t(y) * 768 + size_t(x)) * 4];
            p[0] = uint8_t(x / 3), p[1] = uint8_t(y / 4), p[2] = uint8_t((x ^ y) & 0xff), p[3] = 255;
        }
    return *engine::encodePng(768, 1024, rgba.data(), false);
}

// A gallery of `count` pictures, each with its thumbnail, made once per count.
void fillGallery(int count) {
    static std::vector<uint8_t> png = pictureBytes();
    engine::Gallery& gallery = engine::Gallery::instance();
    const std::string dir = game->options().data + "album-" + std::to_string(count) + "/";
    gallery.setLocation(dir, "Trimora");
    gallery.setThumbnailDirectory(game->options().data + "album-thumbs-" + std::to_string(count) + "/");
    if (gallery.pictureNames().size() == size_t(count)) return;
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Trimora_2026-%02d-%02d_%02d-%02d-00.png", 1 + i / 300, 1 + i / 12 % 25,
                      i % 12, i % 60);
        engine::FileUtils::instance().writeFileAtomically(dir + name, png.data(), png.size());
        gallery.thumbnail(name);
    }
}

struct Held {
    size_t nodes = 0;
    size_t textureBytes = 0;  // of the textures only the album holds: the thumbnails
};

void count(const engine::Node* node, Held& held, std::set<const engine::Texture2D*>& seen) {
    ++held.nodes;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const engine::Texture2D* t = sprite->getTexture();
        if (t && !t->name().empty() && t->name().rfind("Trimora_", 0) == 0 && seen.insert(t).second)
            held.textureBytes += size_t(t->width()) * size_t(t->height()) * 4;
    }
    for (const auto& child : node->getChildren()) count(child.get(), held, seen);
}

void BM_OpenTheAlbum(benchmark::State& state) {
    const int pictures = int(state.range(0));
    fillGallery(pictures);
    engine::Director& director = engine::Director::instance();
    engine::Canvas canvas(768, 1024);
    size_t heapHeld = 0;
    Held held;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        engine::Ptr<engine::Scene> album = Album::scene();
        director.replaceScene(album);
        game->runFrames(1);
        director.drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
        state.PauseTiming();
        heapHeld = mallinfo2().uordblks - before;
        held = {};
        std::set<const engine::Texture2D*> seen;
        count(album.get(), held, seen);
        album = nullptr;
        director.replaceScene(engine::Scene::create());
        game->runFrames(1);
        state.ResumeTiming();
    }
    state.counters["pictures"] = pictures;
    state.counters["heap_held_kB"] = double(heapHeld) / 1024;
    state.counters["thumbnail_texture_kB"] = double(held.textureBytes) / 1024;
    state.counters["nodes"] = double(held.nodes);
}
BENCHMARK(BM_OpenTheAlbum)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithGame(argc, argv); }
