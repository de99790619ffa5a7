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
// that existed keeps its permissions. A symbolic link is followed. An existing
// file that is not a regular file (a device, a pipe) is written directly and
// never replaced.
Outcome writeFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size);
inline Outcome writeFileAtomic(const std::string& path, const Bytes& bytes) {
    return writeFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace pw
