// Both libraries report errors by longjmp. Each decoder keeps the setjmp in a function whose
// frame holds nothing with a destructor, and the jump never crosses a C++ frame that has one:
// the output buffer is owned by the caller, and the callbacks libpng and libjpeg run are
// plain functions.
#include "engine/resources/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <webp/decode.h>

#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// Bounds what a damaged header can make us allocate (64 Mpixels = 256 MB).
constexpr unsigned kMaxSide = 16384;
// The side limit alone would allow 2^28 pixels, so the area has its own bound: 16384 x 4096 is
// exactly 2^26 and passes, 16384 x 4097 does not.
constexpr size_t kMaxPixels = size_t(1) << 26;

// The length is tested first, so a file shorter than the signature is refused without reading past
// its end.
bool isPng(const std::vector<uint8_t>& b) {
    static const uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kMagic, 8) == 0;
}

bool isJpeg(const std::vector<uint8_t>& b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// "RIFF", the size, "WEBP".
bool isWebp(const std::vector<uint8_t>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0;
}

// Each decoder calls this on the header's size before it allocates pixels. The sides are tested
// before the product, which then cannot overflow, and a negative size cast to unsigned fails as
// too large.
bool sizeAllowed(unsigned w, unsigned h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && size_t(w) * h <= kMaxPixels;
}

// Expects whole RGBA pixels and leaves alpha as it is. Adding 127 rounds to nearest: colour 200 at
// alpha 128 gives (25600 + 127) / 255 = 100. Alpha 0 turns the colour black.
void premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
    }
}

// ---- PNG ----

struct PngSource {
    // Borrowed from the caller's bytes, which must outlive the decoding.
    const uint8_t* data;
    size_t size;
    size_t pos;
    // A plain array rather than a string, so that a longjmp skips no destructor.
    char error[200];
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // `pos` never passes `size`, so the subtraction cannot wrap, whereas `pos + n` could.
    // png_error does not return, so the copy below runs only when all n bytes are there.
    if (n > src->size - src->pos) png_error(png, "the file ends too soon");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng requires that an error handler never returns. The message is copied into the source
// first, because the jump ends with the read struct destroyed.
void pngError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->error, sizeof src->error, "%s", message);
    png_longjmp(png, 1);
}

// Given to libpng in place of its default handler, which would print warnings to stderr; decoding
// simply goes on.
void pngWarning(png_structp, png_const_charp) {}

// Every PNG flavour comes out as straight RGBA8.
bool decodePng(PngSource& src, Image& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, pngError, pngWarning);
    if (!png) {
        std::snprintf(src.error, sizeof src.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(src.error, sizeof src.error, "out of memory");
        return false;
    }
    // Every png_error from here on lands in this branch, including those raised below and in
    // pngRead. `png` and `info` are set before the setjmp and not changed after it, so they still
    // hold their values for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, pngRead);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    if (!sizeAllowed(w, h)) png_error(png, "image too large");
    int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    // Brings 16-bit channels down to 8 bits by scaling, not by cutting off the low byte.
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Opaque alpha is added only where no alpha will exist: a tRNS chunk already becomes an alpha
    // channel through the expansion above.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to be asked for before the update below. It gives 7 passes for an interlaced file and 1
    // otherwise.
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written straight into a buffer of w * 4 bytes each, so any other row length
    // would run over into the next row or past the end.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected pixel layout");

    out.width = int(w);
    out.height = int(h);
    out.rgba.assign(size_t(w) * h * 4, 0);
    // An interlaced pass fills in only some pixels, so every pass must go over the same rows, with
    // the earlier passes' pixels still in them.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, &out.rgba[size_t(y) * w * 4], nullptr);
    }
    // Reads on to the end of the file, so one that breaks off after its last row still counts as
    // damaged.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG ----

struct JpegErrors {
    // Must stay the first member: jpegFail gets a pointer to `mgr` and casts it to the whole
    // struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char error[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->error);
    std::longjmp(errors->jump, 1);
}

// A truncated file would otherwise decode with grey rows at the bottom; it counts as damaged.
void jpegMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings, the others trace messages. Anything but the early end of file
    // is dropped silently and decoding continues.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) jpegFail(cinfo);
}

