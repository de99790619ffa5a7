// The one-font screen program: a set-up routine that points the OS's shadow
// registers at a display list of 24 text lines, the font and the colours, and
// a run loop that leaves the display to ANTIC.
#pragma once

#include <cstdint>
#include <vector>

#include "atari/atari_program.h"
#include "atari/xex_screen.h"

namespace pw::atari {

const AtariProgram& screenProgram();

// The whole file for a screen drawn with its first font.
std::vector<std::uint8_t> screenProgramFile(const XexScreen& screen);

}  // namespace pw::atari
