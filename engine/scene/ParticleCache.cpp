/*
 * Turns particle-designer plists into shared definitions and keeps each success under the exact
 * name the caller gave. On a miss the name is resolved to a path, the file is read, its dict is
 * flattened into a key-to-node map, and the settings are copied out of that map before the image
 * is sought. An unreadable or unparsable file, a missing dict or an unusable particle count fails
 * the whole load. A bad number, blend factor or image falls back to a default or a placeholder
 * instead, so the effect can still run.
 */
#include "engine/scene/ParticleCache.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include <pugixml.hpp>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
// Embedded images are small; this bounds what a damaged or hostile file can make us inflate.
constexpr size_t kMaxInflatedBytes = 64u << 20;

// The <dict> of a plist as key -> value element.
using PlistDict = std::map<std::string, pugi::xml_node>;

// Pairs each key with the element right after it, so a nested dict is stored as one value and not
// searched. The stored nodes are handles into `doc`, which must outlive `out`. When a key occurs
// twice, the later value wins.
bool readDict(const pugi::xml_document& doc, PlistDict& out) {
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return false;
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::strcmp(n.name(), "key") != 0) continue;
        pugi::xml_node value = n.next_sibling();
        // A last key without a value ends the scan; the pairs already read are kept.
        if (!value) break;
        out[n.text().get()] = value;
        // Stepping onto the value lets the loop's own advance land on the next key.
        n = value;
    }
    return true;
}

// A missing key, text that does not start with a number and a non-finite result all give
// `fallback`. Plist booleans carry their value in the element's name, so they are tested before
// the text. Trailing characters are ignored: "12px" reads as 12.
float number(const PlistDict& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    const char* name = it->second.name();
    if (std::strcmp(name, "true") == 0) return 1;
    if (std::strcmp(name, "false") == 0) return 0;
    const char* text = it->second.text().get();
    char* end = nullptr;
    float v = std::strtof(text, &end);
    // `end == text` means that nothing was converted. The finite test stops "nan", "inf" and
    // overflow such as "1e99", which would otherwise spread into the particle arithmetic.
    if (end == text || !std::isfinite(v)) return fallback;
    return v;
}

std::string string(const PlistDict& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : std::string(it->second.text().get());
}

// Gathers six bits per character and emits a byte whenever eight or more are waiting. For "TW" the
// values 19 and 22 give 1238 in twelve bits; shifting off the lower four leaves 77, the letter M.
// Bits left over at the end are dropped.
std::vector<uint8_t> decodeBase64(const std::string& text) {
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
        return t;
    }();
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        int8_t v = table[uint8_t(ch)];
        if (v < 0) continue;  // whitespace, line breaks and padding
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

