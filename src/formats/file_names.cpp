/*
 * Holds the save and load commands' name rules as three independent functions: ensureExtension
 * compares a name's tail with the extension regardless of case and appends it lower-cased when the
 * rule allows, fileNamePart cuts a path at its last separator, and printableName escapes control
 * characters.
 */
#include "formats/file_names.h"

#include <algorithm>
#include <cctype>

namespace pw {

namespace {
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

std::string ensureExtension(const std::string& name, const std::string& extension, ExtensionRule rule,
                            bool formatFilterSelected) {
    const std::size_t n = extension.size();
    // The match ignores case, so "FONT.FNT" with ".fnt" is kept; a name shorter than the
    // extension, such as "a" with ".fnt", goes on to the rule.
    if (name.size() >= n && upper(name.substr(name.size() - n)) == upper(extension)) return name;
    if (rule == ExtensionRule::WhenFormatFilter && !formatFilterSelected) return name;
    std::string lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The appended extension is lower-cased: "title" with ".FNT" gives "title.fnt".
    return name + lower;
}

std::string fileNamePart(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string printableName(const std::string& name) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (u < 0x20 || u == 0x7F) out += std::string("\\x") + Hex[u >> 4] + Hex[u & 15];
        else out += c;
    }
    return out;
}

}  // namespace pw
