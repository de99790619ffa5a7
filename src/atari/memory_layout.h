// Where the Atari programs the converter writes put their parts, and the OS
// addresses a DOS binary load file names. Everything sits in one 4 KB block
// from $2000, above DOS and its menu's low memory and below $A000, so a file
// also loads with the BASIC cartridge in, and leaves the OS's own screen at
// the top of memory (shown while DOS loads the file) alone.
#pragma once

namespace pw::atari {

// The largest screen a program shows: the Atari's own text screen.
constexpr int ScreenColumns = 40;
constexpr int ScreenRows = 24;
constexpr int ScreenBytes = ScreenColumns * ScreenRows;
constexpr int FontBytes = 1024;

// - The font on a 1 KB boundary: ANTIC reads the character base of the text
//   modes from the top six bits of CHBASE only.
// - Screen memory of 24 rows of 40 bytes that stays inside one 4 KB block, as
//   ANTIC's memory scan counter carries only into its low twelve bits.
// - The display list inside one 1 KB block, as ANTIC's display list counter
//   carries only into its low ten bits.
constexpr int FontAddress = 0x2000;
constexpr int ScreenAddress = 0x2400;
constexpr int DisplayListAddress = 0x27C0;
constexpr int CodeAddress = 0x27E0;
// The most bytes a display list may take at DisplayListAddress.
constexpr int DisplayListRoom = CodeAddress - DisplayListAddress;

static_assert(FontAddress % 1024 == 0);
static_assert(ScreenAddress / 4096 == (ScreenAddress + ScreenBytes - 1) / 4096);
static_assert(FontAddress + FontBytes <= ScreenAddress && ScreenAddress + ScreenBytes <= DisplayListAddress);
static_assert(DisplayListAddress / 1024 == (DisplayListAddress + DisplayListRoom - 1) / 1024);

// The font-switching program (several fonts, one per row, changed by
// display-list interrupts) keeps the same rules with the fonts last, so that
// however many there are, nothing else moves: screen memory, then the display
// list, then the code with its tables, then one font per KB from
// FontsAddress. Even 24 fonts, one per row, end below $A000.
namespace fonts {
constexpr int ScreenAddress = 0x2000;
constexpr int DisplayListAddress = 0x23C0;
constexpr int CodeAddress = 0x2400;
constexpr int FontsAddress = 0x2800;
constexpr int DisplayListRoom = 0x2400 - DisplayListAddress;
constexpr int CodeRoom = FontsAddress - CodeAddress;
constexpr int MostFonts = ScreenRows;
static_assert(ScreenAddress / 4096 == (ScreenAddress + ScreenBytes - 1) / 4096);
static_assert(ScreenAddress + ScreenBytes <= DisplayListAddress);
static_assert(DisplayListAddress / 1024 == (DisplayListAddress + DisplayListRoom - 1) / 1024);
static_assert(FontsAddress % 1024 == 0 && FontsAddress + MostFonts * FontBytes <= 0xA000);
}  // namespace fonts

// DOS's vectors: it jumps through INITAD as soon as a segment has loaded it,
// and through RUNAD when the whole file has.
constexpr int Runad = 0x02E0;
constexpr int Initad = 0x02E2;

}  // namespace pw::atari
