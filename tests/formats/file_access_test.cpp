// The file layer on real files: saves that fail leave the old file as it was
// and no temporary file behind; special files are written in place, never
// replaced; reading stops at what the caller can use.
#include "formats/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "support/temp_dir.h"

namespace pw {
namespace {

using testing::inChild;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const Bytes OldContent = {'o', 'l', 'd', 0, 1, 2};

Bytes newContent(std::size_t n = 1024) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31);
    return b;
}

bool isCharDevice(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A full device (like /dev/full) made in the test's own folder; needs root, as CI runs.
std::string makeDevice(const TempDir& dir, const char* name, unsigned minor) {
    const std::string path = dir / name;
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return {};
    return path;
}

// An expected reason with "{folder}" standing for the folder of path.
std::string inFolder(std::string reason, const std::string& path) {
    if (const std::size_t at = reason.find("{folder}"); at != std::string::npos)
        reason.replace(at, 8, path.substr(0, path.rfind('/')));
    return reason;
}

TEST(FileAccess, EveryFailedSaveIsReportedAndHarmsNothing) {
    struct Case {
        const char* name;
        // Prepares the folder and returns the path to save to; existing names
        // the file whose old content must survive, if any.
        std::function<std::string(const TempDir&, std::string& existing)> prepare;
        const char* reason;
        bool dropRoot = false;
        bool smallFileLimit = false;
    };
    const std::vector<Case> cases = {
        {"folder that does not exist", [](const TempDir& d, std::string&) { return d / "missing/font.fnt"; },
         "No such file or directory"},
        {"parent is a regular file",
         [](const TempDir& d, std::string& existing) {
             existing = d / "plain";
             writeBytes(existing, OldContent);
             return d / "plain/font.fnt";
         },
         "Not a directory"},
        {"name of a folder",
         [](const TempDir& d, std::string&) {
             std::filesystem::create_directory(d / "folder");
             return d / "folder";
         },
         "Is a directory"},
        {"name too long for the file system", [](const TempDir& d, std::string&) { return d / std::string(300, 'n'); },
         "File name too long"},
        {"read-only folder",
         [](const TempDir& d, std::string& existing) {
             std::filesystem::create_directory(d / "ro");
             existing = d / "ro/font.fnt";
             writeBytes(existing, OldContent);
             ::chmod((d / "ro").c_str(), 0555);
             return existing;
         },
         "Permission denied", true},
        {"writable file in a read-only folder: the folder takes no new copy",
         [](const TempDir& d, std::string& existing) {
             std::filesystem::create_directory(d / "ro");
             existing = d / "ro/font.fnt";
             writeBytes(existing, OldContent);
             ::chmod(existing.c_str(), 0666);
             ::chmod((d / "ro").c_str(), 0555);
             return existing;
         },
         "cannot write in folder {folder}: Permission denied", true},
        {"write-protected file in a folder the user may write",
         [](const TempDir& d, std::string& existing) {
             ::chmod(d.path().c_str(), 0777);
             existing = d / "font.fnt";
             writeBytes(existing, OldContent);
             ::chmod(existing.c_str(), 0444);
             return existing;
         },
         "Permission denied", true},
        {"write that fails half-way",
         [](const TempDir& d, std::string& existing) {
             existing = d / "font.fnt";
             writeBytes(existing, OldContent);
             return existing;
         },
         "File too large", false, true},
        {"full device",
         [](const TempDir& d, std::string& existing) {
             existing = makeDevice(d, "full", 7);
             return existing;
         },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string existing;
        const std::string path = c.prepare(dir, existing);
        ASSERT_FALSE(path.empty()) << "could not prepare the case";
        const auto before = dir.names();
        const bool device = !existing.empty() && isCharDevice(existing);
        const Bytes oldBytes = existing.empty() || device ? Bytes{} : readBytes(existing);

        // The save runs in a child so that limits and a dropped user stay there;
        // it reports the reason through a pipe.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int code = inChild([&] {
            ::close(pipeFds[0]);
            if (c.dropRoot && !testing::dropRoot()) return 3;
            if (c.smallFileLimit) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{512, 512};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
            }
            Outcome last;
            last = writeFileAtomic(path, newContent());
            const bool ok = last.ok();
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], last.reason().data(), last.reason().size());
            return ok ? 0 : 1;
        });
        ::close(pipeFds[1]);
        char reason[256] = {};
        [[maybe_unused]] const ssize_t n = ::read(pipeFds[0], reason, sizeof reason - 1);
        ::close(pipeFds[0]);

        EXPECT_EQ(code, 1) << "the save did not fail";
        EXPECT_EQ(std::string(reason), inFolder(c.reason, path));
        EXPECT_EQ(dir.names(), before) << "a file was left behind or removed";
        if (device) {
            EXPECT_TRUE(isCharDevice(existing)) << "the device was replaced";
        } else if (!existing.empty()) {
            EXPECT_EQ(readBytes(existing), oldBytes);
        }
    }
}

