#include "atari/font_switch_program.h"

#include <algorithm>
#include <array>

#include "atari/memory_layout.h"
#include "atari/xex_writer.h"

namespace pw::atari {
namespace {

// The set-up is the one-font program's (the shadow registers written with I
// set, so that no frame shows half of them) and then the interrupts:
//
// - ANTIC calls the display-list interrupt (through the OS's NMI handler and
//   VDSLST) on the last scan line of each marked line. The routine takes the
//   next page from a table, waits on WSYNC for the end of that scan line and
//   writes CHBASE in the horizontal blank, so the next row is drawn whole in
//   its font. One routine and a table rather than a chain of routines that
//   each point VDSLST at the next: the code stays the same bytes for every
//   screen (a listing the assembler checks once) and a change costs one
//   table byte instead of a routine.
// - The table's position must start over each frame. The routine wraps to the
//   start after the last change (the table ends with 0, which no font page
//   is), which keeps the count right from frame to frame; but DLIs are turned
//   on somewhere inside a frame, and the first one that comes may be any of
//   them. So the end of every vertical blank (the deferred vector VVBLKD)
//   sets the position back to the first change as well, before the first
//   marked line of the frame; it then goes on through the vector it found,
//   to the OS's own exit of the vertical blank, so the program calls no OS
//   routine of its own. The OS reads VVBLKD only in the part of the vertical
//   blank it skips while I is set, so setting it with I set is safe. The
//   first row needs no interrupt: the same vertical blank has copied CHBAS,
//   the first row's font, into CHBASE.
// - VDSLST is set before NMIEN turns the interrupts on, and NMIEN keeps the
//   vertical blank on ($C0).
constexpr const char* Listing = R"(SDMCTL  = $022F         ; copied to DMACTL each frame
SDLSTL  = $0230         ; copied to DLISTL/DLISTH each frame
SDLSTH  = $0231
GPRIOR  = $026F         ; copied to PRIOR each frame
COLOR0  = $02C4         ; COLOR0..COLOR4 copied to COLPF0..3 and COLBK
CHBAS   = $02F4         ; copied to CHBASE each frame: the first row's font
ATRACT  = $4D           ; the attract-mode counter of the OS
VDSLST  = $0200         ; the OS's NMI handler jumps through it on a DLI
VVBLKD  = $0224         ; the OS's vertical blank ends through it
WSYNC   = $D40A         ; a write waits for the end of the scan line
CHBASE  = $D409
NMIEN   = $D40E
FONT    = $2800         ; the first row's font
DLIST   = $23C0
        .org $2400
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
        sta change
        lda VVBLKD      ; the vertical blank goes on where it went before
        sta chain+1
        lda VVBLKD+1
        sta chain+2
        lda #<frame
        sta VVBLKD
        lda #>frame
        sta VVBLKD+1
        lda #<dli       ; the routine first, then the interrupts that call it
        sta VDSLST
        lda #>dli
        sta VDSLST+1
        lda #$C0        ; display-list interrupts on, the vertical blank kept
        sta NMIEN
        plp
        rts
run:    jmp run         ; the display needs nothing more from the CPU
frame:  lda #0          ; a new frame starts with the first change
        sta change
chain:  jmp $FFFF       ; set by init
dli:    pha
        txa
        pha
        ldx change
        lda pages,x     ; the page of the next row's font
        sta WSYNC       ; wait for the end of the marked line's last scan line
        sta CHBASE      ; and switch during the horizontal blank
        inx
        lda pages,x     ; 0 after the last change: the next is the first again
        bne keep
        tax
keep:   stx change
        pla
        tax
        pla
        rti
change: .byte 0         ; which change of the frame comes next
colours:                ; the five bytes of COLOR0..COLOR4 follow the code,
pages   = colours + 5   ; then the font pages of the changes and a 0
)";

constexpr std::array<std::uint8_t, 128> Code = {
    0x08, 0x78, 0xA9, 0xC0, 0x8D, 0x30, 0x02, 0xA9, 0x23, 0x8D, 0x31, 0x02, 0xA9, 0x28, 0x8D, 0xF4, 0x02, 0xA9,
    0x22, 0x8D, 0x2F, 0x02, 0xAD, 0x6F, 0x02, 0x29, 0x3F, 0x8D, 0x6F, 0x02, 0xA2, 0x04, 0xBD, 0x80, 0x24, 0x9D,
    0xC4, 0x02, 0xCA, 0x10, 0xF7, 0xA9, 0x00, 0x85, 0x4D, 0x8D, 0x7F, 0x24, 0xAD, 0x24, 0x02, 0x8D, 0x60, 0x24,
    0xAD, 0x25, 0x02, 0x8D, 0x61, 0x24, 0xA9, 0x5A, 0x8D, 0x24, 0x02, 0xA9, 0x24, 0x8D, 0x25, 0x02, 0xA9, 0x62,
    0x8D, 0x00, 0x02, 0xA9, 0x24, 0x8D, 0x01, 0x02, 0xA9, 0xC0, 0x8D, 0x0E, 0xD4, 0x28, 0x60, 0x4C, 0x57, 0x24,
    0xA9, 0x00, 0x8D, 0x7F, 0x24, 0x4C, 0xFF, 0xFF, 0x48, 0x8A, 0x48, 0xAE, 0x7F, 0x24, 0xBD, 0x85, 0x24, 0x8D,
    0x0A, 0xD4, 0x8D, 0x09, 0xD4, 0xE8, 0xBD, 0x85, 0x24, 0xD0, 0x01, 0xAA, 0x8E, 0x7F, 0x24, 0x68, 0xAA, 0x68,
    0x40, 0x00,
};
constexpr std::uint16_t Run = 0x57;
constexpr std::uint16_t Frame = 0x5A;
constexpr std::uint16_t Chain = 0x5F;
constexpr std::uint16_t Dli = 0x62;
constexpr std::uint16_t Change = 0x7F;
// The colours follow the code, the pages the colours.
constexpr std::uint16_t Colours = Code.size();
constexpr std::uint16_t Pages = Colours + 5;

constexpr Fixup Fixups[] = {
    {3, Place::DisplayList, false},            // lda #<DLIST
    {8, Place::DisplayList, true},             // lda #>DLIST
    {13, Place::Font, true},                   // lda #>FONT
    {33, Place::Code, false, Colours},         // lda colours,x
    {34, Place::Code, true, Colours},
    {46, Place::Code, false, Change},          // sta change
    {47, Place::Code, true, Change},
    {52, Place::Code, false, Chain + 1},       // sta chain+1
    {53, Place::Code, true, Chain + 1},
    {58, Place::Code, false, Chain + 2},       // sta chain+2
    {59, Place::Code, true, Chain + 2},
    {61, Place::Code, false, Frame},           // lda #<frame
    {66, Place::Code, true, Frame},            // lda #>frame
    {71, Place::Code, false, Dli},             // lda #<dli
    {76, Place::Code, true, Dli},              // lda #>dli
    {88, Place::Code, false, Run},             // jmp run
    {89, Place::Code, true, Run},
    {93, Place::Code, false, Change},          // frame: sta change
    {94, Place::Code, true, Change},
    {102, Place::Code, false, Change},         // dli: ldx change
    {103, Place::Code, true, Change},
    {105, Place::Code, false, Pages},          // lda pages,x
    {106, Place::Code, true, Pages},
    {115, Place::Code, false, Pages},          // lda pages,x
    {116, Place::Code, true, Pages},
    {121, Place::Code, false, Change},         // stx change
    {122, Place::Code, true, Change},
};

constexpr AtariProgram Program{Listing, Code, Fixups, "FONT", "", "DLIST", 0, Run};

// Code, colours and the table (a change below each row but the last, and its end) fit
// below the fonts.
static_assert(Pages + ScreenRows <= fonts::CodeRoom);

// The font index of each row of the screen; an index the screen holds no font
// for draws with its first.
std::array<std::size_t, ScreenRows> rowIndices(const XexScreen& screen) {
    std::array<std::size_t, ScreenRows> rows{};
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = screen.rowFonts[y] < screen.fonts.size() ? screen.rowFonts[y] : 0;
    return rows;
}

// 24 blank lines, then 24 text lines (the first loads the screen address),
// the line above each change of font marked for an interrupt, then the jump
// that waits for the vertical blank.
std::vector<std::uint8_t> displayList(const std::array<std::size_t, ScreenRows>& rows, bool multicolour) {
    const std::uint8_t mode = multicolour ? 0x04 : 0x02;
    constexpr std::uint8_t Blank8 = 0x70, Lms = 0x40, Jvb = 0x41, Interrupt = 0x80;
    std::vector<std::uint8_t> list = {Blank8, Blank8, Blank8};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::uint8_t line = mode;
        if (y == 0) line |= Lms;
        if (y + 1 < rows.size() && rows[y + 1] != rows[y]) line |= Interrupt;
        list.push_back(line);
        if (y == 0) list.insert(list.end(), {fonts::ScreenAddress & 0xFF, fonts::ScreenAddress >> 8});
    }
    list.insert(list.end(), {Jvb, fonts::DisplayListAddress & 0xFF, fonts::DisplayListAddress >> 8});
    return list;
}
static_assert(6 + ScreenRows - 1 + 3 <= fonts::DisplayListRoom);

