/*
 * Checks and runs the converter's --stats and --compact actions. checkUsageRequest refuses options
 * the action does not use, and checkUsageInput refuses input kinds it cannot read. usageStatistics
 * or compactProject then loads the input into a fresh start-up workspace on the heap and works on
 * the request's slot.
 */
#include "conversion/usage_conversion.h"

#include <memory>

#include "formats/project_file.h"
#include "model/packed_font.h"

namespace pw {


Refused checkUsageRequest(const ConvertRequest& r, UsageAction action, bool colours) {
    // A default-built request holds each valued option's default, so an option counts as given
    // only when it differs from that default; an option set to its default value passes as absent.
    const ConvertRequest plain;
    const bool others = r.format || r.scale != plain.scale || r.multicolour || r.lineEnd != plain.lineEnd || r.from ||
                        r.to || r.region || r.name || r.decimal || r.segment != plain.segment || r.nearestColour ||
                        r.exact || r.fonts != plain.fonts || colours;
    if (action == UsageAction::Stats) {
        if (others) return usageRefusal("--stats takes only --slot, --font and --input-format");
    } else if (others || r.font) {
        return usageRefusal("--compact takes only --slot and --input-format");
    }
    return std::nullopt;
}

Refused checkUsageInput(const ConvertRequest& r, UsageAction action, const FileKind& in) {
    if (action == UsageAction::Compact) {
        if (in.id != FileKindId::Project) return usageRefusal("--compact rewrites a project, not a " + std::string(in.name));
        return std::nullopt;
    }
    if (in.id != FileKindId::Project && in.id != FileKindId::View && in.id != FileKindId::Font)
        return usageRefusal("--stats reads a project, a screen or a font, not a " + std::string(in.name));
    if (r.font && in.id != FileKindId::View) return usageRefusal("--font belongs to a screen input");
    return std::nullopt;
}

Refused usageStatistics(const ConvertRequest& r, ConvertSources& sources, std::string& table) {
    const FileKind& in = *sources.kind;
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    // The slot is set before loading so that a screen or a font lands in it, and it is set again
    // after loading in case applying the document changed the current slot.
    ws->currentSlot = r.slot;
    if (in.id != FileKindId::Project) {
        // A screen or a font stands in the slot given: the built-in font
        // until a font file replaces it.
        loadDefaultFont(*ws);
        unpackFont(*ws, r.slot);
    }
    if (auto f = applyDocument(sources.inputName, in, sources.input, *ws)) return f;
    ws->currentSlot = r.slot;
    if (in.id == FileKindId::View) {
        if (sources.readFont) {
            Bytes font;
            if (auto f = sources.readFont(font)) return f;
            if (auto f = applyDocument(sources.fontName, fileKind(FileKindId::Font), font, *ws)) return f;
        }
        // Every row of a screen file is drawn with the one font it comes with.
        for (int y = 0; y < ViewHeight; ++y) ws->view.setRowFont(y, FollowsCurrentSlot);
    }
    table = usageTable(fontUsage(*ws, r.slot));
    return std::nullopt;
}

Refused compactProject(const ConvertRequest& r, ConvertSources& sources, Bytes& result, CompactCounts& counts) {
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    if (auto f = applyDocument(sources.inputName, *sources.kind, sources.input, *ws)) return f;
    ws->currentSlot = r.slot;
    // The counts are taken before serialising, so result holds the already compacted workspace.
    counts = compactFont(*ws, r.slot);
    result = projectFileBytes(*ws);
    return std::nullopt;
}

}  // namespace pw
