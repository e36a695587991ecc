// Particle definitions in the particle-designer XML plist format, each with its own (white,
// the particle colours tint it) texture, written as a file and embedded as textureImageData.
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <variant>

#include "art.h"

namespace bake {

namespace {

constexpr int GL_ONE = 1, GL_ONE_MINUS_SRC_ALPHA = 771;  // GL enum values

using Value = std::variant<int, double, std::string>;
using Plist = std::map<std::string, Value>;  // sorted keys, as the designer writes them

// Packs three bytes into 24 bits and emits them as four groups of six. Missing bytes at the end
// count as zero and their characters become '=': the single byte 77 gives 19, then 16, so "TQ==".
// Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        unsigned v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += t[(v >> 18) & 63];
        out += t[(v >> 12) & 63];
        out += i + 1 < in.size() ? t[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? t[v & 63] : '=';
    }
    return out;
}

// gzip with a zero time stamp, so the bytes never change.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
    z_stream z{};
    // Adding 16 to the window size of 15 asks zlib for a gzip wrapper instead of its own. No
    // header is supplied, so zlib writes its default one with the time left at zero.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst case for this stream's settings, so it is asked after
    // deflateInit2. With that much room the single Z_FINISH call can take the whole input.
    std::vector<uint8_t> out(deflateBound(&z, in.size()) + 64);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes produced; total_out is read while the stream is still open.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Six significant digits without trailing zeros: 0.65 stays "0.65" and -1.0 becomes "-1". From a
// million upwards the text switches to exponent form.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::vector<uint8_t> writePlist(const Plist& p) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (auto& [key, v] : p) {
        s += "\t<key>" + key + "</key>\n";
        // The type stored in the variant picks the tag, so a duration of -1.0 is written as
        // <real>-1</real>. Text goes in unescaped and must not contain & or <; the base64 alphabet
        // has neither.
        if (auto* i = std::get_if<int>(&v)) s += "\t<integer>" + std::to_string(*i) + "</integer>\n";
        else if (auto* d = std::get_if<double>(&v)) s += "\t<real>" + number(*d) + "</real>\n";
        else s += "\t<string>" + std::get<std::string>(v) + "</string>\n";
    }
    s += "</dict>\n</plist>\n";
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Channels run from 0 to 1. The same type holds a colour's variance, the spread around each
// channel.
struct Rgba {
    double r, g, b, a;
};

// bakeParticles fills this by position in brace lists, so moving or inserting a field silently
// shifts the numbers after it. A field ending in Var is the spread either side of the one before
// it; angles and rotations are in degrees.
struct Emitter {
    int maxParticles;
    double duration;  // -1: for ever
    double angle, angleVar, speed, speedVar, gravityX, gravityY;
    double life, lifeVar, startSize, startSizeVar, endSize, endSizeVar;
    double posVarX, posVarY;
    Rgba start, startVar, end, endVar;
    double rotStart, rotStartVar, rotEnd, rotEndVar;
    int blendSrc, blendDst;
};

// A colour as the format keeps it: four keys "<key>Red", "<key>Green", "<key>Blue", "<key>Alpha".
void putColour(Plist& p, const std::string& key, const Rgba& c) {
    p[key + "Red"] = c.r;
    p[key + "Green"] = c.g;
    p[key + "Blue"] = c.b;
    p[key + "Alpha"] = c.a;
}

// Literals such as 0.0 are doubles on purpose: a plain 0 would be stored as an int and change the
// tag writePlist chooses. The texture goes in twice, as a file name and as its PNG bytes, gzipped
// and then base64 encoded so that they fit in XML text.
Plist toPlist(const Emitter& e, const std::string& texture, const std::vector<uint8_t>& png) {
    Plist p;
    p["maxParticles"] = e.maxParticles;
    p["duration"] = e.duration;
    p["emitterType"] = 0;  // gravity
    p["angle"] = e.angle;
    p["angleVariance"] = e.angleVar;
    p["speed"] = e.speed;
    p["speedVariance"] = e.speedVar;
    p["gravityx"] = e.gravityX;
    p["gravityy"] = e.gravityY;
    p["radialAcceleration"] = 0.0;
    p["radialAccelVariance"] = 0.0;
    p["tangentialAcceleration"] = 0.0;
    p["tangentialAccelVariance"] = 0.0;
    p["particleLifespan"] = e.life;
    p["particleLifespanVariance"] = e.lifeVar;
    p["startParticleSize"] = e.startSize;
    p["startParticleSizeVariance"] = e.startSizeVar;
    p["finishParticleSize"] = e.endSize;
    p["finishParticleSizeVariance"] = e.endSizeVar;
    p["sourcePositionx"] = 0.0;
    p["sourcePositiony"] = 0.0;
    p["sourcePositionVariancex"] = e.posVarX;
    p["sourcePositionVariancey"] = e.posVarY;
    putColour(p, "startColor", e.start);
    putColour(p, "startColorVariance", e.startVar);
    putColour(p, "finishColor", e.end);
    putColour(p, "finishColorVariance", e.endVar);
    p["rotationStart"] = e.rotStart;
    p["rotationStartVariance"] = e.rotStartVar;
    p["rotationEnd"] = e.rotEnd;
    p["rotationEndVariance"] = e.rotEndVar;
    // Radial mode values, unused by a gravity emitter but part of the format.
    p["maxRadius"] = 0.0;
    p["maxRadiusVariance"] = 0.0;
    p["minRadius"] = 0.0;
    p["minRadiusVariance"] = 0.0;
    p["rotatePerSecond"] = 0.0;
    p["rotatePerSecondVariance"] = 0.0;
    p["blendFuncSource"] = e.blendSrc;
    p["blendFuncDestination"] = e.blendDst;
    p["textureFileName"] = texture;
    p["textureImageData"] = base64(gzip(png));
    return p;
}

