/*
 * Reads and writes colour files: a magic long, then the register block that projects share.
 */
#include "formats/color_file.h"

namespace pw {

void readColorRegisters(ByteReader& in, ColorRegisters& colors) {
    // Each register value is one unsigned byte, read in register order LUM to PF3.
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) colors.reg[reg].value = in.byte();
    // A display colour has no fourth byte; whatever a foreign file holds there is dropped.
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        colors.reg[reg].display = DisplayColor{static_cast<std::uint32_t>(in.readLong()) & 0x00FFFFFFu};
}

void writeColorRegisters(ByteWriter& out, const ColorRegisters& colors) {
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) out.byte(colors.reg[reg].value);
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        out.writeLong(static_cast<std::int32_t>(colors.reg[reg].display.value));
}

Outcome applyColorFile(ColorRegisters& colors, const Bytes& bytes) {
    ByteReader in(bytes);
    // The magic is checked before any register is touched, so a file without it leaves colors as
    // they were.
    if (in.readLong() != ColorFileMagic) return Outcome::wrongMagic();
    readColorRegisters(in, colors);
    return Outcome::done();
}

Bytes colorFileBytes(const ColorRegisters& colors) {
    ByteWriter out;
    out.writeLong(ColorFileMagic);
    // Written in the order readColorRegisters reads.
    writeColorRegisters(out, colors);
    return out.take();
}

}  // namespace pw
