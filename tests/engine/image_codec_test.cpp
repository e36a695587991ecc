/*
 * Checks decodeImage and writePng against pictures whose pixels are known by formula. Small PNG,
 * JPEG and WebP files are built in memory with the format libraries themselves, then decoded, and
 * the result is compared with values worked out apart from the decoder. The fixtures hold straight
 * alpha while decoded images hold premultiplied alpha, so expected PNG colours pass through
 * premultiplied() first. Damaged copies of the same fixtures must give no image and a message.
 * Written PNGs are read back through libpng as well as decodeImage, so a matching mistake in
 * writer and decoder would still show.
 */
#include "engine/resources/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <webp/encode.h>

namespace {

using engine::decodeImage;
using engine::Image;

// Used both for straight and for premultiplied colours; which one is meant depends on the function
// that returns it.
struct Rgba {
    uint8_t r, g, b, a;
    // ASSERT_EQ in the pixel tests needs this; it compares the four channels exactly.
    bool operator==(const Rgba&) const = default;
};

// googletest prints a failing pixel through this operator. The int casts matter, since a uint8_t
// would be streamed as a character rather than a number.
std::ostream& operator<<(std::ostream& os, const Rgba& p) {
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// Rows are tightly packed, four bytes a pixel, with row 0 first. There is no bounds check, so x
// and y must lie inside the image.
Rgba pixelAt(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba premultiplied(Rgba p) {
    // Adding 127 before the division rounds to the nearest value instead of down. A channel of 199
    // at alpha 128 gives (25472 + 127) / 255 = 100.
    auto m = [&](uint8_t c) { return uint8_t((c * p.a + 127) / 255); };
    return {m(p.r), m(p.g), m(p.b), p.a};
}

// A straight-alpha test picture whose every pixel differs in x, y and alpha, so a flipped,
// shifted or de-interlaced-wrong image cannot pass.
Rgba pattern(int x, int y) {
    // Over the 9 by 7 picture red runs from 20 to 220 and green from 200 down to 80, so neither
    // wraps. Alpha falls from 255 to 75 down the rows, except in column 0, which is fully
    // transparent and so must decode to zeros where the format keeps alpha.
    return {uint8_t(20 + x * 25), uint8_t(200 - y * 20), uint8_t((x * 37 + y * 11) % 256),
            uint8_t(x == 0 ? 0 : 255 - y * 30)};
}
constexpr int kW = 9, kH = 7;  // odd sizes exercise every Adam7 pass

// ---- PNG writer for the fixtures, through libpng's full API ----

void appendToVector(png_structp png, png_bytep data, png_size_t n) {
    // The io pointer is the vector handed to png_set_write_fn. libpng delivers the file in many
    // pieces, so each call appends.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// One PNG format to try. The encoder reads the format fields, and only the test reads `expected`.
struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    // Straight RGBA that the file's pixel at (x, y) must decode to.
    std::function<Rgba(int, int)> expected;
};

// Writes pattern() in the case's format; the palette case uses a few colours and tRNS.
std::vector<uint8_t> encodePngCase(const PngCase& c) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be set before the calls that can
    // fail. The empty result then makes the decode in the test fail too.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng failed writing fixture " << c.name;
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, kW, kH, c.bitDepth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        // The palette test case repeats these colours and alphas in its own table; change both
        // together.
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
        png_byte alpha[4] = {255, 128, 0, 255};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 4, nullptr);
    }
    // The header, palette and transparency must be set before this call, which writes them out
    // ahead of the image data.
    png_write_info(png, info);

