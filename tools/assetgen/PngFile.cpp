/*
 * Saves a Cairo ARGB32 image surface as an 8-bit PNG through libpng. A first pass over the pixels
 * decides whether the file needs an alpha channel; then each row is converted from Cairo's layout
 * into one reused buffer and handed to libpng. Failures come back as false with a message that
 * starts with the path.
 */
#include "tools/assetgen/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

// Stops at the first pixel whose top byte, the alpha, is below 255. Rows are found through the
// stride, since Cairo may pad them beyond width * 4 bytes.
bool opaque(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// Cairo keeps colour premultiplied by alpha in native-endian words; a PNG holds it straight, in bytes.
// The rounding is cairo's own, so the files hold the pixels cairo would have written.
void straightRow(const uint32_t* in, int width, bool withAlpha, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Handled apart because the division below would be by zero.
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 0xff) {
            // Adding a / 2 rounds to nearest. With a = 128 and r = 64 this is (16320 + 64) / 128 =
            // 128. As a premultiplied channel is at most a, the result stays within 255.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        *out++ = static_cast<unsigned char>(r);
        *out++ = static_cast<unsigned char>(g);
        *out++ = static_cast<unsigned char>(b);
        if (withAlpha) *out++ = static_cast<unsigned char>(a);
    }
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        error = path + ": not an ARGB32 image surface";
        return false;
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool withAlpha = !opaque(data, width, height, stride);

    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also reached when png itself is null, which libpng accepts here.
        png_destroy_write_struct(&png, nullptr);
        error = path + ": out of memory";
        return false;
    }
    // The bytes per pixel must match what straightRow emits. The buffer is created before setjmp
    // so that a jump back does not skip its destructor.
    std::vector<unsigned char> row(size_t(width) * (withAlpha ? 4 : 3));
    // libpng reports errors by jumping back here, with setjmp then returning nonzero. The file and
    // the row buffer are still released by their destructors on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path + ": cannot be written";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        straightRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), width, withAlpha,
                    row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may fail to reach the disk only now, and FileCloser ignores what fclose
    // returns, so the flush has to be checked here.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace assetgen
