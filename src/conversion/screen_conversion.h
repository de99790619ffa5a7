// A picture of a screen into a project: the cells become the characters of a
// font in the request's slot (or of several fonts, one per band of rows) and the codes of the View Editor's map, read with
// the request's (or the colours file's) colours and its start font.
#pragma once

#include "conversion/conversion.h"
#include "imports/screen_import.h"

namespace pw {

// The Atari colour byte (an even luminance) whose palette colour is nearest
// colour (squared distance of red, green and blue; the lower byte on a tie).
int nearestAtariValue(DisplayColor colour);

// Whether the request may read a screen picture: it writes a project and
// takes only the options of the screen import.
Refused checkScreenRequest(const ConvertRequest& request);
// Whether an input of this kind is a picture.
Refused checkScreenInput(const FileKind& input);
// The project the picture becomes, in ws, and how far it is from the picture.
// With request.fonts above 1 the picture may take that many fonts, in the
// slots from request.slot, one for each band of rows; fontsNote (when given)
// gets the words that say the fonts could not hold every cell and name them,
// or nothing.
Refused importScreenDocument(const ConvertRequest& request, ConvertSources& sources, Workspace& ws,
                             ScreenImportReport& report, std::string* fontsNote = nullptr);
// The project's file: the checks, the import and its bytes.
Refused convertScreen(const ConvertRequest& request, ConvertSources& sources, Bytes& result,
                      ScreenImportReport& report, std::string* fontsNote = nullptr);

}  // namespace pw
