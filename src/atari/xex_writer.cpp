/*
 * Builds a DOS binary load file in memory. It starts with the $FFFF header, then writes each
 * segment as its start, its inclusive end and its bytes. INITAD and RUNAD are written as two-byte
 * segments at their vectors.
 */
#include "atari/xex_writer.h"

#include <array>

#include "atari/memory_layout.h"

namespace pw::atari {

XexWriter::XexWriter() : bytes_{0xFF, 0xFF} {}

void XexWriter::word(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void XexWriter::segment(int start, std::span<const std::uint8_t> data) {
    word(start);
    // The end address is inclusive: 960 bytes loaded at $2000 end at $23BF.
    word(start + static_cast<int>(data.size()) - 1);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void XexWriter::initAddress(int address) {
    const std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(address & 0xFF),
                                               static_cast<std::uint8_t>((address >> 8) & 0xFF)};
    segment(Initad, bytes);
}

void XexWriter::runAddress(int address) {
    const std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(address & 0xFF),
                                               static_cast<std::uint8_t>((address >> 8) & 0xFF)};
    segment(Runad, bytes);
}

}  // namespace pw::atari