// Drawn in fixed coordinates for a 32 x 32 canvas, so the size given to bake has to agree. The
// shading stays close to white because a tint can darken a texture but not brighten it.
void texStar(cairo_t* cr) {
    starPath(cr, 16, 17, 15, 6.5, 5);
    fillRadial(cr, 16, 16, 15, kWhite, rgb(235, 235, 235));
}
// For a 16 x 16 canvas: the radius of 7.5 leaves half a pixel at the edge, and the drop thins out
// to a tenth of its opacity at the rim.
void texDrop(cairo_t* cr) {
    circle(cr, 8, 8, 7.5);
    fillRadial(cr, 8, 8, 7.5, kWhite, alpha(kWhite, 0.1));
}
// The 12 x 8 piece is centred in 16 x 16, so it spins about its own middle.
void texConfetti(cairo_t* cr) {
    roundRect(cr, 2, 4, 12, 8, 2);
    fillPath(cr, kWhite);
}
void texSparkle(cairo_t* cr) {
    circle(cr, 16, 16, 15);
    fillRadial(cr, 16, 16, 15, alpha(kWhite, 0.7), alpha(kWhite, 0));
    // fillRadial leaves the circle in the path; without this the next fill would paint it solid
    // white along with the star.
    cairo_new_path(cr);
    starPath(cr, 16, 16, 15, 3.5, 4, 0);
    fillPath(cr, kWhite);
}

// Draws the texture once, saves it as its own image and encodes the same surface again for
// embedding. main calls this at scale 1, where the saved file carries exactly the name put in
// textureFileName. Each texture name can be used by one emitter alone, since Output::keep refuses
// a repeat.
void bake(Output& out, const std::string& plist, const std::string& texture, int size,
          void (*draw)(cairo_t*), const Emitter& e) {
    Canvas c(size, size);
    draw(c.cr());
    out.png(texture, c);
    out.file(plist, writePlist(toPlist(e, texture, encodePng(c.surface()))));
}

}  // namespace

void bakeParticles(Output& out) {
    // Falling stars over the main menu; the emitter sits at the top-left (0, 768).
    bake(out, "star_pl.plist", "star_particle.png", 32, texStar,
         {70, -1, 290, 20, 70, 25, 12, -12, 7, 1.5, 30, 12, 18, 6, 800, 220,
          {1, 0.92, 0.45, 1}, {0, 0.08, 0.35, 0}, {1, 0.75, 0.3, 0}, {0, 0.1, 0.2, 0},
          0, 180, 360, 180, GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    // Water spraying down out of the shower head.
    bake(out, "shave_shower.plist", "water_particle.png", 16, texDrop,
         {140, -1, 270, 12, 280, 50, 0, -520, 0.65, 0.15, 12, 4, 6, 2, 20, 2,
          {0.55, 0.82, 1, 0.95}, {0.05, 0.08, 0, 0.05}, {0.8, 0.93, 1, 0.15}, {0, 0, 0, 0.1},
          0, 0, 0, 0, GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    // A confetti burst when a hair piece, cap or dress is put on.
    bake(out, "dress_particle.plist", "confetti_particle.png", 16, texConfetti,
         {90, 0.15, 90, 180, 250, 90, 0, -330, 1.6, 0.5, 16, 6, 12, 4, 50, 24,
          {0.55, 0.55, 0.55, 1}, {0.45, 0.45, 0.45, 0}, {0.55, 0.55, 0.55, 0}, {0.45, 0.45, 0.45, 0},
          0, 180, 720, 360, GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    // Twinkles around the goggles.
    bake(out, "dress2.plist", "sparkle_particle.png", 32, texSparkle,
         {60, 0.2, 90, 180, 170, 60, 0, -90, 1.0, 0.35, 30, 12, 6, 4, 70, 20,
          {0.85, 0.95, 1, 1}, {0.15, 0.05, 0, 0}, {1, 0.9, 0.5, 0}, {0, 0.1, 0.3, 0},
          0, 45, 180, 90, GL_ONE, GL_ONE});
}

}  // namespace bake
