/* Loads an Atari DOS binary load file into the 6502 simulator's memory as
 * DOS does and calls its init routines; for the tests of the xex output.
 *
 * Run as: sim65 -x CYCLES loader.prg FILE.xex > dump
 * Before loading, pages 2 to 6, $2000..$BFFF and the attract counter $4D are
 * filled with $A5 (GPRIOR with $C4), so nothing the file needs can come from the simulator's
 * zeroed memory, and $C000..$FFEF, where the OS ROM lies on an Atari, with
 * the illegal opcode $02: a routine that calls the OS stops the simulator.
 * For every init call the standard output gets two images of the 64 KB
 * address space: before the call and after it, then one byte: the status
 * register after the call. At the end the loader jumps through RUNAD; a run
 * loop keeps the simulator going until its cycle limit.
 * Exit codes: 2 no $FFFF header, 3 segment ends before it starts, 4 segment
 * outside $0200..$06FF and $2000..$BFFF, 5 file cut short, 6 RUNAD returned,
 * 7 no RUNAD. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define INITAD (*(unsigned*)0x02E2)
#define RUNAD (*(unsigned*)0x02E0)

static int file;
static unsigned start, end;
static unsigned char status;
static void (*routine)(void);

static int readWord(unsigned* word) {
    unsigned char b[2];
    if (read(file, b, 2) != 2) return 0;
    *word = b[0] | (unsigned)b[1] << 8;
    return 1;
}

static void dumpMemory(void) {
    write(1, (void*)0x0000, 0x8000);
    write(1, (void*)0x8000, 0x8000);
}

static void callInit(void) {
    routine = (void (*)(void))INITAD;
    dumpMemory();
    /* DOS calls the routine with interrupts enabled. */
    __asm__("cli");
    routine();
    __asm__("php");
    __asm__("pla");
    __asm__("sta %v", status);
    dumpMemory();
    write(1, &status, 1);
}

static int allowed(unsigned first, unsigned last) {
    return (first >= 0x0200 && last <= 0x06FF) || (first >= 0x2000 && last <= 0xBFFF);
}

int main(int argc, char** argv) {
    unsigned size;
    if (argc < 2) return 1;
    memset((void*)0x0200, 0xA5, 0x0500);
    memset((void*)0x2000, 0xA5, 0xA000);
    memset((void*)0xC000, 0x02, 0x3FF0);
    *(unsigned char*)0x4D = 0xA5;
    /* GTIA mode 3 with a priority, as a program before may have left it. */
    *(unsigned char*)0x026F = 0xC4;
    RUNAD = 0;
    file = open(argv[1], O_RDONLY);
    if (file < 0) return 1;
    if (!readWord(&start) || start != 0xFFFF) return 2;
    while (readWord(&start)) {
        if (start == 0xFFFF && !readWord(&start)) return 5;
        if (!readWord(&end)) return 5;
        if (end < start) return 3;
        if (!allowed(start, end)) return 4;
        INITAD = 0;
        size = end - start + 1;
        if ((unsigned)read(file, (void*)start, size) != size) return 5;
        if (INITAD != 0) callInit();
    }
    if (RUNAD == 0) return 7;
    routine = (void (*)(void))RUNAD;
    routine();
    return 6;
}
