#pragma once

// Files and folders that cannot be written even by root, for tests of stores that must
// open read-only: tests run as root, and root ignores permission bits.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace testing_places {

// Sets the immutable attribute on a file while alive. ok() is false where the file
// system or the process's rights do not allow it; the test should then skip.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::filesystem::path& file) : file_(file) { ok_ = Set(true); }
    ~ImmutableFile() {
        if (ok_) Set(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool ok() const { return ok_; }

private:
    bool Set(bool on) {
        const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path file_;
    bool ok_ = false;
};

// A read-only view of `source` at `target` (a bind mount) while alive. ok() is false
// where mounting is not allowed; the test should then skip.
class ReadOnlyView {
public:
    ReadOnlyView(const std::filesystem::path& source, const std::filesystem::path& target)
        : target_(target) {
        std::filesystem::create_directories(target);
        mounted_ = ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
        ok_ = mounted_ && ::mount(nullptr, target.c_str(), nullptr,
                                  MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyView() {
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;
    bool ok() const { return ok_; }

private:
    std::filesystem::path target_;
    bool mounted_ = false;
    bool ok_ = false;
};

}  // namespace testing_places
