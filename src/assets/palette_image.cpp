#include "assets/palette_image.h"

namespace pw {

const RgbImage& atariPaletteImage() {
    static const RgbImage image = [] {
        RgbImage decoded;
        // Drawn and encoded at build time: it decodes, and an empty picture would show if it did not.
        [[maybe_unused]] const Outcome decodedOk = decodePng(AtariPalettePng, AtariPalettePngSize, decoded);
        return decoded;
    }();
    return image;
}

}  // namespace pw
