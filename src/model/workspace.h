// The document (ten fonts, one hundred sets, the colour registers, the View
// Editor's screen) and the editor's state around it, all in fixed tables
// owned by one Workspace.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/colors.h"
#include "model/screen.h"

namespace pw {

constexpr int GlyphCount = 128;
constexpr int SetCount = 100;
constexpr int SetCells = 25;
constexpr int NoChar = -1;

// One 8 x 8 character; pixel[x][y] holds 0 or 1, one byte per pixel in both modes.
struct Glyph {
    std::array<std::array<std::uint8_t, 8>, 8> pixel{};

    std::uint8_t at(int x, int y) const { return pixel[x][y]; }
    // Value 0..3 of the four-colour pair starting at even column x0; the left pixel is the high bit.
    int pair(int x0, int y) const { return 2 * pixel[x0][y] + pixel[x0 + 1][y]; }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct FontSlot {
    std::array<Glyph, GlyphCount> glyphs{};
    std::string fileName = "Default.fnt";
    std::string filePath;
};

// The Atari's own 1024-byte character-set layout: byte 8*c + y is row y of
// character c, bit 7 the leftmost pixel.
using PackedFont = std::array<std::uint8_t, 1024>;

struct SetGrid {
    std::array<std::int32_t, SetCells> cells{};
};

enum class DisplayMode { Normal, Mask };

// The set animation player's state; driven by the main window's timer.
struct AnimationPlayer {
    bool running = false;
    int startFrame = 1;
    int stopFrame = 1;
    int frame = 1;
    int shown = 1;  // the set the animation canvas shows
    std::int32_t ticksLeft = 0;
};

// The View Editor's export rectangle, in map cells.
struct ExportRegion {
    int x = 0;
    int y = 0;
    int width = 4;
    int height = 4;
};

// What a project holds: the fonts, the sets, the colour registers and the
// View Editor's screen. The readers fill it and the writers read it.
struct Document {
    Document();

    // Fonts, numbered 1..10; index 0 is never used.
    std::array<FontSlot, SlotCount + 1> fontSlots{};
    // The packed font on its way between a file (or the built-in font) and a slot.
    PackedFont fontBuffer{};

    // Sets, numbered 1..100; index 0 is never used.
    std::array<SetGrid, SetCount + 1> sets{};

    ColorRegisters colors;

    // view[x][y]: a character code 0..127 or -1, and each row's font.
    Screen view;

    FontSlot& slot(int n) { return fontSlots[n]; }
    const FontSlot& slot(int n) const { return fontSlots[n]; }
    SetGrid& set(int n) { return sets[n]; }
    const SetGrid& set(int n) const { return sets[n]; }
};

// The editor's state around the document: what is selected, the mouse
// buttons' colours, the clipboards, the input guard and the animation player.
// None of it is saved with a project.
struct EditingState {
    int currentSlot = 1;
    int currentSet = 1;
    int editedChar = NoChar;
    int pickedChar = 1;
    bool multicolour = false;
    DisplayMode displayMode = DisplayMode::Normal;
    int lmbColor = ColorLum;
    int rmbColor = ColorBak;
    int savedLmbColor = ColorPf0;
    int savedRmbColor = ColorBak;
    bool drawOnSet = true;
    bool setEditorGrid = true;
    bool setPreviewGrid = true;
    std::array<std::int32_t, SetCells> setClipboard{};
    std::array<std::uint8_t, 64> glyphClipboard{};
    std::int32_t inputCountdown = 0;
    int heldRowKey = 0;  // 0 = none, else the digit 1..5 held down
    std::string projectPath;

    AnimationPlayer animation;
};

// The View Editor window's own flags and its export rectangle.
struct ViewEditorState {
    bool viewEditorOpen = false;
    bool viewGrid = false;
    bool viewSetDraw = false;
    bool viewAlwaysOnTop = false;
    ExportRegion exportRegion;
};

// Everything the editor works on, each part reachable by its field names
// (ws.fontSlots, ws.currentSlot, ws.viewGrid). The hit boxes of the canvases
// are no part of it: the windows own them.
struct Workspace : Document, EditingState, ViewEditorState {
    FontSlot& current() { return fontSlots[currentSlot]; }
    const FontSlot& current() const { return fontSlots[currentSlot]; }
};

inline const Glyph* cellGlyph(const Workspace& ws, int x, int y) {
    if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight) return nullptr;
    const int code = ws.view[x][y];
    if (code < 0 || code >= GlyphCount) return nullptr;
    const int slot = ws.view.rowSlot(y, ws.currentSlot);
    if (slot < 1 || slot > SlotCount) return nullptr;
    return &ws.slot(slot).glyphs[code];
}

// Empties every set and the view map: the part of start-up that prepares the
// tables before any font is loaded.
void prepareTables(Workspace& ws);

// The state right after the program has started: tables prepared, the built-in
// font in slot 1, and character 1 in the editor.
void initStartupWorkspace(Workspace& ws);

}  // namespace pw
