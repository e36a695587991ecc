/*
 * Supplies FileUtils with two callbacks: one tells whether a strand image can be made for a path,
 * the other paints it and encodes it as PNG. Both ask one shared HairColours object, which finds
 * the shapes file in the image's own folder, decodes it on first use and keeps it for later
 * images.
 */
#include "platform/common/HairColours.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>

#include "assets/baker/hairshapes.h"
#include "engine/base/Log.h"
#include "engine/resources/ImageCodec.h"

namespace platform {

namespace {

class HairColours {
public:
    // The frame and colour of the strand image at `path`, and the shapes it is made from.
    struct Target {
        // Points into loaded_. It stays valid as long as the HairColours object, because map
        // entries do not move and none is erased.
        const hairshapes::Shapes* shapes;
        hairshapes::Found found;
    };
    std::optional<Target> target(const std::string& path) {
        const size_t slash = path.find_last_of('/');
        // Keeps the final slash: "a/b/hair_x.png" splits into "a/b/" and "hair_x.png". Without a
        // slash the directory is empty and the name is the whole path.
        const std::string dir = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
        const std::string name = path.substr(dir.size());
        // Turns other files away before the disk is touched.
        if (name.compare(0, 5, "hair_") != 0) return std::nullopt;
        const int scale = name.find("@2x.") != std::string::npos ? 2 : 1;
        const hairshapes::Shapes* shapes = load(dir + hairshapes::fileName(scale));
        if (!shapes) return std::nullopt;
        std::optional<hairshapes::Found> found = hairshapes::find(*shapes, name);
        if (!found) return std::nullopt;
        return Target{shapes, *found};
    }

private:
    // The decoded shapes file, kept once it has arrived (it is the same for the whole run).
    const hairshapes::Shapes* load(const std::string& file) {
        auto it = loaded_.find(file);
        // An entry without shapes marks a file that could not be read or decoded; it is neither
        // tried nor logged again.
        if (it != loaded_.end()) return it->second ? &*it->second : nullptr;
        struct stat st {};
        // Leaves no entry in loaded_, so the next call looks for the file again.
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;  // not (yet) there
        std::string error;
        std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::instance().readFile(file, &error);
        std::optional<hairshapes::Shapes> shapes;
        if (bytes) shapes = hairshapes::decode(*bytes, &error);
        if (!shapes) engine::log("HairColours", "cannot make the strand images from \"%s\": %s", file.c_str(), error.c_str());
        // Stores failure as well as success; the assignment yields the stored optional, which
        // decides between pointer and null.
        return (loaded_[file] = std::move(shapes)) ? &*loaded_[file] : nullptr;
    }

    std::map<std::string, std::optional<hairshapes::Shapes>> loaded_;
};

}  // namespace

engine::FileUtils::Maker hairColoursFromShapes() {
    // Both callbacks hold a share, so the cache lives until the last of them is gone.
    auto colours = std::make_shared<HairColours>();
    return {
        [colours](const std::string& path) { return colours->target(path).has_value(); },
        [colours](const std::string& path, std::string* error) -> std::optional<std::vector<uint8_t>> {
            std::optional<HairColours::Target> t = colours->target(path);
            if (!t) {
                if (error) *error = "no strand image of the hair's shapes";
                return std::nullopt;
            }
            const hairshapes::Frame& frame = t->shapes->frames[t->found.frame];
            const std::vector<uint8_t> pixels = hairshapes::paint(*t->shapes, t->found.frame, t->found.colour);
            // Decoded again at once by the texture cache: compressed little.
            return engine::encodePng(frame.width, frame.height, pixels.data(), true, error, true);
        }};
}

}  // namespace platform
