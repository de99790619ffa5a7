// The program's one door to the file system: reading the head of a file, and
// replacing a file's content so that the old content survives any failure.
// Failures come back as the system's reason ("Permission denied", ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/outcome.h"

namespace pw {

using Bytes = std::vector<std::uint8_t>;

// Reads at most maxBytes from the start of the file at path into out; a file
// shorter than that gives all its bytes. Never reads further, so a huge file
// or an endless device is read only as far as the caller can use. A folder is
// refused.
Outcome readFileHead(const std::string& path, std::size_t maxBytes, Bytes& out);
// The same from an open descriptor (standard input: 0), read up to maxBytes or its end.
Outcome readStreamHead(int fd, std::size_t maxBytes, Bytes& out);

// One reading of a file, done as its bytes arrive so that a caller never
// waits on a pipe or FIFO whose writer is slow or silent: each step reads what
// has come and returns. The file is opened once and read once, so a pipe's
// first bytes are not lost when the kind of file is learnt from them: the
// limit may be raised after the first bytes have been looked at.
class FileRead {
public:
    enum class State { Reading, Done, Failed };

    // Opens path without waiting for a pipe's writer; reads at most limit bytes.
    FileRead(const std::string& path, std::size_t limit);
    ~FileRead();
    FileRead(const FileRead&) = delete;
    FileRead& operator=(const FileRead&) = delete;

    // Reads what has arrived, waiting at most waitMs (0: not at all) for more.
    State step(int waitMs);
    State state() const;
    // A new most bytes to read; a lower one than what has been read cuts the
    // bytes, a higher one reads on unless the file has ended.
    void setLimit(std::size_t limit);
    const Bytes& bytes() const { return bytes_; }
    // Why the read failed; done otherwise.
    const Outcome& outcome() const { return outcome_; }

private:
    int fd_ = -1;
    std::size_t limit_ = 0;
    bool ended_ = false;
    Bytes bytes_;
    Outcome outcome_;
};

// Whether two paths name the same file (the same device and inode, so hard
// and symbolic links and other spellings of a path count); false when either
// does not exist.
bool sameFile(const std::string& a, const std::string& b);
// Whether path names the same file as the open descriptor fd.
bool sameFile(const std::string& path, int fd);

// Makes bytes the whole content of the file at path. A regular file (or a new
// one) is written to a temporary file in the same folder, flushed to disk and
// renamed over the target, so the target holds either its old content or the
// new one, never a part; the temporary file is removed on failure, and a file
// that existed keeps its permissions. A folder that takes no new file is
// named in the reason ("cannot write in folder /x: Permission denied"). A symbolic link is followed. An existing
// file that is not a regular file (a device, a pipe) is written directly and
// never replaced.
Outcome writeFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size);
inline Outcome writeFileAtomic(const std::string& path, const Bytes& bytes) {
    return writeFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace pw