// COLOR0..COLOR4, as the one-font program sets them.
std::array<std::uint8_t, 5> shadowColours(const XexScreen& screen) {
    const auto& r = screen.registers;
    const std::uint8_t lum = r[ColorLum - 1], bak = r[ColorBak - 1], pf0 = r[ColorPf0 - 1], pf1 = r[ColorPf1 - 1],
                       pf2 = r[ColorPf2 - 1], pf3 = r[ColorPf3 - 1];
    if (screen.multicolour) return {pf0, pf1, pf2, pf3, bak};
    return {pf0, lum, bak, pf3, bak};
}

}  // namespace

const AtariProgram& fontSwitchProgram() { return Program; }

FontSwitchEntries fontSwitchEntries() { return {Dli, Frame}; }

bool switchesFonts(const XexScreen& screen) {
    const auto rows = rowIndices(screen);
    return std::any_of(rows.begin(), rows.end(), [&](std::size_t f) { return f != rows.front(); });
}

std::vector<std::uint8_t> fontSwitchProgramFile(const XexScreen& screen) {
    const auto rows = rowIndices(screen);
    // Each font the rows use, in the order they first use it, a KB apart.
    std::vector<std::size_t> placed;
    const auto fontAddress = [&](std::size_t font) {
        const auto at = std::find(placed.begin(), placed.end(), font);
        return fonts::FontsAddress + static_cast<int>(at - placed.begin()) * FontBytes;
    };
    for (const std::size_t font : rows)
        if (std::find(placed.begin(), placed.end(), font) == placed.end()) placed.push_back(font);

    XexWriter out;
    out.segment(fonts::ScreenAddress, screenMemory(screen));
    out.segment(fonts::DisplayListAddress, displayList(rows, screen.multicolour));
    const Addresses layout{fontAddress(rows.front()), fonts::ScreenAddress, fonts::DisplayListAddress,
                           fonts::CodeAddress};
    std::vector<std::uint8_t> code = placeProgram(Program, layout);
    const auto colours = shadowColours(screen);
    code.insert(code.end(), colours.begin(), colours.end());
    for (std::size_t y = 1; y < rows.size(); ++y)
        if (rows[y] != rows[y - 1]) code.push_back(static_cast<std::uint8_t>(fontAddress(rows[y]) >> 8));
    code.push_back(0);
    out.segment(fonts::CodeAddress, code);
    for (const std::size_t font : placed) out.segment(fontAddress(font), screen.fonts[font]);
    // DOS runs the set-up as soon as INITAD arrives: after everything it and
    // the display read. The run address comes last.
    out.initAddress(fonts::CodeAddress + Program.init);
    out.runAddress(fonts::CodeAddress + Program.run);
    return out.take();
}

}  // namespace pw::atari
