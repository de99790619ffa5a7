/*
 * Builds the wording that picture readers put in messages: a register's name, looked up in a fixed
 * table by its number, and a colour as uppercase #RRGGBB hex.
 */
#include "imports/picture_colors.h"

#include <cstdio>

namespace pw {

const char* registerName(int reg) {
    static const char* const names[] = {"", "LUM", "BAK", "PF0", "PF1", "PF2", "PF3"};
    return reg >= ColorLum && reg <= ColorPf3 ? names[reg] : "";
}

std::string hexColor(Rgb c) {
    char text[8];
    // Seven characters and the terminating null fill text[8].
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

Rgb pictureColor(DisplayColor c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

}  // namespace pw
