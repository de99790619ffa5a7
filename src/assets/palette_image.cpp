#include "assets/palette_image.h"

namespace pw {

const RgbImage& atariPaletteImage() {
    static const RgbImage image = [] {
        RgbImage decoded;
        decodePng(AtariPalettePng, AtariPalettePngSize, decoded);
        return decoded;
    }();
    return image;
}

}  // namespace pw
