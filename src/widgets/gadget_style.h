// The look shared by the program's windows: their font, fitting texts into
// fixed-width gadgets, and label backgrounds in display colours.
#pragma once

#include <QFont>
#include <QStringList>

#include "model/colors.h"

class QDialog;
class QLabel;

namespace pw {

// The application font at the pixel size the fixed layouts are made for.
QFont windowFont();

// The font, made just small enough (down to a legible minimum) that every
// text fits the available width: fixed gadgets keep their captions whole
// whatever fonts the system has.
QFont fontToFit(QFont font, const QStringList& texts, int available);

// A fixed-width font at the pixel size, for text that lines up in columns:
// the system's, or the first installed font family that is really fixed-width.
QFont fixedWidthFont(int pixelSize);

// The frame of the program's dialogs: a caption with a close box, no other
// boxes, a fixed client size, the windows' font; modal or not.
void setUpDialog(QDialog* dialog, const char* title, int width, int height, bool modal);

// Paints the label's background in the colour.
void setBackground(QLabel* label, DisplayColor color);

}  // namespace pw