// Gzip or zlib streams are inflated; anything else is taken as the image itself.
std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& in) {
    bool gzip = in.size() >= 2 && in[0] == 0x1F && in[1] == 0x8B;
    // A zlib header has 8 (deflate) in its low nibble, and its first two bytes, read big-endian,
    // are a multiple of 31: 0x789C is 30876, or 31 * 996. A PNG starts with 0x89, whose low nibble
    // is 9, so it passes through unchanged.
    bool zlib = in.size() >= 2 && (in[0] & 0x0F) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
    if (!gzip && !zlib) return in;
    z_stream s{};
    if (inflateInit2(&s, 15 + 32) != Z_OK) return std::nullopt;  // +32: gzip or zlib header
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    std::vector<uint8_t> out;
    int rc = Z_OK;
    // Each round offers 64 KiB of fresh space and then trims what inflate left unused, so
    // `out.size()` is the exact number of bytes produced. Truncated input ends the loop too,
    // because inflate reports an error once it can make no progress.
    while (rc == Z_OK) {
        // Leaving here keeps `rc` at Z_OK, so an oversized stream is rejected below just like a
        // damaged one.
        if (out.size() >= kMaxInflatedBytes) break;
        size_t old = out.size();
        out.resize(old + 64 * 1024);
        s.next_out = out.data() + old;
        s.avail_out = uInt(out.size() - old);
        rc = inflate(&s, Z_NO_FLUSH);
        out.resize(out.size() - s.avail_out);
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// Keeps the slash so that a file name can be appended directly: "fx/snow.plist" gives "fx/". A
// path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Files are written for straight-alpha images; ours are premultiplied, in which the source
// colour already carries its alpha.
BlendFunc premultipliedBlend(BlendFunc b) {
    // A white texel at alpha 0.5 is already stored as 0.5; keeping SrcAlpha would scale it again,
    // to 0.25.
    if (b.src == BlendFactor::SrcAlpha) b.src = BlendFactor::One;
    return b;
}

// Reads and parses the file at `path`; `plistFile` is the name the caller gave, for the log.
std::shared_ptr<const ParticleDefinition> parseDefinition(const std::string& plistFile, const std::string& path) {

    auto bytes = path.empty() ? std::nullopt : FileUtils::instance().readFile(path);
    if (!bytes) {
        log(kTag, "cannot read particle file \"%s\"", plistFile.c_str());
        return nullptr;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size());
    PlistDict d;
    if (!parsed || !readDict(doc, d)) {
        log(kTag, "particle file \"%s\" is not a plist: %s", plistFile.c_str(),
            parsed ? "no <dict>" : parsed.description());
        return nullptr;
    }
    // The fallback of -1 sends a missing count into the same rejection as a negative one. The
    // range is checked while the value is still a float, because converting an out-of-range float
    // to unsigned is undefined. Zero is accepted.
    float maxParticles = number(d, "maxParticles", -1);
    if (maxParticles < 0 || maxParticles > float(kMaxParticlesLimit)) {
        log(kTag, "particle file \"%s\" has no usable maxParticles", plistFile.c_str());
        return nullptr;
    }
    auto def = std::make_shared<ParticleDefinition>();
    def->total = unsigned(maxParticles);

    def->emitter.angle = number(d, "angle");
    def->emitter.angleVar = number(d, "angleVariance");
    def->duration = number(d, "duration", kParticleDurationInfinity);
    // Folds every negative duration into the single value that means "for ever".
    if (def->duration < 0) def->duration = kParticleDurationInfinity;
    def->emitter.mode = number(d, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    int positionType = int(number(d, "positionType"));
    def->emitter.positionType = positionType == 1   ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;

    def->emitter.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    def->emitter.speed = number(d, "speed");
    def->emitter.speedVar = number(d, "speedVariance");
    def->emitter.radialAccel = number(d, "radialAcceleration");
    def->emitter.radialAccelVar = number(d, "radialAccelVariance");
    def->emitter.tangentialAccel = number(d, "tangentialAcceleration");
    def->emitter.tangentialAccelVar = number(d, "tangentialAccelVariance");

    // The file's maximum radius is where particles start and its minimum radius is where they end.
    def->emitter.startRadius = number(d, "maxRadius");
    def->emitter.startRadiusVar = number(d, "maxRadiusVariance");
    def->emitter.endRadius = number(d, "minRadius");
    def->emitter.endRadiusVar = number(d, "minRadiusVariance");
    def->emitter.rotatePerSecond = number(d, "rotatePerSecond");
    def->emitter.rotatePerSecondVar = number(d, "rotatePerSecondVariance");

    // The designer's source position is where the emitter stands until the game places it.
    def->position = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    def->emitter.posVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};

    def->emitter.life = number(d, "particleLifespan");
    def->emitter.lifeVar = number(d, "particleLifespanVariance");

    def->emitter.startSize = number(d, "startParticleSize");
    def->emitter.startSizeVar = number(d, "startParticleSizeVariance");
    // Without a finish size the marker value is stored, and particles then keep their start size.
    def->emitter.endSize = number(d, "finishParticleSize", kParticleStartSizeEqualToEndSize);
    def->emitter.endSizeVar = number(d, "finishParticleSizeVariance");

    // Builds the four channel keys from a prefix, such as "startColorRed" from "startColor". A
    // missing channel reads as 0.
    auto color = [&](const char* prefix) {
        std::string p(prefix);
        return Color4F{number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()),
                       number(d, (p + "Blue").c_str()), number(d, (p + "Alpha").c_str())};
    };
    def->emitter.startColor = color("startColor");
    def->emitter.startColorVar = color("startColorVariance");
    def->emitter.endColor = color("finishColor");
    def->emitter.endColorVar = color("finishColorVariance");

    def->emitter.startSpin = number(d, "rotationStart");
    def->emitter.startSpinVar = number(d, "rotationStartVariance");
    def->emitter.endSpin = number(d, "rotationEnd");
    def->emitter.endSpinVar = number(d, "rotationEndVariance");

    BlendFunc blend = kBlendAlpha;
    // The defaults are OpenGL's GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA. If either factor is
    // unknown, both are dropped, so a file's factor is not paired with a default it was not meant
    // for.
    auto src = blendFactorFromGL(int(number(d, "blendFuncSource", 0x302)));
    auto dst = blendFactorFromGL(int(number(d, "blendFuncDestination", 0x303)));
    if (src && dst) blend = {*src, *dst};
    else log(kTag, "particle file \"%s\": unknown blend function, using the normal one", plistFile.c_str());
    def->blend = premultipliedBlend(blend);
    def->flipTextureY = number(d, "yCoordFlipped", 1) == -1;

    // The image: an asset of that name (one texture with the sprites that use it), a file
    // beside the plist, else the embedded data. The name comes from the file, so it may only
    // reach into the assets or beside the plist, never elsewhere ("../../etc/passwd").
    std::string textureName = string(d, "textureFileName");
    const bool nameStaysInside = FileUtils::staysInsideDirectory(textureName);
    if (!textureName.empty() && !nameStaysInside)
        log(kTag, "particle file \"%s\": the image \"%s\" lies outside the assets folder and is not opened",
            plistFile.c_str(), textureName.c_str());
    std::string beside = directoryOf(path) + textureName;
    std::string embedded = string(d, "textureImageData");
    // Both branches that open a file by this name require `nameStaysInside`. Embedded data needs
    // no path, so it is still used when the name was refused.
    if (nameStaysInside && !FileUtils::instance().assetPath(textureName).empty()) {
        def->texture = TextureCache::instance().addImage(textureName);
    } else if (nameStaysInside && FileUtils::instance().isFileExist(beside)) {
        def->texture = TextureCache::instance().addImage(beside);
    } else if (!embedded.empty()) {
        auto image = inflateIfCompressed(decodeBase64(embedded));
        // This text is logged when inflating fails, since decodeImage then never runs to supply
        // its own.
        std::string error = "damaged compressed data";
        std::optional<Image> decoded;
        if (image) decoded = decodeImage(*image, &error);
        if (decoded) {
            def->texture = Texture2D::createWithPixels(decoded->width, decoded->height,
                                                   std::move(decoded->rgba),
                                                       textureName.empty() ? plistFile : textureName);
        } else {
            log(kTag, "particle file \"%s\": cannot decode its embedded image: %s", plistFile.c_str(),
                error.c_str());
            def->texture = Texture2D::createPlaceholder(textureName.empty() ? plistFile : textureName);
        }
    } else if (nameStaysInside) {
        log(kTag, "particle file \"%s\": cannot find its image \"%s\"", plistFile.c_str(), textureName.c_str());
        def->texture = Texture2D::createPlaceholder(textureName);
    } else if (!textureName.empty()) {
        // The refused name was logged above, so this placeholder is labelled with the plist's name
        // and adds no second message.
        def->texture = Texture2D::createPlaceholder(plistFile);
    } else {
        // Not a failure: the definition is returned with a null texture, and the game can supply
        // one through setTexture.
        log(kTag, "particle file \"%s\" names no image", plistFile.c_str());
    }
    return def;
}

}  // namespace

ParticleCache& ParticleCache::instance() {
    static ParticleCache cache;
    return cache;
}

// The key is the name as given, not the resolved path, so two spellings of one file are parsed
// separately and do not share a definition.
std::shared_ptr<const ParticleDefinition> ParticleCache::definitionFor(const std::string& plistFile) {
    auto it = definitions_.find(plistFile);
    if (it != definitions_.end()) return it->second;
    auto def = parseDefinition(plistFile, FileUtils::instance().fullPathForFilename(plistFile));
    if (def) definitions_[plistFile] = def;
    return def;
}

}  // namespace engine