TEST(FileAccess, ASaveReplacesTheWholeFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir / "font.fnt";
    writeBytes(path, Bytes(5000, 7));
    ::chmod(path.c_str(), 0640);
    Outcome last;
    ASSERT_TRUE((last = writeFileAtomic(path, newContent()))) << last.reason();
    EXPECT_EQ(readBytes(path), newContent());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"font.fnt"});

    // A new file gets the usual permissions for the user's mask.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE((last = writeFileAtomic(dir / "new.fnt", Bytes{}))) << last.reason();
    ::umask(mask);
    ASSERT_EQ(::stat((dir / "new.fnt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(st.st_size, 0);
}

TEST(FileAccess, LinksAreFollowedAndSpecialFilesWrittenInPlace) {
    TempDir dir;
    Outcome last;
    writeBytes(dir / "target.fnt", OldContent);
    std::filesystem::create_symlink("target.fnt", dir / "link.fnt");
    ASSERT_TRUE((last = writeFileAtomic(dir / "link.fnt", newContent(8)))) << last.reason();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.fnt"));
    EXPECT_EQ(readBytes(dir / "target.fnt"), newContent(8));

    const std::string null = makeDevice(dir, "null", 3);
    ASSERT_FALSE(null.empty()) << "mknod needs root";
    ASSERT_TRUE((last = writeFileAtomic(null, newContent()))) << last.reason();
    EXPECT_TRUE(isCharDevice(null));

    // A pipe nobody reads: refused at once instead of waiting for a reader.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE((last = writeFileAtomic(dir / "pipe", newContent())));
    EXPECT_EQ(last.reason(), "No such device or address");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"link.fnt", "null", "pipe", "target.fnt"}));
}

TEST(FileAccess, ReadingStopsAtWhatTheCallerCanUse) {
    TempDir dir;
    Bytes out;
    Outcome last;

    // A 2 GiB file of which only the first kilobyte is asked for.
    const std::string big = dir / "big.fnt";
    writeBytes(big, Bytes{0x18, 0x3C});
    std::filesystem::resize_file(big, std::uintmax_t{2} << 30);
    ASSERT_TRUE((last = readFileHead(big, 1024, out))) << last.reason();
    ASSERT_EQ(out.size(), 1024u);
    EXPECT_EQ(out[0], 0x18);
    EXPECT_EQ(out[1], 0x3C);
    EXPECT_EQ(out[1023], 0);

    // An endless device.
    const std::string zero = makeDevice(dir, "zero", 5);
    ASSERT_FALSE(zero.empty()) << "mknod needs root";
    ASSERT_TRUE((last = readFileHead(zero, 22374, out))) << last.reason();
    EXPECT_EQ(out, Bytes(22374, 0));

    writeBytes(dir / "short", Bytes{1, 2, 3});
    ASSERT_TRUE((last = readFileHead(dir / "short", 1024, out)));
    EXPECT_EQ(out, (Bytes{1, 2, 3}));

    // A pipe nobody writes to reads as empty at once.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    ASSERT_TRUE((last = readFileHead(dir / "pipe", 1024, out))) << last.reason();
    EXPECT_TRUE(out.empty());

    out = {9};
    EXPECT_FALSE((last = readFileHead(dir.path(), 1024, out)));
    EXPECT_EQ(last.reason(), "Is a directory");
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE((last = readFileHead(dir / "missing", 1024, out)));
    EXPECT_EQ(last.reason(), "No such file or directory");
}

// Steps the read until it is no longer reading, or a few seconds have passed.
FileRead::State finish(FileRead& read) {
    for (int i = 0; i < 500 && read.step(10) == FileRead::State::Reading;) ++i;
    return read.state();
}

TEST(FileAccess, AFifoIsReadOnceAsItsBytesComeWithoutWaitingForThem) {
    TempDir dir;
    const std::string fifo = dir / "font.fnt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const Bytes content = newContent(1024);

    // The writer comes after the reader opened, says a little, pauses, says the rest.
    FileRead read(fifo, 4);
    ASSERT_TRUE(read.outcome()) << read.outcome().reason();
    // Nobody writes yet: that is not an empty file, and the step comes back at once.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(read.step(0), FileRead::State::Reading);
    EXPECT_EQ(read.step(50), FileRead::State::Reading);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));

    std::atomic<bool> goOn{false};
    std::jthread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        [[maybe_unused]] ssize_t n = ::write(fd, content.data(), 10);
        for (int i = 0; i < 1000 && !goOn; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        n = ::write(fd, content.data() + 10, content.size() - 10);
        ::close(fd);
    });
    // The first bytes tell the kind; then the limit grows to what the kind reads.
    ASSERT_EQ(finish(read), FileRead::State::Done);
    EXPECT_EQ(read.bytes(), Bytes(content.begin(), content.begin() + 4));
    read.setLimit(4096);
    // The writer is silent: the read waits without blocking and keeps what it has.
    EXPECT_EQ(read.step(20), FileRead::State::Reading);
    EXPECT_EQ(read.bytes(), Bytes(content.begin(), content.begin() + 10));
    goOn = true;
    EXPECT_EQ(finish(read), FileRead::State::Done);
    // Byte for byte what was written, the first four included.
    EXPECT_EQ(read.bytes(), content);

    // A regular file reads in one step up to its end or the limit.
    writeBytes(dir / "plain", content);
    FileRead plain(dir / "plain", 100);
    EXPECT_EQ(plain.step(0), FileRead::State::Done);
    EXPECT_EQ(plain.bytes(), Bytes(content.begin(), content.begin() + 100));
    plain.setLimit(20);
    EXPECT_EQ(plain.bytes(), Bytes(content.begin(), content.begin() + 20));

    // What cannot be opened fails at once with the system's reason.
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {{dir.path(), "Is a directory"}, {dir / "missing", "No such file or directory"}};
    for (const auto& c : refused) {
        FileRead failed(c.path, 10);
        EXPECT_EQ(failed.step(0), FileRead::State::Failed) << c.path;
        EXPECT_EQ(failed.outcome().reason(), c.reason) << c.path;
    }
}

}  // namespace
}  // namespace pw
