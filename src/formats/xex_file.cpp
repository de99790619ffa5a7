#include "formats/xex_file.h"

#include <algorithm>
#include <cstddef>

#include "formats/byte_io.h"

namespace pw {
namespace {

// Where the program lies. Everything sits in one 4 KB block from $2000, above
// DOS and its menu's low memory and below $A000, so the file also loads with
// the BASIC cartridge in, and leaves the OS's own screen at the top of memory
// (shown while DOS loads the file) alone.
// - The font on a 1 KB boundary: ANTIC reads the character base of the text
//   modes from the top six bits of CHBASE only.
// - Screen memory of 24 rows of 40 bytes that stays inside one 4 KB block, as
//   ANTIC's memory scan counter carries only into its low twelve bits.
// - The display list inside one 1 KB block, as ANTIC's display list counter
//   carries only into its low ten bits.
constexpr int FontAddress = 0x2000;
constexpr int ScreenAddress = 0x2400;
constexpr int ScreenBytes = XexMaxColumns * XexMaxRows;
constexpr int DisplayListAddress = 0x27C0;
constexpr int CodeAddress = 0x27E0;

constexpr int Runad = 0x02E0;
constexpr int Initad = 0x02E2;

// The set-up routine and the run loop, as ca65 assembles the lines marked //|
// (a test assembles them and compares the bytes with ProgramCode).
//
// DOS calls the set-up routine through INITAD as soon as that segment has
// loaded, while its own screen is still up. The routine only writes the OS's
// shadow registers; the OS's vertical blank copies them into ANTIC and GTIA
// at the next frame (DLISTL/H, DMACTL, CHBASE, PRIOR, the colours). It does
// that copy only when the interrupted code runs with the I flag clear, so
// the routine sets I while it writes: no frame shows the new display list
// with half of its address or with the old font. The vertical blank is an
// NMI and still runs, the clock keeps going; the flag comes back with PLP.
//
//| SDMCTL  = $022F         ; copied to DMACTL each frame
//| SDLSTL  = $0230         ; copied to DLISTL/DLISTH each frame
//| SDLSTH  = $0231
//| GPRIOR  = $026F         ; copied to PRIOR each frame
//| COLOR0  = $02C4         ; COLOR0..COLOR4 copied to COLPF0..3 and COLBK
//| CHBAS   = $02F4         ; copied to CHBASE each frame
//| ATRACT  = $4D           ; the attract-mode counter of the OS
//| FONT    = $2000
//| DLIST   = $27C0
//|         .org $27E0
//| init:   php
//|         sei
//|         lda #<DLIST
//|         sta SDLSTL
//|         lda #>DLIST
//|         sta SDLSTH
//|         lda #>FONT
//|         sta CHBAS
//|         lda #$22        ; display list on, playfield of 40 bytes a line,
//|         sta SDMCTL      ; whatever a program before left there
//|         lda GPRIOR      ; GTIA's own modes (bits 6-7) would turn the text
//|         and #$3F        ; mode into GRAPHICS 9..11; the priorities stay
//|         sta GPRIOR
//|         ldx #4
//| copy:   lda colours,x
//|         sta COLOR0,x
//|         dex
//|         bpl copy
//|         lda #0          ; a long wait in DOS may have dimmed the colours:
//|         sta ATRACT      ; the screen starts in its own
//|         plp
//|         rts
//| run:    jmp run         ; the display needs nothing more from the CPU
//| colours:                ; the five bytes of COLOR0..COLOR4 follow the code
constexpr std::array<std::uint8_t, 50> ProgramCode = {
    0x08, 0x78, 0xA9, 0xC0, 0x8D, 0x30, 0x02, 0xA9, 0x27, 0x8D, 0x31, 0x02, 0xA9, 0x20, 0x8D, 0xF4, 0x02,
    0xA9, 0x22, 0x8D, 0x2F, 0x02, 0xAD, 0x6F, 0x02, 0x29, 0x3F, 0x8D, 0x6F, 0x02, 0xA2, 0x04, 0xBD, 0x12,
    0x28, 0x9D, 0xC4, 0x02, 0xCA, 0x10, 0xF7, 0xA9, 0x00, 0x85, 0x4D, 0x28, 0x60, 0x4C, 0x0F, 0x28,
};
constexpr int RunAddress = CodeAddress + 0x2F;
constexpr int ColoursAddress = CodeAddress + static_cast<int>(ProgramCode.size());

static_assert(FontAddress % 1024 == 0);
static_assert(ScreenAddress / 4096 == (ScreenAddress + ScreenBytes - 1) / 4096);
static_assert(FontAddress + 1024 <= ScreenAddress && ScreenAddress + ScreenBytes <= DisplayListAddress);
static_assert(ColoursAddress == 0x2812);

// The display list: 24 blank lines as the OS's own text screen has, then 24
// text lines from screen memory (the first loads the address), then a jump
// that waits for the vertical blank and starts over.
Bytes displayList(bool multicolour) {
    const std::uint8_t mode = multicolour ? 0x04 : 0x02;  // ANTIC mode 4 or mode 2 (GRAPHICS 0)
    constexpr std::uint8_t Blank8 = 0x70, Lms = 0x40, Jvb = 0x41;
    Bytes list = {Blank8, Blank8, Blank8, static_cast<std::uint8_t>(Lms | mode), ScreenAddress & 0xFF,
                  ScreenAddress >> 8};
    list.insert(list.end(), XexMaxRows - 1, mode);
    list.insert(list.end(), {Jvb, DisplayListAddress & 0xFF, DisplayListAddress >> 8});
    return list;
}
static_assert(DisplayListAddress / 1024 == (DisplayListAddress + 6 + XexMaxRows - 1 + 3 - 1) / 1024);
static_assert(DisplayListAddress + 6 + XexMaxRows - 1 + 3 <= CodeAddress);

// COLOR0..COLOR4. In the one-colour mode the Atari draws a character's set
// pixels in the hue of COLOR2 with the luminance of COLOR1, on COLOR2, inside
// a border of COLOR4: LUM goes to COLOR1, BAK to COLOR2 and COLOR4.
std::array<std::uint8_t, 5> shadowColours(const XexScreen& screen) {
    const auto& r = screen.registers;
    const std::uint8_t lum = r[ColorLum - 1], bak = r[ColorBak - 1], pf0 = r[ColorPf0 - 1], pf1 = r[ColorPf1 - 1],
                       pf2 = r[ColorPf2 - 1], pf3 = r[ColorPf3 - 1];
    if (screen.multicolour) return {pf0, pf1, pf2, pf3, bak};
    return {pf0, lum, bak, pf3, bak};
}

Bytes screenMemory(const XexScreen& screen) {
    Bytes memory(ScreenBytes, 0);
    const std::size_t rowLength = static_cast<std::size_t>(std::max(screen.columns, 0));
    const int columns = std::clamp(screen.columns, 0, XexMaxColumns);
    const int rows = std::clamp(screen.rows, 0, XexMaxRows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * rowLength + static_cast<std::size_t>(column);
            if (index < screen.codes.size())
                memory[static_cast<std::size_t>(row * XexMaxColumns + column)] = screen.codes[index] & 0x7F;
        }
    return memory;
}

void segment(ByteWriter& out, int start, const std::uint8_t* data, std::size_t size) {
    const int end = start + static_cast<int>(size) - 1;
    out.byte(start & 0xFF);
    out.byte(start >> 8);
    out.byte(end & 0xFF);
    out.byte(end >> 8);
    out.append(data, size);
}

void addressSegment(ByteWriter& out, int vector, int address) {
    const std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(address & 0xFF),
                                               static_cast<std::uint8_t>(address >> 8)};
    segment(out, vector, bytes.data(), bytes.size());
}

}  // namespace

