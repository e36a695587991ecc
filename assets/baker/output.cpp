/*
 * Encodes finished canvases as PNG or JPEG, writes the bytes to disk and keeps the pixels so that
 * later drawing can ask for them by name. Both image methods follow one path: encode, then file(),
 * which writes through writeFile and records the file name, then keep(), which stores a copy under
 * the plain name. names_ therefore holds scaled names and other files too, while images_ and
 * byName_ share the same surfaces under plain names. An image has to be saved before image() asks
 * for it, and just once per Output; breaking either rule ends the program, as does a failed write.
 */
#include "output.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bake {

namespace {

// libpng hands over the encoded data in pieces; each is appended to the vector that encodePng
// registered as the io pointer.
void pngWrite(png_structp p, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    out->insert(out->end(), data, data + len);
}

// The data stays in memory, so there is nothing to flush.
void pngFlush(png_structp) {}

// cairo keeps premultiplied native-endian ARGB; files want straight RGBA bytes.
std::vector<uint8_t> straightRgba(cairo_surface_t* s) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, which may be larger than w * 4, while the output rows are
        // packed without gaps.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        uint8_t* o = &out[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            unsigned a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            // Divides the alpha back out, rounding to nearest: a = 128 and r = 64 give (16320 +
            // 64) / 128 = 128. Opaque pixels need no change, and a = 0 has its own branch because
            // it cannot be a divisor.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            } else if (a == 0) {
                r = g = b = 0;
            }
            o[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            o[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            o[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            o[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> encodePng(cairo_surface_t* s) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<uint8_t> rgba = straightRgba(s);
    std::vector<uint8_t> out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // libpng reports errors by jumping back to this point, so it has to be set before the writing
    // calls below. The jump is turned into an exception after the structs are freed.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(p, &out, pngWrite, pngFlush);
    png_set_compression_level(p, 6);
    png_set_IHDR(p, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    for (int y = 0; y < h; ++y) png_write_row(p, &rgba[static_cast<size_t>(y) * w * 4]);
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

// Creates missing parent folders as well and accepts a folder that already exists.
Output::Output(std::string dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }

Output::~Output() {
    // byName_ points to the same surfaces, so freeing them through images_ releases each one once.
    for (auto& [name, s] : images_) cairo_surface_destroy(s);
}

std::string Output::path(const std::string& name) const { return dir_ + "/" + name; }

void Output::keep(const std::string& name, cairo_surface_t* s) {
    if (byName_.count(name)) {
        std::fprintf(stderr, "trimora_bake: %s baked twice\n", name.c_str());
        std::exit(1);
    }
    // A copy, so that a canvas drawn on after saving does not change what was saved.
    cairo_surface_flush(s);
    cairo_surface_t* copy = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(s, &sx, &sy);
    // Carries over the device scale, so an image of twice the pixels still measures the same in
    // drawing units when later art paints it.
    cairo_surface_set_device_scale(copy, sx, sy);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE replaces the pixels, alpha included, instead of blending them over the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    images_.emplace_back(name, copy);
    byName_[name] = copy;
}

std::string Output::fileName(const std::string& name) const {
    if (bakeScale() == 1) return name;
    const size_t dot = std::min(name.rfind('.'), name.size());
    std::string scaled(name, 0, dot);
    scaled += '@';
    scaled += std::to_string(bakeScale());
    scaled += 'x';
    scaled.append(name, dot, std::string::npos);
    return scaled;
}

void Output::png(const std::string& name, const Canvas& c) {
    file(fileName(name), encodePng(c.surface()));
    keep(name, c.surface());
}

void Output::jpeg(const std::string& name, const Canvas& c, int quality) {
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard error handler ends the process on a fatal error, so no error code is checked
    // below. It must be in place before jpeg_create_compress.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates this buffer and may replace it as it grows, so mem and memSize are read
    // after jpeg_finish_compress, copied, and released with free.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quality, so jpeg_set_quality has to
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {  // backgrounds are opaque; alpha is dropped
            row[x * 3 + 0] = (px[x] >> 16) & 255;
            row[x * 3 + 1] = (px[x] >> 8) & 255;
            row[x * 3 + 2] = px[x] & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    file(fileName(name), std::vector<uint8_t>(mem, mem + memSize));
    std::free(mem);
    keep(name, s);
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp = path + ".tmp";
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the check comes after it; a failed open or write also
    // still shows in the stream state.
    f.close();
    if (!f) {
        std::fprintf(stderr, "trimora_bake: cannot write %s\n", tmp.c_str());
        std::exit(1);
    }
    std::error_code err;
    std::filesystem::rename(tmp, path, err);
    if (err) {
        std::fprintf(stderr, "trimora_bake: cannot rename %s to %s: %s\n", tmp.c_str(), path.c_str(),
                     err.message().c_str());
        std::exit(1);
    }
}

void Output::file(const std::string& name, const std::vector<uint8_t>& bytes) {
    writeFile(path(name), bytes);
    // Records the name as written, with any scale suffix, which is the form checkNames looks up.
    names_.push_back(name);
}

// Goes through png(), so the tile gets the scale suffix and can be fetched with image() like other
// pictures.
void Output::solidTile(const std::string& name, const Color& colour) {
    Canvas tile(16, 16);
    setColor(tile.cr(), colour);
    cairo_paint(tile.cr());
    png(name, tile);
}

// Takes the plain name at any scale. The surface belongs to this Output and is gone once that is
// destroyed, so callers must not free it.
cairo_surface_t* Output::image(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        std::fprintf(stderr, "trimora_bake: %s is needed before it is baked\n", name.c_str());
        std::exit(1);
    }
    return it->second;
}

}  // namespace bake
