// A 6502 program as a writer carries it: its ca65 listing, the bytes that
// listing assembles to at the memory layout's addresses, and the places in
// those bytes that hold an address the writer may put elsewhere. Each program
// is one source file of this folder that fills one AtariProgram.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pw::atari {

// The addresses a program's code refers to.
enum class Place : std::uint8_t {
    Font,         // the font's first byte (its page goes to CHBAS)
    Screen,       // the first byte of screen memory
    DisplayList,  // the display list's first byte
    Code,         // the program's own first byte: a label of the code is Code + its offset
};

// One byte of the code that holds half of an address: the low or the high
// byte of the place's address plus offset.
struct Fixup {
    std::uint16_t at;  // the byte's offset in the code
    Place place;
    bool high;
    std::uint16_t offset = 0;
};

struct AtariProgram {
    // The ca65 source: it assigns each place's symbol on a line of its own
    // ("FONT    = $2000") and places the code with ".org", so that a test can
    // assemble it at other addresses.
    std::string_view listing;
    // The bytes of the listing at the addresses of memory_layout.h.
    std::span<const std::uint8_t> code;
    std::span<const Fixup> fixups;
    // The listing's symbol of each place (Code: none, ".org" places it).
    std::string_view fontSymbol, screenSymbol, displayListSymbol;
    // Offsets in the code of the set-up routine (INITAD) and of the run loop (RUNAD).
    std::uint16_t init = 0;
    std::uint16_t run = 0;
};

struct Addresses {
    int font = 0;
    int screen = 0;
    int displayList = 0;
    int code = 0;
};

// The program's code with every fixup set for these addresses.
std::vector<std::uint8_t> placeProgram(const AtariProgram& program, const Addresses& addresses);

}  // namespace pw::atari
