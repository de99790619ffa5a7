#include "formats/picture_signatures.h"

#include <algorithm>

namespace pw {

namespace {

std::uint32_t littleLong(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (static_cast<std::uint32_t>(b[at + 1]) << 8) | (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

bool hasPngSignature(std::span<const std::uint8_t> head) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return head.size() >= 8 && std::equal(Signature, Signature + 8, head.begin());
}

bool hasBmpSignature(std::span<const std::uint8_t> head) {
    if (head.size() < PictureSignatureBytes || head[0] != 'B' || head[1] != 'M') return false;
    // The header sizes of the BMP versions: OS/2 1.x, Windows 3 and its
    // extensions, OS/2 2.x, Windows 95 and 98.
    constexpr std::uint32_t InfoSizes[] = {12, 40, 52, 56, 64, 108, 124};
    const std::uint32_t fileSize = littleLong(head, 2);
    const std::uint32_t reserved = littleLong(head, 6);
    const std::uint32_t pixelsAt = littleLong(head, 10);
    const std::uint32_t infoSize = littleLong(head, 14);
    if (std::find(std::begin(InfoSizes), std::end(InfoSizes), infoSize) == std::end(InfoSizes)) return false;
    // Some writers leave the file size 0; one that is given holds both headers.
    const bool sizeSane = fileSize == 0 || fileSize >= 14 + infoSize;
    return reserved == 0 && sizeSane && pixelsAt >= 14 + infoSize;
}

}  // namespace pw
