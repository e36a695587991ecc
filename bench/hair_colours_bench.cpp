// What a page pays for carrying the beard's shapes instead of its strand images: decoding the
// shapes file once, and making one strand image from it as the game reads it (painting the
// colour, the PNG the asset layer hands on, and the texture cache's decoding of it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/baker/hairshapes.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "platform/common/HairColours.h"

namespace {

std::vector<uint8_t> shapesFile(int scale) {
    return engine::FileUtils::instance().readFile(std::string(TRIMORA_ASSET_DIR) + "/" + hairshapes::fileName(scale)).value();
}

void BM_DecodeHairShapes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = shapesFile(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(hairshapes::decode(bytes));
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_DecodeHairShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A curly frame, the most paints per pixel, through the asset layer as the page reads it.
void BM_MakeOneStrandImage(benchmark::State& state) {
    const int scale = int(state.range(0));
    const std::string dir = std::filesystem::temp_directory_path() / "trimora-hair-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(TRIMORA_ASSET_DIR) + "/" + hairshapes::fileName(scale),
                               dir + "/" + hairshapes::fileName(scale), std::filesystem::copy_options::overwrite_existing);
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({dir});
    files.setMaker(platform::hairColoursFromShapes());
    const std::string name = scale > 1 ? "hair_curly12_3@2x.png" : "hair_curly12_3.png";
    for (auto _ : state) {
        std::optional<std::vector<uint8_t>> png = files.readFile(name);
        benchmark::DoNotOptimize(engine::decodeImage(png.value()));
    }
    files.setMaker({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MakeOneStrandImage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
