#include "formats/file_access.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace pw {

namespace {

// Writes everything, going on after interruptions and partial writes.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write to path ends up in: the target of a symbolic link, else path.
std::string resolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;  // a dangling link: the new file takes its place
}

// A device or a pipe is written in place: replacing it would swap the device
// for a plain file. Opening does not wait for a pipe's reader.
Outcome writeInPlace(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Outcome::system(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!writeAll(fd, data, size)) {
        const int code = errno;
        ::close(fd);
        return Outcome::system(code);
    }
    if (::close(fd) != 0) return Outcome::system(errno);
    return Outcome::done();
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Outcome readFileHead(const std::string& path, std::size_t maxBytes, Bytes& out) {
    out.clear();
    // Not waiting for a pipe's writer; the descriptor blocks again for reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Outcome::system(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int code = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return Outcome::system(code);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const Outcome read = readStreamHead(fd, maxBytes, out);
    ::close(fd);
    return read;
}

Outcome readStreamHead(int fd, std::size_t maxBytes, Bytes& out) {
    out.clear();
    Bytes bytes;
    std::size_t got = 0;
    // Grown as the data comes, so that a short stream asked for a lot costs little.
    while (got < maxBytes) {
        if (bytes.size() == got) bytes.resize(std::min(maxBytes, std::max<std::size_t>(got * 2, 65536)));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Outcome::system(errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    out = std::move(bytes);
    return Outcome::done();
}

FileRead::FileRead(const std::string& path, std::size_t limit) : limit_(limit) {
    // O_NONBLOCK both for the opening (a FIFO would wait for its writer) and
    // for the reads (step waits in poll, never in read).
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        outcome_ = Outcome::system(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        outcome_ = Outcome::system(S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd_);
        fd_ = -1;
    }
}

FileRead::~FileRead() {
    if (fd_ >= 0) ::close(fd_);
}

FileRead::State FileRead::state() const {
    if (!outcome_) return State::Failed;
    return ended_ || bytes_.size() >= limit_ ? State::Done : State::Reading;
}

void FileRead::setLimit(std::size_t limit) {
    limit_ = limit;
    if (bytes_.size() > limit) bytes_.resize(limit);
}

FileRead::State FileRead::step(int waitMs) {
    while (state() == State::Reading) {
        // A FIFO whose writer has not come yet shows nothing here (not even a
        // hang-up), so it is waited for rather than taken as empty.
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            outcome_ = Outcome::system(errno);
            break;
        }
        if (ready == 0) break;
        const std::size_t got = bytes_.size();
        // Grown as the data comes, so that a short stream asked for a lot costs little.
        bytes_.resize(std::min(limit_, got + std::max<std::size_t>(got, 65536)));
        const ssize_t n = ::read(fd_, bytes_.data() + got, bytes_.size() - got);
        const int code = errno;
        bytes_.resize(got + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && code != EINTR && code != EAGAIN) outcome_ = Outcome::system(code);
        if (n == 0) ended_ = true;
        waitMs = 0;  // what has come is read on; more is waited for by the next step
    }
    return state();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool sameFile(const std::string& path, int fd) {
    struct stat sa {}, sb {};
    return ::stat(path.c_str(), &sa) == 0 && ::fstat(fd, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

Outcome writeFileAtomic(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (path.empty()) return Outcome::system(ENOENT);
    const std::string target = resolveLink(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return Outcome::system(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(target, data, size);
    // The rename would replace a file its owner made read-only: refused, as by cp.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Outcome::system(errno);

    // A short temporary name, so that a target name at the file system's
    // limit still fails only at the rename, with the reason for the name.
    std::string temp = folderOf(target) + "/.pixelwick-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // The file itself may be writable: it is the folder that refuses the
        // new copy that replaces it, and the user is told so.
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS)
            return Outcome::system(code, "cannot write in folder " + folderOf(target));
        return Outcome::system(code);
    }

    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();
    bool ok = ::fchmod(fd, mode) == 0;
    if (exists) {
        // Keeping the owner needs privileges a user may not have; the content matters more.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    ok = ok && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Outcome::system(code);
    }
    // Make the rename itself durable; a folder that cannot be synced is no failure of the save.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::done();
}

}  // namespace pw
