// Where characters, pixels and cells lie on each canvas, inside its sunken
// border: one description per canvas, read by the hit boxes, the drawing and
// the windows alike.
#pragma once

namespace pw {

struct CanvasSize {
    int width;
    int height;
};

// Width of the sunken border around a canvas that has one.
constexpr int CanvasBorder = 2;

// All 128 characters, 32 to a row, at 2 screen pixels per Atari pixel; each
// character and the grid line (or gap) after it take 17 pixels. The inverse
// half starts four character rows down.
struct FontSheetGeometry {
    static constexpr int Scale = 2;
    static constexpr int Pitch = 17;
    static constexpr int Columns = 32;
    static constexpr int InverseTop = 4 * Pitch;
    static constexpr CanvasSize Size{543, 135};
};

struct CharEditorGeometry {
    static constexpr int Scale = 30;
    static constexpr CanvasSize Size{8 * Scale, 8 * Scale};
};

struct PickedCharGeometry {
    static constexpr int Scale = 8;
    static constexpr CanvasSize Size{8 * Scale, 8 * Scale};
};

// The current set, 5 x 5 cells of 80 x 80 pixels.
struct SetEditorGeometry {
    static constexpr int Scale = 10;
    static constexpr int Cell = 8 * Scale;
    static constexpr CanvasSize Size{5 * Cell, 5 * Cell};
};

// The set preview, the animation frame and the stamp preview: 16 pixels a character.
struct SetThumbnailGeometry {
    static constexpr int Scale = 2;
    static constexpr int Cell = 8 * Scale;
    static constexpr CanvasSize Size{5 * Cell, 5 * Cell};
};

// The View Editor's map, 60 x 40 cells of 16 x 16 pixels; its canvas shows as
// much of it as the window leaves room for.
struct ViewMapGeometry {
    static constexpr int Scale = 2;
    static constexpr int Cell = 8 * Scale;
    static constexpr int Columns = 60;
    static constexpr int Rows = 40;
    static constexpr CanvasSize Size{Columns * Cell, Rows * Cell};
};

}  // namespace pw
