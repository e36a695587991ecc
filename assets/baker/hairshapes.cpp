/*
 * Packs strand shapes into a compressed file, reads them back, and paints any frame in any hair
 * colour from them. encode writes a magic, the unpacked size and a zlib stream; decode undoes
 * that, reading the body through Reader, and refuses data whose counts or part numbers don't fit
 * together. paint does no such checks on a frame's contents and relies on them holding. find is
 * the inverse of imageName: it turns a requested name into the frame index and colour that paint
 * takes.
 */
#include "hairshapes.h"

#include <zlib.h>

#include <cstring>
#include <string_view>

namespace hairshapes {

namespace {

// cairo's 8-bit product for a fill's edge pixels: a * b / 255, rounded as cairo rounds it.
inline unsigned mul(unsigned a, unsigned b) {
    // Shifting twice by 8 divides by 255 without a division. For 200 * 128, t is 25727, and (25727
    // + 100) >> 8 gives 100. The 0x7f matters for matching pixels: 1 * 128 gives 0 though 128 /
    // 255 is just over a half, and 1 * 129 gives 1. A factor of 255 returns the other factor
    // unchanged.
    const unsigned t = a * b + 0x7f;
    return (t + (t >> 8)) >> 8;
}

const char kMagic[8] = {'T', 'R', 'H', 'A', 'I', 'R', '0', '1'};
// No strand image comes near this; a file saying more is damaged.
constexpr int kLargestSide = 4096;
constexpr uint32_t kLargestBody = 64u * 1024 * 1024;

// Low byte first, whatever the machine's own order: 300 goes out as 44, 1. Reader::u16 must read
// it the same way.
void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads the body of a shapes file; every read is checked against its end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    unsigned u8() { return need(1) ? *p_++ : 0; }
    unsigned u16() {
        if (!need(2)) return 0;
        unsigned v = unsigned(p_[0]) | unsigned(p_[1]) << 8;
        p_ += 2;
        return v;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(p_[i]) << (8 * i);
        p_ += 4;
        return v;
    }
    // Hands out a pointer into the buffer, not a copy, so it is good only while that buffer lives
    // and keeps its size.
    const uint8_t* bytes(size_t n) {
        if (!need(n)) return nullptr;
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }

private:
    // Compares with the bytes left instead of moving p_ first, so a huge n can't run the pointer
    // past the end. A failure sticks: later reads give 0 or nullptr, which lets callers read
    // several fields and test ok() once.
    bool need(size_t n) {
        if (!ok_ || size_t(end_ - p_) < n) ok_ = false;
        return ok_;
    }
    const uint8_t* p_;
    const uint8_t* end_;
    bool ok_ = true;
};

// Four digits at most keeps the number within an int, and refusing a leading zero ("07") leaves
// each colour one spelling, the one std::to_string gives in imageName.
bool isDigits(std::string_view s) {
    if (s.empty() || s.size() > 4) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return !(s.size() > 1 && s[0] == '0');
}

}  // namespace

namespace {
// "@2x" at a scale of 2, nothing at 1.
std::string scaleMark(int scale) {
    std::string mark;
    if (scale > 1) mark.append("@").append(std::to_string(scale)).append("x");
    return mark;
}
}  // namespace

std::string fileName(int scale) { return std::string("hair_shapes").append(scaleMark(scale)).append(".bin"); }

std::string imageName(const Frame& frame, int colour, int scale) {
    std::string name("hair_");
    name.append(frame.set).append(std::to_string(colour)).append("_").append(std::to_string(frame.number));
    return name.append(scaleMark(scale)).append(".png");
}

std::optional<Found> find(const Shapes& shapes, const std::string& imageName) {
    const std::string suffix = scaleMark(shapes.scale).append(".png");
    std::string_view name(imageName);
    // The length test leaves at least one character between "hair_" and the suffix, so the two
    // removals below can't overlap.
    if (name.size() <= suffix.size() + 5 || !name.starts_with("hair_") || !name.ends_with(suffix)) return std::nullopt;
    name.remove_prefix(5);
    name.remove_suffix(suffix.size());  // "<set><c>_<n>"
    for (size_t f = 0; f < shapes.frames.size(); ++f) {
        const Frame& frame = shapes.frames[f];
        if (!name.starts_with(frame.set)) continue;
        const std::string_view rest = name.substr(frame.set.size());
        const size_t bar = rest.find('_');
        // The number is compared as text, so "03" doesn't match frame 3, nor does "3@2x" when the
        // shapes are at scale 1.
        if (bar == std::string_view::npos || rest.substr(bar + 1) != std::to_string(frame.number)) continue;
        const std::string_view colour = rest.substr(0, bar);
        if (!isDigits(colour)) continue;
        int c = 0;
        for (char ch : colour) c = c * 10 + (ch - '0');
        if (c < shapes.colourCount()) return Found{f, c};
    }
    return std::nullopt;
}

std::vector<uint8_t> paint(const Shapes& shapes, size_t f, int colour) {
    const Frame& frame = shapes.frames.at(f);
    const Rgb* part = &shapes.colours.at(size_t(colour) * size_t(shapes.parts));
    std::vector<uint8_t> rgba(size_t(frame.width) * size_t(frame.height) * 4, 0);
    // p runs on through all pixels and is never reset, so the counts must add up to the number of
    // paints, and each part must be below shapes.parts. decode checks both.
    const Paint* p = frame.paints.data();
    for (size_t i = 0; i < frame.counts.size(); ++i) {
        uint8_t* d = &rgba[i * 4];
        for (unsigned n = frame.counts[i]; n > 0; --n, ++p) {
            const Rgb& c = part[p->part];
            // Colour 200 at coverage 128 on a clear pixel gives 100 with alpha 128; the same paint
            // again gives 100 + 50 = 150 with alpha 128 + 64 = 192. Coverage 255 makes rest 0 and
            // replaces the pixel. Order therefore matters.
            const unsigned m = p->coverage, rest = 255 - m;
            for (int k = 0; k < 3; ++k) {
                const unsigned v = mul(c[size_t(k)], m) + mul(d[k], rest);
                d[k] = uint8_t(v > 255 ? 255 : v);
            }
            const unsigned a = mul(255, m) + mul(d[3], rest);
            d[3] = uint8_t(a > 255 ? 255 : a);
        }
    }
    return rgba;
}

