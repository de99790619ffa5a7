// Strict readers of the data that MADS and FastBasic read, written from those
// tools' manuals, for the tests of the converter's mads and fastbasic text
// (no packaged MADS or FastBasic exists to read it). Each takes only what the
// converter promises to write and says why it refuses anything else.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw::testing {

struct DataText {
    std::string name;               // the label or array
    std::vector<std::uint8_t> bytes;
    std::vector<int> perLine;       // how many values each data line holds
    std::string error;              // empty when the text is read
};

namespace detail {

inline std::vector<std::string> textLines(std::string_view text, std::string& error) {
    std::vector<std::string> lines;
    if (text.empty() || text.back() != '\n') {
        error = "the text does not end with a line end";
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        std::string line(text.substr(start, end - start));
        if (line.find('\r') != std::string::npos) {
            error = "a CR in line " + std::to_string(lines.size() + 1);
            return {};
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A name that both languages take: a letter or "_", then letters, digits and "_".
inline bool isName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (const unsigned char c : s)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

// One byte value: $ and one or two hexadecimal digits, or decimal 0..255.
inline bool byteValue(std::string_view s, std::uint8_t& value) {
    unsigned v = 0;
    if (!s.empty() && s[0] == '$') {
        if (s.size() < 2 || s.size() > 3) return false;
        for (const char c : s.substr(1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
        }
    } else {
        if (s.empty() || s.size() > 3) return false;
        for (const char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (v > 255) return false;
    }
    value = static_cast<std::uint8_t>(v);
    return true;
}

// Values separated by single commas, no spaces; a trailing comma is only
// taken where trailingComma is allowed (and then required).
inline bool valueList(std::string_view s, bool trailingComma, DataText& out) {
    if (trailingComma) {
        if (s.empty() || s.back() != ',') return false;
        s.remove_suffix(1);
    }
    int count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = s.find(',', start);
        std::uint8_t v = 0;
        if (!byteValue(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), v))
            return false;
        out.bytes.push_back(v);
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out.perLine.push_back(count);
    return true;
}

inline bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace detail

// MADS: a label in column 1 alone on its line, then lines of "dta" after
// blanks (a word in column 1 is a label) and byte values, and nothing else.
inline DataText readMadsData(std::string_view text) {
    DataText out;
    const std::vector<std::string> lines = detail::textLines(text, out.error);
    if (!out.error.empty()) return out;
    if (lines.size() < 2) {
        out.error = "no label and data";
        return out;
    }
    if (!detail::isName(lines[0])) {
        out.error = "the first line is not a label in column 1: '" + lines[0] + "'";
        return out;
    }
    out.name = lines[0];
    for (std::size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        const std::size_t indent = line.find_first_not_of(" \t");
        if (indent == 0 || indent == std::string_view::npos) {
            out.error = "line " + std::to_string(n + 1) + " has no blanks before its directive";
            return out;
        }
        line.remove_prefix(indent);
        if (!detail::startsWithNoCase(line, "dta ") || !detail::valueList(line.substr(4), false, out)) {
            out.error = "line " + std::to_string(n + 1) + " is not dta and byte values: '" + lines[n] + "'";
            return out;
        }
    }
    return out;
}

// FastBasic: "DATA name() BYTE = v,v,...", continued while a line ends with
// a comma by "DATA BYTE = v,..."; the last line ends without one.
inline DataText readFastBasicData(std::string_view text) {
    DataText out;
    const std::vector<std::string> lines = detail::textLines(text, out.error);
    if (!out.error.empty()) return out;
    if (lines.empty()) {
        out.error = "no DATA";
        return out;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + " '" + lines[n] + "': ";
        if (!detail::startsWithNoCase(line, "DATA ")) {
            out.error = where + "not DATA";
            return out;
        }
        line.remove_prefix(5);
        if (n == 0) {
            const std::size_t paren = line.find("() ");
            if (paren == std::string_view::npos || !detail::isName(line.substr(0, paren))) {
                out.error = where + "no array name()";
                return out;
            }
            out.name = std::string(line.substr(0, paren));
            line.remove_prefix(paren + 3);
        }
        if (!detail::startsWithNoCase(line, "BYTE = ")) {
            out.error = where + "not BYTE =";
            return out;
        }
        line.remove_prefix(7);
        const bool last = n + 1 == lines.size();
        if (!detail::valueList(line, !last, out)) {
            out.error = where + (last ? "the last line must end with a value" : "values that do not go on with a comma");
            return out;
        }
    }
    return out;
}

// Text that holds several arrays one after the other, each read as strictly as
// one: MADS's begin at each label in column 1, FastBasic's after each line
// that ends without a comma.
inline std::vector<DataText> readMadsArrays(std::string_view text) {
    std::vector<DataText> out;
    std::string chunk;
    const auto flush = [&] {
        if (!chunk.empty()) out.push_back(readMadsData(chunk));
        chunk.clear();
    };
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size() - 1;
        const std::string_view line = text.substr(start, end - start + 1);
        if (!line.empty() && line[0] != ' ' && line[0] != '\t') flush();
        chunk += line;
    }
    flush();
    return out;
}

inline std::vector<DataText> readFastBasicArrays(std::string_view text) {
    std::vector<DataText> out;
    std::string chunk;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size() - 1;
        const std::string_view line = text.substr(start, end - start + 1);
        chunk += line;
        if (line.size() < 2 || line[line.size() - 2] != ',') {
            out.push_back(readFastBasicData(chunk));
            chunk.clear();
        }
    }
    if (!chunk.empty()) out.push_back(readFastBasicData(chunk));
    return out;
}

}  // namespace pw::testing
