#include "assets/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace pw {

namespace {

// What libpng reported last; it is kept here because its error handler leaves
// by longjmp.
struct PngMessage {
    char text[200] = "";
};

[[noreturn]] void raiseError(png_structp png, png_const_charp message) {
    if (auto* m = static_cast<PngMessage*>(png_get_error_ptr(png))) {
        std::strncpy(m->text, message ? message : "libpng error", sizeof m->text - 1);
        m->text[sizeof m->text - 1] = '\0';
    }
    png_longjmp(png, 1);
}
// libpng's defaults print to stderr; a failure is reported by the return value.
void ignoreWarning(png_structp, png_const_charp) {}

Outcome fail(const char* text) { return Outcome::refused(text); }

// The encoded bytes and how far libpng has read them.
struct MemoryCursor {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
};

void readFromMemory(png_structp png, png_bytep dest, png_size_t length) {
    auto* cursor = static_cast<MemoryCursor*>(png_get_io_ptr(png));
    if (length > cursor->size - cursor->pos) png_error(png, "the data ends too early");
    std::memcpy(dest, cursor->data + cursor->pos, length);
    cursor->pos += length;
}

struct PngReader {
    PngMessage message;
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, raiseError, ignoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

// The steps that call into libpng are kept apart, each with its own setjmp
// and no objects with destructors in its frame, so that a longjmp out of libpng
// skips nothing that needs cleaning up.

// Reads the header and sets up the conversion to 8-bit RGB.
bool readHeader(PngReader& reader, MemoryCursor& cursor, png_uint_32& width, png_uint_32& height) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &cursor, readFromMemory);
    png_set_user_limits(png, MaxDecodedImageSide, MaxDecodedImageSide);
    png_read_info(png, info);

    // Every colour type and depth becomes 8-bit RGB. Transparency, whether an
    // alpha channel or a tRNS chunk, is dropped alike: a transparent pixel
    // keeps the colour it was stored with.
    const int colorType = png_get_color_type(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) || transparentColour) png_set_strip_alpha(png);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 3 ||
        png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 3)
        png_error(png, "the pixel format cannot be converted to RGB");
    return true;
}

// Reads the pixels into the rows, then the rest of the file up to its end chunk.
bool readPixels(PngReader& reader, png_bytepp rows) {
    png_structp png = reader.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}
void flushNothing(png_structp) {}

struct PngWriter {
    PngMessage message;
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, raiseError, ignoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

int filterFlags(int rowFilter) {
    switch (rowFilter) {
        case 0: return PNG_FILTER_NONE;
        case 1: return PNG_FILTER_SUB;
        case 2: return PNG_FILTER_UP;
        case 3: return PNG_FILTER_AVG;
        case 4: return PNG_FILTER_PAETH;
        default: return PNG_ALL_FILTERS;
    }
}

bool writeAll(PngWriter& writer, const RgbImage& image, png_bytepp rows, const PngEncoding& encoding,
              std::vector<unsigned char>& out) {
    png_structp png = writer.png;
    png_infop info = writer.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, encoding.compressionLevel);
    if (encoding.compressionLevel == 9) png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filterFlags(encoding.rowFilter));
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Outcome decodePng(const unsigned char* data, std::size_t size, RgbImage& out) {
    out = RgbImage{};
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        return fail("not a PNG picture");
    }

    // The size is checked before libpng sees the header: its own limit would
    // only say that the header is invalid.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        const auto side = [data](std::size_t at) {
            return (static_cast<std::uint32_t>(data[at]) << 24) | (static_cast<std::uint32_t>(data[at + 1]) << 16) |
                   (static_cast<std::uint32_t>(data[at + 2]) << 8) | data[at + 3];
        };
        const std::uint32_t w = side(16);
        const std::uint32_t h = side(20);
        if (w > MaxDecodedImageSide || h > MaxDecodedImageSide ||
            static_cast<long long>(w) * h > MaxDecodedImagePixels)
            return fail("the picture is too large");
    }

    PngReader reader;
    if (!reader.info) {
        return fail("out of memory");
    }
    MemoryCursor cursor{data, size, 0};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(reader, cursor, width, height)) {
        return fail(reader.message.text);
    }
    if (width == 0 || height == 0 || width > MaxDecodedImageSide || height > MaxDecodedImageSide ||
        static_cast<long long>(width) * height > MaxDecodedImagePixels) {
        return fail("the picture is too large");
    }

    RgbImage image;
    std::vector<png_bytep> rows;
    try {
        image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgb.data() + static_cast<std::size_t>(y) * width * 3;
    if (!readPixels(reader, rows.data())) {
        return fail(reader.message.text);
    }

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    out = std::move(image);
    return Outcome::done();
}

Outcome encodePng(const RgbImage& image, std::vector<unsigned char>& out, PngEncoding encoding) {
    out.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        return fail("the picture has no pixels");
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
    PngWriter writer;
    if (!writer.info) {
        return fail("out of memory");
    }
    if (!writeAll(writer, image, rows.data(), encoding, out)) {
        out.clear();
        return fail(writer.message.text);
    }
    return Outcome::done();
}

}  // namespace pw
