// The one answer of every reader, codec and file-system call: done, or why
// not. The fronts of the program (the editor's file flows, the converter's
// command line) turn a reason into the words their user sees.
#pragma once

#include <cstring>
#include <string>
#include <utility>

namespace pw {

class [[nodiscard]] Outcome {
public:
    enum class Failure {
        None,
        WrongMagic,  // a file without its format's magic: nothing was changed
        Refused,     // content that breaks a rule of its format; the reason names where
        System,      // the system said no; the reason is its text ("Permission denied")
    };

    Outcome() = default;
    static Outcome done() { return {}; }
    static Outcome wrongMagic() { return Outcome(Failure::WrongMagic, "no magic of its format at its start"); }
    static Outcome refused(std::string reason) { return Outcome(Failure::Refused, std::move(reason)); }
    // The system's text for an errno value.
    static Outcome system(int code) { return Outcome(Failure::System, std::strerror(code), code); }
    // The same, said of something the reason names first ("cannot write in folder /x").
    static Outcome system(int code, const std::string& what) {
        return Outcome(Failure::System, what + ": " + std::strerror(code), code);
    }

    bool ok() const { return failure_ == Failure::None; }
    explicit operator bool() const { return ok(); }
    Failure failure() const { return failure_; }
    bool isWrongMagic() const { return failure_ == Failure::WrongMagic; }
    // Empty when done.
    const std::string& reason() const { return reason_; }
    // The errno value of a system failure, else 0.
    int systemCode() const { return code_; }

private:
    Outcome(Failure failure, std::string reason, int code = 0)
        : failure_(failure), reason_(std::move(reason)), code_(code) {}

    Failure failure_ = Failure::None;
    std::string reason_;
    int code_ = 0;
};

}  // namespace pw
