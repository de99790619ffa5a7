// The screen program for rows drawn with several fonts: the one-font
// program's set-up, plus a display-list interrupt on the line above each row
// whose font differs from the row above it, whose routine writes that row's
// font page into CHBASE while ANTIC is between the two lines.
#pragma once

#include <cstdint>
#include <vector>

#include "atari/atari_program.h"
#include "atari/xex_screen.h"

namespace pw::atari {

const AtariProgram& fontSwitchProgram();

// Offsets in the program's code of the routines the OS calls: the
// display-list interrupt (through VDSLST) and the end of each vertical blank
// (through VVBLKD).
struct FontSwitchEntries {
    std::uint16_t dli = 0;
    std::uint16_t frame = 0;
};
FontSwitchEntries fontSwitchEntries();

// True when the screen's rows use more than one of its fonts: the file then
// needs this program.
bool switchesFonts(const XexScreen& screen);

// The whole file: each font a row uses once, on a 1 KB boundary of its own.
std::vector<std::uint8_t> fontSwitchProgramFile(const XexScreen& screen);

}  // namespace pw::atari
