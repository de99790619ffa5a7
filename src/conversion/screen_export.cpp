/*
 * Builds the View Editor's screen exports as converter requests and runs them through convert(),
 * with the workspace handed over as a project already read rather than as file bytes. A format is
 * an index into the Formats table, whose keys are the converter's --format values; the index
 * decides which dialog fields feed the request. screenExportPreview reuses the same path with no
 * output path and turns the bytes into display text: text formats lose their CRs, and raw codes
 * become hexadecimal rows.
 */
#include "conversion/screen_export.h"

#include <algorithm>
#include <cstdio>

#include "formats/file_names.h"
#include "formats/text_export.h"
#include "view_editor/view_map.h"

namespace pw {

namespace {

constexpr ScreenExportFormat Formats[] = {
    {"ca65", "ca65 assembler"}, {"c", "C array"}, {"mads", "MADS assembler"},
    {"fastbasic", "FastBasic DATA"}, {"codes", "Raw screen codes"},
};
// Must stay the index of the "codes" entry in Formats, since takesLabel tells raw codes from
// toolchain formats by it.
constexpr int CodesFormat = 4;

bool validFormat(int format) { return format >= 0 && format < static_cast<int>(std::size(Formats)); }

// The project's document handed to the conversion as a project it has read.
Refused convertWorkspace(const Workspace& ws, const ConvertRequest& request, Bytes& bytes) {
    ConvertSources sources;
    sources.kind = &fileKind(FileKindId::Project);
    // The name a refusal message gives the screen when the project has never been saved.
    sources.inputName = ws.projectPath.empty() ? "the View Editor's screen" : ws.projectPath;
    sources.document = &ws;
    return convert(request, sources, bytes);
}

}  // namespace

std::span<const ScreenExportFormat> screenExportFormats() { return Formats; }

bool takesLabel(int format) { return validFormat(format) && format != CodesFormat; }
bool takesSegment(int format) { return validFormat(format) && std::string(Formats[format].key) == "ca65"; }

std::string defaultScreenLabel(int format, const std::string& projectPath) {
    if (!takesLabel(format)) return {};
    std::string stem = fileNamePart(projectPath);
    // The dot > 0 test keeps a name that only starts with a dot whole; "level1.proj" gives the
    // stem "level1".
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    // An empty stem, as for an unsaved project, labels the output "screen".
    return nameFromStem(*findTextFormat(Formats[format].key), stem.empty() ? "screen" : stem);
}

ConvertRequest screenExportRequest(const Workspace& ws, const ScreenExportChoice& choice,
                                   const std::string& outputPath) {
    ConvertRequest r;
    // An out-of-range index falls back to entry 0 here, but screenExportBytes refuses such an
    // index before building a request.
    r.format = Formats[validFormat(choice.format) ? choice.format : 0].key;
    // An empty path is sent as "-", so no file extension takes part in choosing the output kind.
    r.output = outputPath.empty() ? "-" : outputPath;
    r.slot = ws.currentSlot;
    r.multicolour = ws.multicolour;
    r.region = ws.exportRegion;
    // Label and number form reach the request only for toolchain formats; an empty label leaves
    // name unset, so the converter derives its own.
    if (takesLabel(choice.format)) {
        if (!choice.label.empty()) r.name = choice.label;
        r.decimal = choice.decimal;
    }
    if (takesSegment(choice.format)) r.segment = choice.segment;
    return r;
}

Refused screenExportBytes(const Workspace& ws, const ScreenExportChoice& choice, const std::string& outputPath,
                          Bytes& bytes) {
    if (!validFormat(choice.format)) return usageRefusal("no such format");
    return convertWorkspace(ws, screenExportRequest(ws, choice, outputPath), bytes);
}

std::string screenExportPreview(const Workspace& ws, const ScreenExportChoice& choice) {
    // No file is named yet: an empty label shows as the one named after the project.
    ScreenExportChoice shown = choice;
    if (shown.label.empty()) shown.label = defaultScreenLabel(choice.format, ws.projectPath);
    Bytes bytes;
    if (auto refused = screenExportBytes(ws, shown, {}, bytes)) return refused->reason;
    std::string text;
    if (takesLabel(choice.format)) {
        // Dropping CR shows CrLf output with LF line ends in the preview.
        for (const std::uint8_t b : bytes)
            if (b != '\r') text += static_cast<char>(b);
        return text;
    }
    const RegionSpan span = regionSpan(ws.exportRegion);
    // The floor of 1 keeps the modulo below from dividing by zero; with a width of 3 and 6 bytes,
    // lines end after bytes 3 and 6.
    const int width = std::max(1, span.right - span.left);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
        // The last byte always ends a line, even when its row is short.
        text += (i + 1) % static_cast<std::size_t>(width) == 0 || i + 1 == bytes.size() ? '\n' : ' ';
    }
    return text;
}

Refused screenProgramBytes(const Workspace& ws, Bytes& bytes) {
    ConvertRequest r;
    // The format is named explicitly, so the "-" output does not need to tell the kind.
    r.format = "xex";
    r.output = "-";
    r.slot = ws.currentSlot;
    r.multicolour = ws.multicolour;
    r.region = ws.exportRegion;
    return convertWorkspace(ws, r, bytes);
}

}  // namespace pw
