// An Atari executable (DOS binary load file) as the tests read it: its
// segments as DOS loads them, the display as ANTIC reads it, and the loader
// of tests/atari/xex_loader that runs its init code in cc65's 6502
// simulator and dumps the memory before and after every init call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace pw::testing {

using Bytes = std::vector<std::uint8_t>;

// ---- The file as DOS reads it ---------------------------------------------

struct Segment {
    int start = 0;
    int end = 0;
    Bytes data;
};

struct LoadFile {
    std::vector<Segment> segments;
    std::string error;  // empty when DOS would load the file
};

// A DOS binary load file: $FFFF first, then segments of a start and an end
// address (inclusive, little-endian) and the bytes between; $FFFF may come
// again before any segment.
inline LoadFile readSegments(const Bytes& file) {
    LoadFile out;
    std::size_t pos = 0;
    const auto word = [&](int& value) {
        if (pos + 2 > file.size()) return false;
        value = file[pos] | file[pos + 1] << 8;
        pos += 2;
        return true;
    };
    int value = 0;
    if (!word(value) || value != 0xFFFF) {
        out.error = "no $FFFF header";
        return out;
    }
    while (pos < file.size()) {
        Segment s;
        if (!word(s.start) || (s.start == 0xFFFF && !word(s.start)) || !word(s.end)) {
            out.error = "segment header cut short";
            return out;
        }
        if (s.end < s.start) {
            out.error = "segment ends before it starts";
            return out;
        }
        const std::size_t size = static_cast<std::size_t>(s.end - s.start + 1);
        if (pos + size > file.size()) {
            out.error = "segment data cut short";
            return out;
        }
        s.data.assign(file.begin() + static_cast<std::ptrdiff_t>(pos), file.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
        out.segments.push_back(std::move(s));
    }
    return out;
}

using Memory = std::vector<std::uint8_t>;  // 64 KB

inline Memory loadedImage(const LoadFile& file) {
    Memory memory(0x10000, 0);
    for (const Segment& s : file.segments) std::copy(s.data.begin(), s.data.end(), memory.begin() + s.start);
    return memory;
}

inline int word(const Memory& m, int address) { return m[static_cast<std::size_t>(address)] | m[static_cast<std::size_t>(address) + 1] << 8; }

// ---- The display as ANTIC reads it ----------------------------------------

struct AnticView {
    int blankLinesBefore = 0;
    std::vector<int> modes;  // one ANTIC mode per text line
    std::vector<int> interrupts;  // the text lines (0..) whose instruction asks for a DLI
    Bytes codes;             // 40 bytes a text line, as fetched
    int jumpTarget = -1;     // the JVB's address
    bool listCrossed1K = false;
    bool screenCrossed4K = false;
    std::string error;
};

// Follows the display list from its start the way ANTIC does: its counter
// carries only into the low ten bits, the memory scan counter only into the
// low twelve, so a list or a screen that crosses those blocks reads wrong bytes.
inline AnticView walkDisplayList(const Memory& m, int start) {
    AnticView view;
    int pc = start;
    const auto fetch = [&] {
        const std::uint8_t b = m[static_cast<std::size_t>(pc)];
        if ((pc & 0x3FF) == 0x3FF) view.listCrossed1K = true;
        pc = (pc & 0xFC00) | ((pc + 1) & 0x3FF);
        return b;
    };
    int scan = -1;
    for (int instructions = 0; instructions < 300; ++instructions) {
        const int op = fetch();
        const int mode = op & 0x0F;
        if (mode == 0) {
            if (!view.modes.empty()) view.error = "blank lines between text lines";
            if (op & 0x80) view.error = "an interrupt on a blank line";
            view.blankLinesBefore += ((op >> 4) & 7) + 1;
        } else if (mode == 1) {
            const int target = fetch() | fetch() << 8;
            if (op & 0x80) view.error = "an interrupt on the jump";
            if (!(op & 0x40)) {
                view.error = "plain jump inside the list";
                return view;
            }
            view.jumpTarget = target;
            return view;
        } else {
            if (op & 0x40) scan = fetch() | fetch() << 8;
            if (mode != 2 && mode != 4) view.error = "a line in mode " + std::to_string(mode);
            if (scan < 0) {
                view.error = "a text line before any screen address";
                return view;
            }
            if (op & 0x80) view.interrupts.push_back(static_cast<int>(view.modes.size()));
            view.modes.push_back(mode);
            for (int i = 0; i < 40; ++i) {
                if (((scan + i) & 0xFFF) < (scan & 0xFFF)) view.screenCrossed4K = true;
                view.codes.push_back(m[static_cast<std::size_t>((scan & 0xF000) | ((scan + i) & 0xFFF))]);
            }
            scan = (scan & 0xF000) | ((scan + 40) & 0xFFF);
        }
    }
    view.error = "no jump back";
    return view;
}


// ---- The frames the loader plays ------------------------------------------

// One display-list interrupt as the loader called it: the text line, whether
// WSYNC was written and what CHBASE became, A, X, Y and the stack pointer
// before and after.
struct Call {
    int line, wsync, chbase;
    std::array<int, 3> before, after;
    int stackBefore, stackAfter;
};

struct Frame {
    std::array<int, 24> pages{};  // CHBASE as each text line is drawn
    std::vector<Call> calls;
};

// The frames the loader appends after the init call's two memory images
// (from: where they start), each as ANTIC drew it.
inline std::vector<Frame> framesOf(const Bytes& output, std::size_t from, std::string& error) {
    std::vector<Frame> frames;
    std::size_t at = from;
    while (at < output.size()) {
        if (at + 25 > output.size()) {
            error = "frame cut short";
            return frames;
        }
        Frame f;
        for (std::size_t i = 0; i < 24; ++i) f.pages[i] = output[at + i];
        const std::size_t calls = output[at + 24];
        at += 25;
        if (at + calls * 11 > output.size()) {
            error = "calls cut short";
            return frames;
        }
        for (std::size_t k = 0; k < calls; ++k, at += 11) {
            const auto b = [&](std::size_t i) { return static_cast<int>(output[at + i]); };
            f.calls.push_back({b(0), b(1), b(2), {b(3), b(4), b(5)}, {b(6), b(7), b(8)}, b(9), b(10)});
        }
        frames.push_back(f);
    }
    return frames;
}


// The loader, built from copies in folder (cl65 leaves its object file beside
// the source); the build's exit code and messages.
inline ToolRun buildXexLoader(const std::string& folder) {
    const std::string source = PIXELWICK_TEST_DATA "/../atari/xex_loader";
    return runTool("cp " + quoted(source + "/loader.c") + " " + quoted(source + "/loader.cfg") + " " + quoted(folder) +
                   " && cd " + quoted(folder) + " && cl65 -t sim6502 -O -C loader.cfg loader.c -o loader.prg");
}

struct XexRun {
    ToolRun tool;  // sim65's exit code and messages
    Bytes output;  // per init call: 64 KB before, 64 KB after, the status register
};

// Runs the loader of folder on the file xex; a run loop ends at the
// simulator's cycle limit (exit code 126, "Maximum number of cycles reached").
// With frames, the loader plays that many frames after the init calls (late:
// the first frame's interrupts start at that text line) and appends a record
// of each to the output (see loader.c).
inline XexRun runXexLoader(const std::string& folder, const std::string& xex, int frames = 0, int late = 0) {
    XexRun r;
    const std::string play = frames > 0 ? " " + std::to_string(frames) + " " + std::to_string(late) : "";
    r.tool = runTool("{ sim65 -x 2000000 " + quoted(folder + "/loader.prg") + " " + quoted(xex) + play + " > " +
                     quoted(xex + ".out") + "; }");
    r.output = readBytes(xex + ".out");
    return r;
}

// A test suite whose tests run files through the loader, built once for the
// whole suite in a folder of its own (Suite: the deriving suite, so that each
// suite has its own folder).
template <typename Suite>
class XexLoaderSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        const ToolRun built = buildXexLoader(dir_->path());
        buildOutput_ = built.output;
        built_ = built.exitCode == 0;
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { ASSERT_TRUE(built_) << buildOutput_; }

    // Runs the loader on the file, saved in the suite's folder under name.
    static XexRun run(const Bytes& xex, const std::string& name, int frames = 0, int late = 0) {
        const std::string path = *dir_ / (name + ".xex");
        writeBytes(path, xex);
        return runXexLoader(dir_->path(), path, frames, late);
    }

    static inline std::unique_ptr<TempDir> dir_;
    static inline bool built_ = false;
    static inline std::string buildOutput_;
};

}  // namespace pw::testing
