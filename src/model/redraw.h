// What must be redrawn after an operation: a small set of views. The window
// that shows them decides how each is drawn.
#pragma once

namespace pw {

enum Redraw : unsigned {
    RedrawNothing = 0,
    RedrawFontSheet = 1u << 0,
    RedrawSetPreview = 1u << 1,
    RedrawSetEditor = 1u << 2,
    RedrawCharEditor = 1u << 3,
    RedrawPickedChar = 1u << 4,
    RedrawButtonSwatches = 1u << 5,
    RedrawViewMap = 1u << 6,         // the View Editor's map, while the View Editor is open
    RedrawAnimationFrame = 1u << 7,  // the set the animation shows now
    RedrawColorSwatches = 1u << 8,   // the six colour-register swatches
};

constexpr Redraw operator|(Redraw a, Redraw b) { return static_cast<Redraw>(static_cast<unsigned>(a) | b); }
constexpr Redraw& operator|=(Redraw& a, Redraw b) { return a = a | b; }

// Every view that shows the document's characters, sets or colours: the font
// sheet, the set preview, the set editor, the character editor, the picked
// character, the mouse-button swatches and an open View Editor's map. Not the
// animation frame or the colour swatches, which are drawn on their own.
constexpr Redraw RefreshViews = RedrawFontSheet | RedrawSetPreview | RedrawSetEditor | RedrawCharEditor |
                                RedrawPickedChar | RedrawButtonSwatches | RedrawViewMap;

}  // namespace pw
