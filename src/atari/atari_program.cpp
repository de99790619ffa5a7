/*
 * Copies a program's assembled bytes and rewrites each fixup byte with the low or high half of its
 * place's address plus offset, so one listing's bytes run at any layout.
 */
#include "atari/atari_program.h"

namespace pw::atari {

std::vector<std::uint8_t> placeProgram(const AtariProgram& program, const Addresses& addresses) {
    std::vector<std::uint8_t> code(program.code.begin(), program.code.end());
    for (const Fixup& f : program.fixups) {
        int address = 0;
        switch (f.place) {
            case Place::Font: address = addresses.font; break;
            case Place::Screen: address = addresses.screen; break;
            case Place::DisplayList: address = addresses.displayList; break;
            case Place::Code: address = addresses.code; break;
        }
        address += f.offset;
        // A fixup past the code's end is skipped. For example, Code at $2400 with offset $7F gives
        // $247F: the high byte is $24 and the low byte is $7F.
        if (f.at < code.size()) code[f.at] = static_cast<std::uint8_t>(f.high ? (address >> 8) & 0xFF : address & 0xFF);
    }
    return code;
}

}  // namespace pw::atari
