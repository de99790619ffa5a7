/* Loads an Atari DOS binary load file into the 6502 simulator's memory as
 * DOS does and calls its init routines; for the tests of the xex output.
 *
 * Run as: sim65 -x CYCLES loader.prg FILE.xex [FRAMES [LATE]] > dump
 * Before loading, pages 2 to 6, $2000..$BFFF and the attract counter $4D are
 * filled with $A5 (GPRIOR with $C4, VVBLKD with a return of the loader), so nothing the file needs can come from the simulator's
 * zeroed memory, and $C000..$FFEF, where the OS ROM lies on an Atari, with
 * the illegal opcode $02: a routine that calls the OS stops the simulator.
 * For every init call the standard output gets two images of the 64 KB
 * address space: before the call and after it, then one byte: the status
 * register after the call. At the end the loader jumps through RUNAD; a run
 * loop keeps the simulator going until its cycle limit.
 * Exit codes: 2 no $FFFF header, 3 segment ends before it starts, 4 segment
 * outside $0200..$06FF and $2000..$BFFF, 5 file cut short, 6 RUNAD returned,
 * 7 no RUNAD.
 *
 * With FRAMES, the loader then plays that many frames as the OS and ANTIC
 * would instead of jumping through RUNAD, and exits with 0 (LATE: the first
 * frame calls no routine for the marked lines among its first LATE text
 * lines, as when the interrupts come on inside a frame). Each frame: the
 * vertical blank copies CHBAS into CHBASE and calls the routine at VVBLKD
 * (which must end by going on through the vector it found there: the loader
 * put a return there before loading); then the display list is walked from
 * SDLSTL and each mode line with bit 7 set calls the routine at VDSLST as an
 * NMI does (the return address and the status on the stack, ended by RTI),
 * with WSYNC set to 0 and A, X and Y set to values of the call. Per frame the
 * output gets 24 bytes: CHBASE as each text line is drawn (0 for lines
 * missing), one byte: the count of calls, and per call 11 bytes: the text
 * line (0..), WSYNC and CHBASE after the call, A, X, Y before and after it,
 * and the stack pointer before and after it. Exit code 8: a display list
 * with more than 300 instructions or no jump back, 9: more than 24 calls. */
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

#define VVBLKD (*(unsigned*)0x0224)
#define VDSLST (*(unsigned*)0x0200)
#define SDLSTL (*(unsigned*)0x0230)
#define CHBAS (*(unsigned char*)0x02F4)
#define CHBASE (*(unsigned char*)0xD409)
#define WSYNC (*(unsigned char*)0xD40A)

/* The registers of an interrupted program, and after the routine. */
static unsigned char aIn, xIn, yIn, sIn, aOut, xOut, yOut, sOut;

/* The end of the OS's vertical blank, as far as the routine at VVBLKD can
 * tell: it is jumped to and returns to the loader. */
static void vbiExit(void) {}

/* Where the interrupt routine's RTI comes back to; the RTS then returns from
 * callInterrupt. */
static void afterInterrupt(void) {
    __asm__("sta %v", aOut);
    __asm__("stx %v", xOut);
    __asm__("sty %v", yOut);
    __asm__("tsx");
    __asm__("stx %v", sOut);
}

/* Enters the routine at VDSLST as the NMI does: the return address and the
 * status on the stack; the registers as the program it interrupts had them. */
static void callInterrupt(void) {
    __asm__("tsx");
    __asm__("stx %v", sIn);
    __asm__("lda #>%v", afterInterrupt);
    __asm__("pha");
    __asm__("lda #<%v", afterInterrupt);
    __asm__("pha");
    __asm__("php");
    __asm__("lda %v", aIn);
    __asm__("ldx %v", xIn);
    __asm__("ldy %v", yIn);
    __asm__("jmp ($0200)");
}

static unsigned char record[24 + 1 + 24 * 11];

static int playFrame(unsigned char frame, unsigned late) {
    unsigned pc = SDLSTL, instructions, calls = 0, line = 0;
    unsigned char op;
    unsigned char* call;
    memset(record, 0, sizeof record);
    CHBASE = CHBAS;
    routine = (void (*)(void))VVBLKD;
    routine();
    for (instructions = 0; instructions < 300; ++instructions) {
        op = *(unsigned char*)pc++;
        if ((op & 0x0F) == 0) continue;
        if ((op & 0x0F) == 1) {
            if (!(op & 0x40)) return 8;
            write(1, record, 25 + calls * 11);
            return 0;
        }
        if (op & 0x40) pc += 2;
        if (line < 24) record[line] = CHBASE;
        if ((op & 0x80) && (frame != 0 || line >= late)) {
            if (calls == 24) return 9;
            call = record + 25 + calls * 11;
            aIn = frame * 16 + line;
            xIn = 0xFF - line;
            yIn = 0x5A ^ line;
            WSYNC = 0;
            callInterrupt();
            call[0] = line;
            call[1] = WSYNC;
            call[2] = CHBASE;
            call[3] = aIn;
            call[4] = xIn;
            call[5] = yIn;
            call[6] = aOut;
            call[7] = xOut;
            call[8] = yOut;
            call[9] = sIn;
            call[10] = sOut;
            record[24] = ++calls;
        }
        ++line;
    }
    return 8;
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
    VVBLKD = (unsigned)vbiExit;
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
    if (argc > 2) {
        unsigned char frames = atoi(argv[2]), frame;
        unsigned late = argc > 3 ? atoi(argv[3]) : 0;
        int failed;
        for (frame = 0; frame < frames; ++frame)
            if ((failed = playFrame(frame, late)) != 0) return failed;
        return 0;
    }
    routine = (void (*)(void))RUNAD;
    routine();
    return 6;
}
