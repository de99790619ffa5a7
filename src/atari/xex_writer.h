// A DOS binary load file (.xex): $FFFF, then segments of a start and an end
// address (inclusive, little-endian) followed by their bytes. DOS stores each
// segment where it says; a segment over INITAD or RUNAD makes it call code.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pw::atari {

class XexWriter {
public:
    XexWriter();
    // The bytes to load at start; a segment holds at least one byte.
    void segment(int start, std::span<const std::uint8_t> data);
    // DOS calls address (with JSR) as soon as this segment has loaded.
    void initAddress(int address);
    // DOS jumps to address once the whole file has loaded.
    void runAddress(int address);

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void word(int value);
    std::vector<std::uint8_t> bytes_;
};

}  // namespace pw::atari