Bytes xexFileBytes(const XexScreen& screen) {
    ByteWriter out;
    out.byte(0xFF);
    out.byte(0xFF);
    segment(out, FontAddress, screen.font.data(), screen.font.size());
    const Bytes memory = screenMemory(screen);
    segment(out, ScreenAddress, memory.data(), memory.size());
    const Bytes list = displayList(screen.multicolour);
    segment(out, DisplayListAddress, list.data(), list.size());
    Bytes code(ProgramCode.begin(), ProgramCode.end());
    const auto colours = shadowColours(screen);
    code.insert(code.end(), colours.begin(), colours.end());
    segment(out, CodeAddress, code.data(), code.size());
    // DOS runs the set-up as soon as INITAD arrives, so it comes after
    // everything the new display reads; the run address comes last.
    addressSegment(out, Initad, CodeAddress);
    addressSegment(out, Runad, RunAddress);
    return out.take();
}

XexScreen fontShowcase(const PackedFont& font, const std::array<std::uint8_t, ColorCount>& registers,
                       bool multicolour) {
    XexScreen screen;
    screen.font = font;
    screen.columns = 32;
    screen.rows = 4;
    screen.codes.resize(128);
    for (std::size_t code = 0; code < screen.codes.size(); ++code) screen.codes[code] = static_cast<std::uint8_t>(code);
    screen.registers = registers;
    screen.multicolour = multicolour;
    return screen;
}

std::array<std::uint8_t, ColorCount> atariColorBytes(const ColorRegisters& colors) {
    std::array<std::uint8_t, ColorCount> bytes{};
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        bytes[static_cast<std::size_t>(reg - 1)] = static_cast<std::uint8_t>(colors.reg[reg].value & 0xFF);
    return bytes;
}

std::span<const std::uint8_t> xexProgramCode() { return ProgramCode; }

}  // namespace pw
