// Build-time tool: draws the program's icon, pixel art made from the built-in
// font's "A" in the Atari's rainbow colours on a blue field, and writes it as
// PNG at each size the desktop asks for (16 x 16 art at whole scales).
//
// Usage: make_icons OUTPUT_DIR NAME   (writes OUTPUT_DIR/NAME-SIZE.png)
#include <cstdio>
#include <string>

#include "assets/app_icon.h"
#include "assets/png_codec.h"
#include "formats/file_access.h"

namespace {

constexpr int ArtSide = pw::IconArtSide;
constexpr int Sizes[] = {16, 32, 48, 64, 128, 256};

pw::Rgb artPixel(int x, int y) { return pw::iconArtPixel(x, y); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME\n", argc > 0 ? argv[0] : "make_icons");
        return 2;
    }
    for (const int size : Sizes) {
        const int scale = size / ArtSide;
        pw::RgbImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 3)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.setPixel(x, y, artPixel(x / scale, y / scale));
        std::vector<unsigned char> png;
        const std::string path = std::string(argv[1]) + "/" + argv[2] + "-" + std::to_string(size) + ".png";
        pw::Outcome written = pw::encodePng(image, png, {9, -1});
        if (written) written = pw::writeFileAtomic(path, png);
        if (!written) {
            std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), written.reason().c_str());
            return 1;
        }
    }
    return 0;
}
