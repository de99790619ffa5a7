// What a font is used for, from the converter: the usage table of a slot of a
// project, of a screen with its font or of a font alone, and a project with a
// slot compacted. The rules of which input and options may come are here; the
// converter's front only reads, writes and prints.
#pragma once

#include <string>

#include "conversion/conversion.h"
#include "usage/font_usage.h"

namespace pw {

enum class UsageAction { Stats, Compact };

// Whether the request's options go with the action: --slot alone (and --font
// and --input-format with Stats); colours says that a colours file was given.
Refused checkUsageRequest(const ConvertRequest& request, UsageAction action, bool colours);
// Whether an input of this kind goes with the action: Stats reads a project, a
// screen (with --font, else the built-in font) or a font alone; Compact a project.
Refused checkUsageInput(const ConvertRequest& request, UsageAction action, const FileKind& input);
// The usage table of the request's slot, as the current slot: a screen's rows
// all count as drawn with that slot's font, a font alone has no uses.
Refused usageStatistics(const ConvertRequest& request, ConvertSources& sources, std::string& table);
// The project with the request's slot (the current slot) compacted, as the
// project writer writes it, and what Compact changed.
Refused compactProject(const ConvertRequest& request, ConvertSources& sources, Bytes& result, CompactCounts& counts);

}  // namespace pw