// The body, before it is deflated: the scale, the part colours of every hair colour, then each
// frame as its paint counts, the parts of its paints and their coverages (each kind together,
// which deflates best).
std::vector<uint8_t> encode(const Shapes& shapes) {
    std::vector<uint8_t> body;
    // Field order and widths here must match decode's reads exactly. Scale, parts, set length and
    // frame number each get one byte, so they must stay within 255.
    body.push_back(uint8_t(shapes.scale));
    body.push_back(uint8_t(shapes.parts));
    put16(body, unsigned(shapes.colourCount()));
    for (const Rgb& c : shapes.colours) body.insert(body.end(), c.begin(), c.end());
    put16(body, unsigned(shapes.frames.size()));
    for (const Frame& f : shapes.frames) {
        body.push_back(uint8_t(f.set.size()));
        body.insert(body.end(), f.set.begin(), f.set.end());
        body.push_back(uint8_t(f.number));
        put16(body, unsigned(f.width));
        put16(body, unsigned(f.height));
        put32(body, uint32_t(f.paints.size()));
        body.insert(body.end(), f.counts.begin(), f.counts.end());
        for (const Paint& p : f.paints) body.push_back(p.part);
        for (const Paint& p : f.paints) body.push_back(p.coverage);
    }
    // compress2 takes the room available in packedSize and leaves the bytes used there, hence the
    // second resize, which trims the output.
    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    put32(out, uint32_t(body.size()));
    const size_t at = out.size();
    out.resize(at + packedSize);
    compress2(out.data() + at, &packedSize, body.data(), uLong(body.size()), 9);
    out.resize(at + packedSize);
    return out;
}

std::optional<Shapes> decode(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Shapes> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a hair shapes file");
    Reader head(bytes.data() + sizeof kMagic, 4);
    const uint32_t bodySize = head.u32();
    // Checked before the allocation, so a damaged size field can't ask for gigabytes.
    if (bodySize > kLargestBody) return fail("hair shapes file too large");
    std::vector<uint8_t> body(bodySize);
    uLongf unpacked = bodySize;
    const size_t at = sizeof kMagic + 4;
    // A stream that unpacks to more than bodySize makes uncompress fail; one that unpacks to less
    // is caught by comparing unpacked.
    if (uncompress(body.data(), &unpacked, bytes.data() + at, uLong(bytes.size() - at)) != Z_OK || unpacked != bodySize)
        return fail("damaged hair shapes file");

    Reader in(body.data(), body.size());
    Shapes shapes;
    shapes.scale = int(in.u8());
    shapes.parts = int(in.u8());
    const unsigned colourCount = in.u16();
    if (!in.ok() || shapes.scale < 1 || shapes.parts < 1 || colourCount < 1) return fail("hair shapes file without colours");
    const size_t colourBytes = size_t(colourCount) * size_t(shapes.parts) * 3;
    if (const uint8_t* c = in.bytes(colourBytes))
        for (size_t i = 0; i < colourBytes; i += 3) shapes.colours.push_back({c[i], c[i + 1], c[i + 2]});
    // If the colours were cut short, this reads 0, the loop is skipped and the last check reports
    // the damage.
    const unsigned frameCount = in.u16();
    for (unsigned n = 0; n < frameCount && in.ok(); ++n) {
        Frame f;
        const unsigned setSize = in.u8();
        if (const uint8_t* s = in.bytes(setSize)) f.set.assign(reinterpret_cast<const char*>(s), setSize);
        f.number = int(in.u8());
        f.width = int(in.u16());
        f.height = int(in.u16());
        const uint32_t paintCount = in.u32();
        if (!in.ok() || f.width < 1 || f.height < 1 || f.width > kLargestSide || f.height > kLargestSide)
            return fail("damaged hair shapes file: a frame of no size");
        const size_t pixels = size_t(f.width) * size_t(f.height);
        const uint8_t* counts = in.bytes(pixels);
        const uint8_t* parts = in.bytes(paintCount);
        const uint8_t* coverages = in.bytes(paintCount);
        // Must come before the pointers are used, as any may be nullptr. It also bounds paintCount
        // by the bytes present before f.paints is sized from it.
        if (!in.ok()) break;
        f.counts.assign(counts, counts + pixels);
        size_t total = 0;
        for (uint8_t c : f.counts) total += c;
        if (total != paintCount) return fail("damaged hair shapes file: paints and pixels disagree");
        f.paints.resize(paintCount);
        for (uint32_t i = 0; i < paintCount; ++i) {
            if (parts[i] >= shapes.parts) return fail("damaged hair shapes file: a paint of no part");
            f.paints[i] = {parts[i], coverages[i]};
        }
        shapes.frames.push_back(std::move(f));
    }
    // Also catches the break above, and bytes left over after the last frame.
    if (!in.ok() || !in.atEnd()) return fail("damaged hair shapes file: cut off or overlong");
    return shapes;
}

}  // namespace hairshapes
