// Conversions between the program's files as functions of the core: a request
// (what to write and how) and the bytes of the files it reads become the bytes
// of the file to write, or the reason why not. The converter's command line
// only parses, reads and writes files and prints; the rules of which input
// may become which output are here, in the order the converter tells them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atari/xex_screen.h"
#include "formats/file_access.h"
#include "formats/file_kinds.h"
#include "formats/text_export.h"
#include "model/workspace.h"

namespace pw {

// A conversion that does not happen.
struct Refusal {
    // true: the request itself cannot be done (the command line is wrong);
    // false: a file was refused or could not be read or written.
    bool usage = false;
    std::string name;  // the file concerned, as a message names it; empty for a usage refusal
    std::string reason;
};
using Refused = std::optional<Refusal>;

Refusal usageRefusal(std::string reason);
Refusal fileRefusal(std::string name, std::string reason);

// Reads a document's file of the kind into ws; a file without the kind's
// magic is refused in the converter's words ("not a project (no FPRJ at its start)").
Refused applyDocument(const std::string& name, const FileKind& kind, const Bytes& bytes, Workspace& ws);

// The kinds of file the converter reads, and those it writes besides the text formats.
bool readable(const FileKind& kind);
bool writable(const FileKind& kind);
// The readable kind with this key, or nullptr.
const FileKind* inputKind(std::string_view key);
// The most bytes any readable kind uses: what is read of an input whose kind
// only its first bytes tell.
std::size_t largestInput();

// What the output holds: a text format, a kind of file, or a screen's raw codes.
struct OutputKind {
    const TextFormat* text = nullptr;
    const FileKind* file = nullptr;
    bool codes = false;
};
// The text format, writable kind or "codes" with this key.
std::optional<OutputKind> outputKind(std::string_view key);

struct ConvertRequest {
    std::optional<std::string> format;  // an output kind's key; none: the output's extension says
    std::string output;                 // the output's path, "-" for standard output
    int slot = 1;                       // a project's font slot 1..10
    int scale = 1;                      // picture pixels per Atari pixel, 1..4
    bool multicolour = false;
    LineEnd lineEnd = LineEnd::CrLf;
    std::optional<int> from, to;        // a range of characters of a font
    std::optional<ExportRegion> region; // cells of a screen
    std::optional<std::string> name;    // the toolchain formats' label
    std::string segment = "RODATA";
    bool decimal = false;
    bool font = false;                  // a font file comes with a screen input
    // A picture of a screen read into a project.
    bool nearestColour = false;
    bool exact = false;
    int fonts = 1;                      // the most fonts the picture may take, 1..10
};

// The files a conversion reads, as the caller hands them over.
struct ConvertSources {
    const FileKind* kind = nullptr;  // the input's kind, one that is readable
    Bytes input;                     // at most kind->maxBytes of it
    std::string inputName;           // how messages name the input
    // The font and colours files, read when the conversion comes to them, so
    // that a refusal of an earlier file is told first; empty when not given.
    std::function<Refused(Bytes&)> readFont;
    std::function<Refused(Bytes&)> readColours;
    std::string fontName;     // how messages name the font file
    // The editor's own document, written as the converter writes a project
    // holding it: when given, no input is read and the request's slot and
    // mode apply to a copy of it (kind: the project's).
    const Workspace* document = nullptr;
    std::string coloursName;  // and the colours file
};

// ---- A file into another ------------------------------------------------------

// What the request writes, and whether its options go together; nothing is read yet.
// input: the input's kind when its name or --input-format tells it before it
// is read, so that an output the request cannot name is refused with the list
// of what that input converts to.
Refused checkRequest(const ConvertRequest& request, OutputKind& out, const FileKind* input = nullptr);
// Whether an input of this kind gives that output with these options.
Refused checkInput(const ConvertRequest& request, const OutputKind& out, const FileKind& input);
// The output's bytes: the input read into a new document as the editor would
// hold it after opening it, with the font and colours files, then written.
Refused convertDocument(const ConvertRequest& request, const OutputKind& out, ConvertSources& sources,
                        Bytes& result);
// The three in their order.
Refused convert(const ConvertRequest& request, ConvertSources& sources, Bytes& result);

// The keys of the outputs an input of this kind converts to, in the order of
// the text formats, the written kinds and "codes".
std::vector<std::string> outputKeys(const FileKind& input);

// The segment names and labels the toolchain formats write: what the
// assembler or compiler of the format's language takes, told as a rule.
bool isSegmentName(std::string_view name);
extern const char* const SegmentRule;  // what isSegmentName takes, as a message says it
std::string labelRule(const TextFormat& format);

// The colours of the sources' colours file, a colour file or a project.
Refused readColours(ConvertSources& sources, ColorRegisters& colors);

// The cells of a screen region as codes, one byte a cell, an empty cell 0.
std::vector<std::uint8_t> regionCodes(const Workspace& ws, const ExportRegion& region);
// For each row of a screen region, the slot it is drawn with (a row that
// follows the current slot gives the current slot).
std::vector<std::uint8_t> regionRowSlots(const Workspace& ws, const ExportRegion& region);
// A screen region in a toolchain's format: its codes, a row to a line, and
// when its rows are drawn with more than one slot, the array NAME_fonts of
// each row's slot after them.
std::vector<std::string> regionText(const Workspace& ws, const ExportRegion& region, const TextFormat& format,
                                    const TextOptions& options);
// The Atari program's screen for a region: its codes, each row's font (each
// slot the rows use once), the colours.
XexScreen regionXexScreen(const Workspace& ws, const ExportRegion& region, bool multicolour);

}  // namespace pw
