#include "atari/screen_program.h"

#include <array>

#include "atari/memory_layout.h"
#include "atari/xex_writer.h"

namespace pw::atari {
namespace {

// DOS calls the set-up routine through INITAD as soon as that segment has
// loaded, while its own screen is still up. The routine only writes the OS's
// shadow registers; the OS's vertical blank copies them into ANTIC and GTIA
// at the next frame (DLISTL/H, DMACTL, CHBASE, PRIOR, the colours). It does
// that copy only when the interrupted code runs with the I flag clear, so
// the routine sets I while it writes: no frame shows the new display list
// with half of its address or with the old font. The vertical blank is an
// NMI and still runs, the clock keeps going; the flag comes back with PLP.
constexpr const char* Listing = R"(SDMCTL  = $022F         ; copied to DMACTL each frame
SDLSTL  = $0230         ; copied to DLISTL/DLISTH each frame
SDLSTH  = $0231
GPRIOR  = $026F         ; copied to PRIOR each frame
COLOR0  = $02C4         ; COLOR0..COLOR4 copied to COLPF0..3 and COLBK
CHBAS   = $02F4         ; copied to CHBASE each frame
ATRACT  = $4D           ; the attract-mode counter of the OS
FONT    = $2000
DLIST   = $27C0
        .org $27E0
init:   php
        sei
        lda #<DLIST
        sta SDLSTL
        lda #>DLIST
        sta SDLSTH
        lda #>FONT
        sta CHBAS
        lda #$22        ; display list on, playfield of 40 bytes a line,
        sta SDMCTL      ; whatever a program before left there
        lda GPRIOR      ; GTIA's own modes (bits 6-7) would turn the text
        and #$3F        ; mode into GRAPHICS 9..11; the priorities stay
        sta GPRIOR
        ldx #4
copy:   lda colours,x
        sta COLOR0,x
        dex
        bpl copy
        lda #0          ; a long wait in DOS may have dimmed the colours:
        sta ATRACT      ; the screen starts in its own
        plp
        rts
run:    jmp run         ; the display needs nothing more from the CPU
colours:                ; the five bytes of COLOR0..COLOR4 follow the code
)";

constexpr std::array<std::uint8_t, 50> Code = {
    0x08, 0x78, 0xA9, 0xC0, 0x8D, 0x30, 0x02, 0xA9, 0x27, 0x8D, 0x31, 0x02, 0xA9, 0x20, 0x8D, 0xF4, 0x02,
    0xA9, 0x22, 0x8D, 0x2F, 0x02, 0xAD, 0x6F, 0x02, 0x29, 0x3F, 0x8D, 0x6F, 0x02, 0xA2, 0x04, 0xBD, 0x12,
    0x28, 0x9D, 0xC4, 0x02, 0xCA, 0x10, 0xF7, 0xA9, 0x00, 0x85, 0x4D, 0x28, 0x60, 0x4C, 0x0F, 0x28,
};
constexpr std::uint16_t Run = 0x2F;
// The colours follow the code.
constexpr std::uint16_t Colours = Code.size();

constexpr Fixup Fixups[] = {
    {3, Place::DisplayList, false},    // lda #<DLIST
    {8, Place::DisplayList, true},     // lda #>DLIST
    {13, Place::Font, true},           // lda #>FONT
    {33, Place::Code, false, Colours}, // lda colours,x
    {34, Place::Code, true, Colours},
    {48, Place::Code, false, Run},     // jmp run
    {49, Place::Code, true, Run},
};

constexpr AtariProgram Program{Listing, Code, Fixups, "FONT", "", "DLIST", 0, Run};

constexpr Addresses Layout{FontAddress, ScreenAddress, DisplayListAddress, CodeAddress};

// The display list: 24 blank lines as the OS's own text screen has, then 24
// text lines from screen memory (the first loads the address), then a jump
// that waits for the vertical blank and starts over.
std::vector<std::uint8_t> displayList(bool multicolour) {
    const std::uint8_t mode = multicolour ? 0x04 : 0x02;  // ANTIC mode 4 or mode 2 (GRAPHICS 0)
    constexpr std::uint8_t Blank8 = 0x70, Lms = 0x40, Jvb = 0x41;
    std::vector<std::uint8_t> list = {Blank8, Blank8, Blank8, static_cast<std::uint8_t>(Lms | mode),
                                      ScreenAddress & 0xFF, ScreenAddress >> 8};
    list.insert(list.end(), ScreenRows - 1, mode);
    list.insert(list.end(), {Jvb, DisplayListAddress & 0xFF, DisplayListAddress >> 8});
    return list;
}
static_assert(6 + ScreenRows - 1 + 3 <= DisplayListRoom);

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

}  // namespace

const AtariProgram& screenProgram() { return Program; }

std::vector<std::uint8_t> screenProgramFile(const XexScreen& screen) {
    XexWriter out;
    // One font for the whole screen: rows that name another font are drawn with
    // the first, as this program never changes CHBASE.
    const PackedFont font = screen.fonts.empty() ? PackedFont{} : screen.fonts.front();
    out.segment(FontAddress, font);
    out.segment(ScreenAddress, screenMemory(screen));
    out.segment(DisplayListAddress, displayList(screen.multicolour));
    std::vector<std::uint8_t> code = placeProgram(Program, Layout);
    const auto colours = shadowColours(screen);
    code.insert(code.end(), colours.begin(), colours.end());
    out.segment(CodeAddress, code);
    // DOS runs the set-up as soon as INITAD arrives, so it comes after
    // everything the new display reads; the run address comes last.
    out.initAddress(CodeAddress + Program.init);
    out.runAddress(CodeAddress + Program.run);
    return out.take();
}

}  // namespace pw::atari