    int channels = png_get_channels(png, info);
    // libpng rounds this up to whole bytes: nine pixels take 2 bytes at 1 bit and 5 bytes at 4
    // bits. The rows start zeroed because the packed formats below only OR bits in.
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<uint8_t>> rows(kH, std::vector<uint8_t>(rowBytes, 0));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Rgba p = pattern(x, y);
            uint8_t* row = rows[y].data();
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                // Two pixels share a byte, the even column in the high half. At x = 3, y = 0 the
                // index is 3 and goes into the low half of byte 1.
                row[x / 2] |= uint8_t(((x + y) % 4) << (x % 2 ? 0 : 4));  // 4-bit indices
            } else if (c.colorType == PNG_COLOR_TYPE_GRAY && c.bitDepth == 1) {
                // The leftmost pixel is the top bit. Red reaches 128 from column 5 (145) on, so a
                // row is the bytes 0x07, 0x80.
                if (p.r >= 128) row[x / 8] |= uint8_t(0x80 >> (x % 8));
            } else {
                uint8_t v[4] = {p.r, p.g, p.b, p.a};
                if (!(c.colorType & PNG_COLOR_MASK_COLOR)) v[1] = p.a;  // grey: [grey, alpha]
                for (int ch = 0; ch < channels; ++ch) {
                    if (c.bitDepth == 16) {
                        // Repeating the byte gives v * 257, the 16-bit value that stands for the
                        // same level, so reducing it to 8 bits returns v exactly. It also makes
                        // the byte order irrelevant.
                        row[(x * channels + ch) * 2] = v[ch];
                        row[(x * channels + ch) * 2 + 1] = v[ch];
                    } else {
                        row[x * channels + ch] = v[ch];
                    }
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Runs the interlace passes itself when Adam7 is set, which is why the whole picture is held
    // in memory instead of being written row by row.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class PngFlavours : public ::testing::TestWithParam<PngCase> {};

// Sizes are asserted before the pixel loop, so pixelAt cannot index past a short buffer. The loop
// stops at the first wrong pixel and names its position.
TEST_P(PngFlavours, DecodeToPremultipliedRgbaTopRowFirst) {
    const PngCase& c = GetParam();
    std::vector<uint8_t> bytes = encodePngCase(c);
    std::string error;
    auto img = decodeImage(bytes, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, kW);
    ASSERT_EQ(img->height, kH);
    ASSERT_EQ(img->rgba.size(), size_t(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(pixelAt(*img, x, y), premultiplied(c.expected(x, y))) << "at " << x << "," << y;
}

// For formats that store no alpha: the decoder has to fill in 255, even in column 0, where
// pattern() itself is transparent.
Rgba opaque(Rgba p) { return {p.r, p.g, p.b, 255}; }
Rgba grey(uint8_t v, uint8_t a = 255) { return {v, v, v, a}; }

// The last argument turns the case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, PngFlavours,
    ::testing::Values(
        PngCase{"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, pattern},
        PngCase{"rgb8", PNG_COLOR_TYPE_RGB, 8, false, [](int x, int y) { return opaque(pattern(x, y)); }},
        PngCase{"grey8", PNG_COLOR_TYPE_GRAY, 8, false, [](int x, int y) { return grey(pattern(x, y).r); }},
        PngCase{"grey1", PNG_COLOR_TYPE_GRAY, 1, false,
                [](int x, int y) { return grey(pattern(x, y).r >= 128 ? 255 : 0); }},
        PngCase{"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false,
                [](int x, int y) { return grey(pattern(x, y).r, pattern(x, y).a); }},
        PngCase{"palette4WithTransparency", PNG_COLOR_TYPE_PALETTE, 4, false,
                [](int x, int y) {
                    // Index 2 is blue with alpha 0, so it must decode to four zeros; index 1 is
                    // half-transparent green and must come out as (0, 128, 0, 128).
                    const Rgba colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 255}};
                    return colours[(x + y) % 4];
                }},
        PngCase{"rgb16", PNG_COLOR_TYPE_RGB, 16, false, [](int x, int y) { return opaque(pattern(x, y)); }},
        PngCase{"rgba16Interlaced", PNG_COLOR_TYPE_RGBA, 16, true, pattern},
        PngCase{"rgba8Interlaced", PNG_COLOR_TYPE_RGBA, 8, true, pattern}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- JPEG ----

struct JpegCase {
    // One JPEG colour space to try, on a picture split into two flat halves. Samples beyond
    // `components` are left zero and not read.
    const char* name;
    J_COLOR_SPACE space;
    int components;
    uint8_t left[4], right[4];  // input samples of the left and right halves
    Rgba expectLeft, expectRight;
};

// Sample `c` of pixel (x, y); the JPEG has as many components as `space` needs.
using SampleFn = std::function<uint8_t(int x, int y, int c)>;

// Encodes w by h pixels, asking `sample` for one component at a time, row by row from the top.
std::vector<uint8_t> encodeJpeg(J_COLOR_SPACE space, int components, int w, int h, const SampleFn& sample) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory and enlarges it as needed. The pointer and
    // size are final only after jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Picks the stored colour space from in_color_space, so that must be set first; it also resets
    // quality and sampling, so those must come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // The default for colour pictures stores chroma at half resolution. Factors of 1 keep it at
    // full resolution, so colours are not averaged across neighbouring pixels.
    for (int i = 0; i < cinfo.num_components; ++i) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * components);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and tells `sample` the
    // current row.
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < components; ++ch)
                row[size_t(x) * components + ch] = sample(x, int(cinfo.next_scanline), ch);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    free(mem);
    return out;
}

class JpegKinds : public ::testing::TestWithParam<JpegCase> {};

// The colour edge at x = 16 lies on a border of JPEG's 8 by 8 blocks, so no block mixes the two
// colours and only small rounding losses remain.
TEST_P(JpegKinds, DecodeOpaqueWithColoursKept) {
    const JpegCase& c = GetParam();
    auto bytes = encodeJpeg(c.space, c.components, 32, 16,
                            [&](int x, int, int ch) { return (x < 16 ? c.left : c.right)[ch]; });
    std::string error;
    auto img = decodeImage(bytes, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 32);
    EXPECT_EQ(img->height, 16);
    auto near = [](Rgba got, Rgba want) {
        // JPEG is lossy, so colours may be off by up to 6 a channel; alpha is not stored and must
        // be exactly 255.
        auto d = [](int a, int b) { return std::abs(a - b) <= 6; };
        return d(got.r, want.r) && d(got.g, want.g) && d(got.b, want.b) && got.a == want.a;
    };
    EXPECT_PRED2(near, pixelAt(*img, 2, 3), c.expectLeft);
    EXPECT_PRED2(near, pixelAt(*img, 29, 12), c.expectRight);
}

// In the inverted CMYK case red is C * K / 255, and green and blue follow from M and Y alike. The
// right half, 255 with K = 128, therefore gives 128 in all three.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, JpegKinds,
    ::testing::Values(
        JpegCase{"rgb", JCS_RGB, 3, {230, 20, 20}, {20, 20, 230}, {230, 20, 20, 255}, {20, 20, 230, 255}},
        JpegCase{"grey", JCS_GRAYSCALE, 1, {40}, {210}, {40, 40, 40, 255}, {210, 210, 210, 255}},
        // Stored inverted, as image editors write CMYK: 255 means no ink.
        JpegCase{"cmyk", JCS_CMYK, 4, {255, 0, 255, 255}, {255, 255, 255, 128},
                 {255, 0, 255, 255}, {128, 128, 128, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- WebP ----

// The test picture as lossless WebP; `exact` keeps the colour under fully transparent pixels,
// which the encoder may otherwise change.
std::vector<uint8_t> encodeWebp(bool exact) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = pattern(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return {};
    config.lossless = 1;
    config.exact = exact;
    // Keeps the picture as ARGB. It must be set before the import, which would otherwise convert
    // to YUV and lose colour. Width and height are needed by then too.
    picture.use_argb = 1;
    picture.width = kW;
    picture.height = kH;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&picture, rgba.data(), kW * 4) && WebPEncode(&config, &picture);
    // A failed encode gives an empty vector, which the test checks for. The bytes are copied out
    // here because WebPMemoryWriterClear frees the writer's buffer.
    std::vector<uint8_t> bytes(writer.mem, writer.mem + (ok ? writer.size : 0));
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return bytes;
}

// Lossless WebP gives the very pixels its PNG gives, so either can stand for the other under
// the same name (the browser's data packages hold the smaller).
TEST(DecodeImage, LosslessWebpDecodesToThePixelsOfItsPng) {
    const std::vector<uint8_t> png = encodePngCase(PngCase{"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, pattern});
    auto fromPng = decodeImage(png);
    ASSERT_TRUE(fromPng);
    // Both settings must match: colour under alpha 0, as in column 0, becomes zero when
    // premultiplied, so what the encoder does to it cannot show.
    for (bool exact : {true, false}) {
        const std::vector<uint8_t> webp = encodeWebp(exact);
        ASSERT_FALSE(webp.empty());
        std::string error;
        auto img = decodeImage(webp, &error);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width, kW);
        EXPECT_EQ(img->height, kH);
        EXPECT_EQ(img->rgba, fromPng->rgba) << "exact " << exact;
    }
}

// ---- damaged input ----

std::vector<uint8_t> smallPng() {
    return encodePngCase(PngCase{"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, pattern});
}

// Rewrites the IHDR size fields and fixes their CRC, so only the size is wrong.
std::vector<uint8_t> withDeclaredSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        // PNG numbers are big-endian: 100000 is written as 00 01 86 A0.
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    // The 8-byte signature, the chunk length and the chunk type come first, so width is at 16 and
    // height at 20. The CRC at 29 covers the type and the 13 data bytes, 17 bytes from offset 12.
    put(16, w);
    put(20, h);
    put(29, uint32_t(crc32(0, &png[12], 17)));
    return png;
}

TEST(DecodeImage, DamagedOrForeignBytesFailWithAMessage) {
    std::vector<uint8_t> png = smallPng();
    // Noise, so that most of the file is scan data and the cuts land inside it.
    std::vector<uint8_t> jpeg = encodeJpeg(JCS_RGB, 3, 64, 64, [](int x, int y, int ch) {
        return uint8_t((x * 7919 + y * 104729 + ch * 31) * 2654435761u >> 24);
    });
    std::vector<uint8_t> flipped = png;
    flipped[png.size() / 2] ^= 0x55;  // inside the image data: CRC and zlib both object
    const std::string text = "just some text";
    const std::vector<uint8_t> webp = encodeWebp(true);
    std::vector<uint8_t> webpFlipped = webp;
    webpFlipped[webp.size() / 2] ^= 0x55;
    std::vector<uint8_t> webpHuge = webp;  // the VP8L header's 14-bit width and height all ones
    // These bytes follow the 12-byte RIFF header, the 8-byte chunk header and the one-byte VP8L
    // signature. Sizes are stored minus one, so all ones claims 16384 by 16384.
    for (size_t i = 21; i < 25 && i < webpHuge.size(); ++i) webpHuge[i] = 0xFF;

    // Some cuts are subtle. Dropping the last 4 bytes of the PNG removes only the CRC of its end
    // chunk, after complete image data. For a JPEG cut short libjpeg itself merely warns and fills
    // in the rest, yet here that must count as failure.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in the header", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
        {"png cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png without its end", std::vector<uint8_t>(png.begin(), png.end() - 4)},
        {"png with a flipped byte", flipped},
        {"png claiming a huge size", withDeclaredSize(png, 100000, 100000)},
        {"png claiming zero width", withDeclaredSize(png, 0, 7)},
        {"jpeg marker only", {0xFF, 0xD8, 0xFF}},
        {"jpeg cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg cut in the header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200)},
        {"webp header only", std::vector<uint8_t>(webp.begin(), webp.begin() + 12)},
        {"webp cut in half", std::vector<uint8_t>(webp.begin(), webp.begin() + webp.size() / 2)},
        {"webp with a flipped byte", webpFlipped},
        {"webp claiming a size it has no pixels for", webpHuge},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        auto img = decodeImage(c.bytes, &error);
        EXPECT_FALSE(img) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// ---- writing ----

struct ReadBack {
    // The colour type starts at -1 because 0 is a real PNG type, greyscale; a failed read thus
    // matches none.
    int width = 0, height = 0, colorType = -1;
    std::vector<uint8_t> samples;  // as stored: RGB or straight RGBA
};

// Reads the file with libpng itself, so the test checks the file, not our own decoder.
bool readPngStream(std::FILE* f, ReadBack& r) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    r.width = int(png_get_image_width(png, info));
    r.height = int(png_get_image_height(png, info));
    r.colorType = png_get_color_type(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    r.samples.resize(rowBytes * r.height);
    for (int y = 0; y < r.height; ++y) png_read_row(png, &r.samples[rowBytes * y], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

ReadBack readPngFile(const std::string& path) {
    ReadBack r;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return r;
    // Keeping the setjmp code in its own function means the file is closed on both outcomes.
    bool ok = readPngStream(f, r);
    std::fclose(f);
    // Drops partly read data, so a bad file looks the same as one that could not be opened.
    return ok ? r : ReadBack{};
}

class WritePng : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, not a string
        // literal. Each test gets its own directory.
        char tmpl[] = "/tmp/trimora-codec-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;

    // Premultiplied: opaque red, half-transparent green, fully transparent.
    const std::vector<uint8_t> pixels_ = {255, 0, 0, 255, 0, 100, 0, 128, 0, 0, 0, 0,
                                          10, 20, 30, 255, 50, 40, 30, 200, 1, 1, 1, 2};
};

// Half-transparent green shows the conversion: 100 at alpha 128 is stored as 100 * 255 / 128 =
// 199, and decoding rounds that back to 100. The values must survive the round trip unchanged,
// even 1 at alpha 2.
TEST_F(WritePng, KeepsStraightAlphaAndDecodesBackExactly) {
    std::string path = dir_ + "/Image_Save.png";
    std::string error;
    ASSERT_TRUE(engine::writePng(path, 3, 2, pixels_.data(), true, &error)) << error;

    ReadBack r = readPngFile(path);
    EXPECT_EQ(r.colorType, PNG_COLOR_TYPE_RGBA);
    ASSERT_EQ(r.width, 3);
    ASSERT_EQ(r.height, 2);
    EXPECT_EQ(std::vector<uint8_t>(r.samples.begin(), r.samples.begin() + 8),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 199, 0, 128}));

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto img = decodeImage(bytes, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->rgba, pixels_);
}

// Over black a premultiplied colour is already the blended result, so the colour bytes are stored
// as they are and alpha is dropped: green stays 100 and does not become 199.
TEST_F(WritePng, WithoutAlphaStoresRgbOverBlack) {
    std::string path = dir_ + "/Image_Save.png";
    std::string error;
    ASSERT_TRUE(engine::writePng(path, 3, 2, pixels_.data(), false, &error)) << error;

    ReadBack r = readPngFile(path);
    EXPECT_EQ(r.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(r.samples, (std::vector<uint8_t>{255, 0, 0, 0, 100, 0, 0, 0, 0,
                                               10, 20, 30, 50, 40, 30, 1, 1, 1}));
}

// Covers two failures: a directory that does not exist, where the message must contain the path,
// and a width of zero, which must not leave an empty file behind.
TEST_F(WritePng, ReportsAFailedWriteAndLeavesNoFile) {
    std::string path = dir_ + "/missing-dir/Image_Save.png";
    std::string error;
    EXPECT_FALSE(engine::writePng(path, 3, 2, pixels_.data(), true, &error));
    EXPECT_NE(error.find("missing-dir"), std::string::npos) << error;
    EXPECT_FALSE(engine::writePng(dir_ + "/zero.png", 0, 2, pixels_.data(), true, &error));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/zero.png"));
}

}  // namespace
