// The two name rules of the save and load commands: the default extension of
// a saved file, and the file name shown for a path.
#pragma once

#include <string>

namespace pw {

// Whether the extension is appended only when the format's own filter was
// selected in the save dialog (filter test on), or always when it is missing.
enum class ExtensionRule { WhenFormatFilter, Always };

// name unchanged when its last characters, upper-cased, equal the upper-cased
// extension (".fnt", with its dot); otherwise the extension is appended,
// unless the rule asks for the format's filter and another one was selected
// (the save dialog's first filter is the format's own).
std::string ensureExtension(const std::string& name, const std::string& extension, ExtensionRule rule,
                            bool formatFilterSelected);

// The part of a path after its last separator, "/" or "\": the whole path
// when it has none, empty when it ends with one.
std::string fileNamePart(const std::string& path);
// A name as a one-line label shows it: a control character (a newline, a
// tab, an escape) is written as \n, \t or \x1B, so that it neither breaks
// the line nor hides what follows; everything else is kept.
std::string printableName(const std::string& name);

}  // namespace pw
