// Compares two state dumps: the window's at exit and the headless replay of its record.
// Log lines of the sound backend are left out: the window's mixer may report a sound it
// could not play, which the silent recorder never tries. The window keeps bounded records and
// counts what it let go; a count of 0 means its record is whole, as the replay's always is.
//
//   trimora_dump_compare WINDOW.json REPLAY.json
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

bool load(const char* path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "dump_compare: cannot read %s\n", path);
        return false;
    }
    try {
        in >> out;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dump_compare: %s: %s\n", path, e.what());
        return false;
    }
    if (out.contains("log")) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& line : out["log"])
            if (line.value("tag", "") != "Audio") kept.push_back(line);
        out["log"] = kept;
    }
    auto dropWholeCount = [](nlohmann::json& object, const char* key) {
        if (object.is_object() && object.contains(key) && object[key] == 0) object.erase(key);
    };
    dropWholeCount(out, "logDropped");
    dropWholeCount(out, "javaDropped");
    if (out.contains("audio")) dropWholeCount(out["audio"], "effectsDropped");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trimora_dump_compare WINDOW.json REPLAY.json\n");
        return 2;
    }
    nlohmann::json a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 1;
    if (a == b) {
        std::printf("dump_compare: the dumps agree (scene %s, frame %s)\n", a.value("scene", "?").c_str(),
                    a["frame"].dump().c_str());
        return 0;
    }
    nlohmann::json patch = nlohmann::json::diff(a, b);
    std::string text = patch.dump(1);
    if (text.size() > 4000) text = text.substr(0, 4000) + "\n...";
    std::fprintf(stderr, "dump_compare: the dumps differ (window -> replay):\n%s\n", text.c_str());
    return 1;
}