bool decodeJpeg(const std::vector<uint8_t>& bytes, Image& out, char* error, size_t errorSize) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFail;
    errors.mgr.emit_message = jpegMessage;
    errors.error[0] = '\0';
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        // `errors` lives in this frame, so its text is copied to the caller's buffer before
        // returning.
        std::snprintf(error, errorSize, "%s", errors.error);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!sizeAllowed(cinfo.image_width, cinfo.image_height)) {
        std::snprintf(errors.error, sizeof errors.error, "image too large");
        std::longjmp(errors.jump, 1);
    }
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB, so those two are taken as CMYK and
    // converted after decoding. The other colour spaces come out as RGBA with alpha 255.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);

    unsigned w = cinfo.output_width, h = cinfo.output_height;
    out.width = int(w);
    out.height = int(h);
    out.rgba.assign(size_t(w) * h * 4, 0);
    while (cinfo.output_scanline < h) {
        // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out
        // afresh each time.
        JSAMPROW row = &out.rgba[size_t(cinfo.output_scanline) * w * 4];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    if (cmyk) {
        // Photoshop writes inverted CMYK, which is what nearly every CMYK JPEG is.
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            // The fourth byte is K here, not alpha. Inverted, 255 means no ink, so each colour is
            // its channel times K: 128 with K 102 gives (13056 + 127) / 255 = 51.
            unsigned k = out.rgba[i + 3];
            for (int c = 0; c < 3; ++c) out.rgba[i + c] = uint8_t((out.rgba[i + c] * k + 127) / 255);
            // The K byte becomes opaque alpha; left as it was, premultiply would darken the
            // colours a second time.
            out.rgba[i + 3] = 255;
        }
    }
    return true;
}

// ---- WebP ----

// Straight RGBA, as the other decoders give it; null when decoded, else why not.
const char* decodeWebp(const std::vector<uint8_t>& bytes, Image& image) {
    int w = 0, h = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) return "no WebP header";
    if (!sizeAllowed(unsigned(w), unsigned(h))) return "too large";
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    const int stride = w * 4;
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.rgba.data(), image.rgba.size(), stride))
        return "the pixels do not decode";
    return nullptr;
}

}  // namespace

// The leading bytes choose the decoder. Each one delivers straight RGBA into a local image, so a
// picture that fails halfway is dropped with it and the caller gets only the reason.
std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    Image image;
    if (isPng(bytes)) {
        PngSource src{bytes.data(), bytes.size(), 0, {}};
        if (!decodePng(src, image)) return fail(std::string("damaged PNG: ") + src.error);
    } else if (isJpeg(bytes)) {
        char why[JMSG_LENGTH_MAX] = {};
        if (!decodeJpeg(bytes, image, why, sizeof why)) return fail(std::string("damaged JPEG: ") + why);
    } else if (isWebp(bytes)) {
        if (const char* why = decodeWebp(bytes, image)) return fail(std::string("damaged WebP: ") + why);
    } else {
        return fail(bytes.empty() ? "empty file" : "neither a PNG, a JPEG nor a WebP image");
    }
    // The one place where decoded colours are premultiplied, so the decoders must not do it
    // themselves.
    premultiply(image.rgba);
    return image;
}

// Undoes the premultiplication into a packed copy, then has libpng encode that copy in two calls,
// one for the size and one for the bytes.
std::optional<std::vector<uint8_t>> encodePng(int width, int height, const uint8_t* premultipliedRgba,
                                              bool keepAlpha, std::string* error, bool fast) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (width <= 0 || height <= 0 || !premultipliedRgba) return fail("no pixels to write");

    size_t pixels = size_t(width) * size_t(height);
    int channels = keepAlpha ? 4 : 3;
    std::vector<uint8_t> straight(pixels * channels);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = premultipliedRgba + i * 4;
        uint8_t* q = &straight[i * channels];
        unsigned a = p[3];
        if (!keepAlpha) {
            // Without alpha the picture is what it shows over black: the premultiplied colour.
            std::memcpy(q, p, 3);
        } else if (a == 0) {
            // Nothing can be divided by alpha 0, and the colour was already lost when it was
            // premultiplied.
            q[0] = q[1] = q[2] = q[3] = 0;
        } else {
            for (int c = 0; c < 3; ++c) {
                // Half of alpha is added to round: 100 at alpha 128 gives (25500 + 64) / 128 =
                // 199. An original 200 can thus come back one lower.
                unsigned v = (p[c] * 255u + a / 2) / a;
                // A colour greater than its alpha would exceed a byte: 200 at alpha 100 gives 510,
                // held at 255.
                q[c] = uint8_t(v > 255 ? 255 : v);
            }
            q[3] = uint8_t(a);
        }
    }

    png_image image;
    // libpng requires the struct zeroed before its first use, the `opaque` pointer above all.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports in `size` how many bytes the PNG needs. The row
    // stride of 0 means the rows are packed without gaps.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, straight.data(), 0, nullptr))
        return fail(std::string("cannot encode PNG: ") + image.message);
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, straight.data(), 0, nullptr))
        return fail(std::string("cannot encode PNG: ") + image.message);
    png_image_free(&image);
    // The second call sets `size` to the bytes really written, so the vector is cut to that.
    encoded.resize(size);
    return encoded;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* premultipliedRgba,
              bool keepAlpha, std::string* error) {
    // The whole PNG is built in memory first, so a failed encoding returns, with `error` already
    // set, before any file is touched.
    std::optional<std::vector<uint8_t>> encoded = encodePng(width, height, premultipliedRgba, keepAlpha, error);
    if (!encoded) return false;
    return FileUtils::instance().writeFileAtomically(path, encoded->data(), encoded->size(), error);
}

}  // namespace engine
