// trimora_bake OUTDIR [--contact-sheet FILE] [--list FILE] [--preview FILE [--character N]] [--icon FILE]
//              [--theme-icons DIR] [--web-icons DIR] [--sound-sheet FILE]
//
// Draws every image, particle definition and sound of the game into OUTDIR, and fails unless it
// made every name of the game's list (AssetNames.h). The output is the same, byte for byte, on
// every run: no time stamps, fixed seeds, no network.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "AssetNames.h"
#include "AssetPackages.h"
#include "appicon.h"
#include "art.h"
#include "sheet.h"
#include "soundsheet.h"
#include "webicons.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: trimora_bake OUTDIR [--contact-sheet FILE] [--list FILE]\n"
                 "                    [--preview FILE [--character N] [--stage N]] [--icon FILE]\n"
                 "                    [--theme-icons DIR] [--web-icons DIR] [--sound-sheet FILE]\n"
                 "  --contact-sheet FILE  also write every image on a labelled grid\n"
                 "  --list FILE           also write the list of names, one a line\n"
                 "  --preview FILE        compose a play-area screen from the baked layers:\n"
                 "                        stage 1-5 the tool sets, 6 dressed up, 7 the drawing scene,\n"
                 "                        8 splash, 9 main menu, 10 character selection\n"
                 "  --icon FILE           also write the desktop icon (256 x 256 PNG)\n"
                 "  --theme-icons DIR     also write the icon into the icon theme folder DIR\n"
                 "                        (NxN/apps/trimora.png, 16 to 512, and scalable/apps/trimora.svg)\n"
                 "  --web-icons DIR       also write the browser page's icons and loading picture\n"
                 "  --sound-sheet FILE    also write every sound's waveform and spectrogram\n");
    return 2;
}

void bakeImages(bake::Output& out) {
    bake::bakeHair(out);
    bake::bakeProbes(out);
    bake::bakeWardrobe(out);
    bake::bakeCharacters(out);
    bake::bakeSalon(out);
    bake::bakeMenus(out);
    bake::bakeDrawing(out);
    bake::bakePaintBox(out);
    bake::bakeAlbum(out);
}

bool isImage(const std::string& name) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        // The strict comparison keeps the subtraction from wrapping round and means that a bare
        // ".png" does not count as an image.
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".png") || endsWith(".jpeg") || endsWith(".jpg");
}

// `suffix` before the extension: the scaled set, which holds the images of the list only.
std::string withSuffix(const std::string& name, const std::string& suffix) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + suffix : name.substr(0, dot) + suffix + name.substr(dot);
}

// Names of the list that the bake did not produce.
int checkNames(const bake::Output& out, const std::string& suffix) {
    std::set<std::string> made(out.names().begin(), out.names().end());
    int missing = 0, listed = 0;
    assets::forEachName([&](std::string name) {
        if (!suffix.empty()) {
            if (!isImage(name)) return;
            name = withSuffix(name, suffix);
        }
        ++listed;
        if (!made.count(name)) {
            std::fprintf(stderr, "trimora_bake: missing %s\n", name.c_str());
            ++missing;
        }
    });
    if (missing) return 1;
    std::printf("trimora_bake: all %d listed %snames baked\n", listed, suffix.empty() ? "" : (suffix + " ").c_str());
    return 0;
}

// The list, one name a line in byte order.
int writeNames(const std::string& file) {
    std::set<std::string> names;
    assets::forEachName([&](const std::string& name) { names.insert(name); });
    std::ofstream to(file, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) to << name << '\n';
    to.close();
    if (!to) {
        std::fprintf(stderr, "trimora_bake: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

// Beside the list, packages.txt: each name and the page's package that carries it, tab
// between; the packages in the order the page fetches them, each one's names in byte order.
int writePackages(const std::string& namesFile) {
    const std::string file = (std::filesystem::path(namesFile).parent_path() / "packages.txt").string();
    std::map<std::pair<size_t, std::string>, const char*> packages;
    assets::forEachNameAndPackage([&](const std::string& name, assets::Package package) {
        packages[{size_t(package), name}] = assets::kPackageNames[size_t(package)];
    });
    std::ofstream to(file, std::ios::binary | std::ios::trunc);
    for (const auto& [key, package] : packages) to << key.second << '\t' << package << '\n';
    to.close();
    if (!to) {
        std::fprintf(stderr, "trimora_bake: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return usage();
    std::string outDir = argv[1], sheet, names, preview, icon, themeIcons, webIcons, soundSheet;
    int character = 1, stage = 1;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--contact-sheet") sheet = argv[++i];
        else if (a == "--list") names = argv[++i];
        else if (a == "--preview") preview = argv[++i];
        else if (a == "--icon") icon = argv[++i];
        else if (a == "--theme-icons") themeIcons = argv[++i];
        else if (a == "--web-icons") webIcons = argv[++i];
        else if (a == "--sound-sheet") soundSheet = argv[++i];
        else if (a == "--character") character = std::atoi(argv[++i]);
        else if (a == "--stage") stage = std::atoi(argv[++i]);
        else return usage();
    }
    if (character < 1 || character > 4 || stage < 1 || stage > 10) return usage();

    auto start = std::chrono::steady_clock::now();
    {
        bake::Output out(outDir);
        bakeImages(out);
        bake::bakeParticles(out);
        bake::bakeSounds(out);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("trimora_bake: %zu files in %s (%.2f s)\n", out.names().size(), outDir.c_str(), seconds);

        if (!sheet.empty()) bake::writeContactSheet(out, sheet);
        if (!icon.empty()) bake::writeAppIcon(out, icon, 256);
        if (!themeIcons.empty()) bake::writeThemeIcons(out, themeIcons);
        if (!webIcons.empty()) bake::writeWebIcons(out, webIcons);
        if (!preview.empty()) bake::writePreview(out, preview, character, stage);
        if (!soundSheet.empty()) bake::writeSoundSheet(outDir, soundSheet);
        if (checkNames(out, "") != 0) return 1;
        if (!names.empty() && (writeNames(names) != 0 || writePackages(names) != 0)) return 1;
    }
    // The same images at twice the pixels, for screens drawn at a content scale of 2.
    start = std::chrono::steady_clock::now();
    bake::setBakeScale(2);
    bake::Output out(outDir);
    bakeImages(out);
    if (!webIcons.empty()) bake::writeWebLoading(out, webIcons);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("trimora_bake: %zu @2x images in %s (%.2f s)\n", out.names().size(), outDir.c_str(), seconds);
    return checkNames(out, "@2x");
}
