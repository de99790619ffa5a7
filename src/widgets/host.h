// The one door to the user's file dialogs and message boxes, so that the
// program's questions and answers can be scripted in tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/png_codec.h"
#include "formats/file_access.h"

namespace pw {

struct SaveChoice {
    std::string path;
    int filterIndex = 0;  // index in the filter list of the filter selected when the dialog closed
};

class Host {
public:
    virtual ~Host() = default;

    // filters are dialog patterns such as "Font files (*.fnt)"; an empty
    // optional means the dialog was cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters,
                                                const std::string& initialPath) = 0;
    virtual std::optional<SaveChoice> saveFile(const std::string& title, const std::vector<std::string>& filters,
                                               const std::string& initialPath) = 0;
    // An OK message box.
    virtual void message(const std::string& title, const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const std::string& title, const std::string& text) = 0;
    // Lets a file's reading run to its end while the program goes on taking
    // events; a read that keeps it waiting a while shows a box naming the file
    // with a Cancel button. False when the user cancelled (or the program is
    // quitting); the read is then left where it was.
    virtual bool waitForFile(const std::string& name, FileRead& read);

    // The desktop's clipboard. What it holds as a picture (a PNG or any
    // picture the platform offers), or, when it holds none, what it holds in
    // words: "nothing", "text only" or the kinds of its data.
    struct ClipboardPicture {
        std::optional<RgbImage> picture;
        std::string found;
    };
    virtual ClipboardPicture clipboardPicture();
    // Puts a picture (offered as PNG) and its text on the clipboard together.
    virtual void putOnClipboard(const RgbImage& picture, const std::string& text);
};

}  // namespace pw
