// The mouse as every window of the program reports it: what happened on a
// canvas and which buttons were held at the time.
#pragma once

namespace pw {

// Mouse buttons as a held set: compared as a whole, so two buttons held
// together are neither "left" nor "right".
enum Buttons : int { NoButton = 0, LeftButton = 1, RightButton = 2, MiddleButton = 4 };

enum class CanvasAction { Press, Release, Move, DoubleClick };

}  // namespace pw
