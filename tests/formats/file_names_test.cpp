/*
 * Table-driven cases pin three file-name helpers. ensureExtension appends an extension in lower
 * case unless the name already ends with it in any case. fileNamePart keeps what follows the last
 * slash or backslash. printableName escapes control bytes so a name can be shown. Each test loops
 * over its case array and prints the failing input beside the check.
 */
#include "formats/file_names.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(EnsureExtension, AppendsTheLowerCaseExtensionOnlyWhereTheRuleSays) {
    // WhenFormatFilter appends only when formatFilter is true, meaning the format's own filter was
    // picked in the dialog; Always appends whichever filter was picked.
    const auto when = ExtensionRule::WhenFormatFilter;
    const auto always = ExtensionRule::Always;
    const struct {
        const char* name;
        const char* extension;
        ExtensionRule rule;
        bool formatFilter;
        const char* expected;
    } cases[] = {
        {"myfont", ".fnt", when, true, "myfont.fnt"},
        {"myfont", ".fnt", when, false, "myfont"},  // "All files (*.*)": as typed
        {"MYFONT.FNT", ".fnt", when, true, "MYFONT.FNT"},
        {"a.FnT", ".fnt", when, true, "a.FnT"},
        {"sets1", ".sets", when, true, "sets1.sets"},
        {"sets1", ".sets", when, false, "sets1"},
        {"x.set", ".sets", when, true, "x.set.sets"},  // the last five characters count
        {"view", ".ved", when, true, "view.ved"},
        {"colors.txt", ".col", always, false, "colors.txt.col"},
        {"colors.txt", ".col", always, true, "colors.txt.col"},
        {"demo", ".proj", always, false, "demo.proj"},
        {"D:\\work\\demo", ".proj", always, true, "D:\\work\\demo.proj"},
        {"demo.PROJ", ".proj", always, true, "demo.PROJ"},
        {"font.asm", ".txt", always, true, "font.asm.txt"},
        {"FONT.TXT", ".txt", always, true, "FONT.TXT"},
        {"fnt", ".fnt", when, true, "fnt.fnt"},  // shorter than the extension
        {".fnt", ".fnt", when, true, ".fnt"},
    };
    // Names are compared without regard to case on their last characters. "MYFONT.FNT" and "a.FnT"
    // keep their form, while "x.set" still gets ".sets" because its last five characters are not
    // ".sets".
    for (const auto& c : cases) {
        EXPECT_EQ(ensureExtension(c.name, c.extension, c.rule, c.formatFilter), c.expected)
            << c.name << " " << c.extension << " filter " << c.formatFilter;
    }
}

TEST(FileNamePart, TakesWhatFollowsTheLastSlashOrBackslash) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\a\\b.fnt", "b.fnt"}, {"b.fnt", "b.fnt"},   {"C:\\a\\", ""},           {"/home/ann/game.fnt", "game.fnt"},
        {"/home/ann/", ""},       {"C:\\fonts/x\\y.fnt", "y.fnt"}, {"", ""},
    };
    // Both separators count, even mixed in one path, and a trailing separator or an empty path
    // gives an empty name.
    for (const auto& c : cases) EXPECT_EQ(fileNamePart(c.path), c.expected) << c.path;
}

TEST(PrintableName, ShowsControlCharactersEscapedAndKeepsTheRest) {
    const struct {
        std::string name;
        const char* shown;
    } cases[] = {
        {"game.fnt", "game.fnt"},
        {"two\nlines.fnt", "two\\nlines.fnt"},
        {"tab\there\r.fnt", "tab\\there\\r.fnt"},
        {std::string("esc\x1B[2J\x7F.fnt"), "esc\\x1B[2J\\x7F.fnt"},
        {std::string("nul\0.fnt", 8), "nul\\x00.fnt"},
        {"\xC3\xA9t\xC3\xA9.fnt", "\xC3\xA9t\xC3\xA9.fnt"},  // UTF-8 letters are no control characters
    };
    // The cases escape \n, \t and \r in C style, and ESC, DEL and NUL as \x with two upper-case
    // hex digits. UTF-8 bytes pass through untouched. The NUL case builds its string with an
    // explicit length of 8 so the embedded zero byte is kept.
    for (const auto& c : cases) EXPECT_EQ(printableName(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace pw
