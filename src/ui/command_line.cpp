/*
 * Parses the editor's arguments with getopt_long: it builds a C-style argument array with the
 * program's name in front, answers --help and --version on out, turns any other option into a
 * GNU-style usage message on err with exit code 2, and otherwise returns the remaining words, in
 * order, as files to open.
 */
#include "ui/command_line.h"

#include <getopt.h>

#include "assets/licence.h"
#include "version.h"

namespace pw {

namespace {

const char* const Program = "pixelwick";

const char* const HelpText = R"(Usage: pixelwick [OPTION]... [FILE]...
Draw the 8 x 8 character fonts of the Atari 8-bit computers.

Each FILE is opened after start-up, in order, as its Load command opens it,
by its extension (in any case) or, where that does not say, its first bytes:
  .fnt   a font, into font slot 1, then 2, 3 ... (at most ten)
  .proj  a project, as "Open..." of the Project menu
  .col   the colour registers
  .set   a set, into the current set
  .sets  all one hundred sets
  .ved   a View Editor screen, with the View Editor opened

  -h, --help     show this help and exit
  -V, --version  show the version and exit
)";

const char* const VersionText = "pixelwick " PIXELWICK_VERSION "\n" PIXELWICK_LICENCE_LINES;

}  // namespace

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err) {
    // getopt_long treats the first element as the program's name and starts scanning after it, so
    // Program is put in front of the real arguments.
    std::vector<std::string> words{Program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into words, which must outlive argv; getopt_long reorders these pointers,
    // not the strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    static const option Options[] = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    EditorCommandLine line;
    opterr = 0;  // the messages are the program's own
    optind = 0;  // a fresh scan every time, as getopt_long documents
    const int argc = static_cast<int>(words.size());
    for (;;) {
        const int c = getopt_long(argc, argv.data(), "hV", Options, nullptr);
        if (c == -1) break;
        // Any option that getopt_long returns ends the run, so Exit is set before deciding which
        // one it was.
        line.action = EditorCommandLine::Action::Exit;
        if (c == 'h' || c == 'V') {
            out << (c == 'h' ? HelpText : VersionText);
            return line;
        }
        // An unknown option, or a value given to an option that takes none.
        std::string problem;
        // The word that caused the error is the one just before optind; when optind is out of
        // range the empty word takes the short-option branch.
        const std::string word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        // A short option or any word that is not a long option of more than two characters reports
        // the character getopt_long left in optopt, e.g. "-x" gives "invalid option -- 'x'".
        if (word.size() <= 2 || word.rfind("--", 0) != 0) {
            problem = std::string("invalid option -- '") + static_cast<char>(optopt) + "'";
        } else {
            // The option's name is everything before '='; e.g. "--vers=1" gives "--vers", a prefix
            // of "--version", so it is told it takes no argument, while "--foo" is unrecognized.
            const std::string name = word.substr(0, word.find('='));
            problem = name.size() < word.size() && (std::string("--help").rfind(name, 0) == 0 ||
                                                    std::string("--version").rfind(name, 0) == 0)
                          ? "option '" + name + "' doesn't allow an argument"
                          : "unrecognized option '" + name + "'";
        }
        err << Program << ": " << problem << "\nTry '" << Program << " --help' for more information.\n";
        // Exit code 2 marks a usage error, as the header states.
        line.exitCode = 2;
        return line;
    }
    // getopt_long has moved the options before the files; "--" is gone.
    for (int i = optind; i < argc; ++i) line.files.push_back(argv[i]);
    return line;
}

}  // namespace pw
