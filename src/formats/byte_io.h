// Reading and writing the program's binary files one value at a time: longs
// are signed 32-bit little-endian, bytes are the low eight bits of a value.
// Reading past the end yields 0; a long cut short by the end keeps the bytes
// that are there and is completed with zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}
    // The reader only looks at the bytes: they must outlive it.
    explicit ByteReader(std::vector<std::uint8_t>&&) = delete;

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : (pos_++, 0); }
    // A byte read as a signed value -128..127, as set cells are stored.
    int signedByte() { return static_cast<std::int8_t>(byte()); }
    std::int32_t readLong() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    void byte(int value) { bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
    void writeLong(std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void append(const std::uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The 4-byte magic of a format as the long it reads as: "PXWS" is 'P' first.
constexpr std::int32_t magicLong(const char (&text)[5]) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24);
}

}  // namespace pw
