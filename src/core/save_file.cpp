#include "core/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kb {

namespace {

// mkdir -p with mode 0755 for the directories it creates.
bool makeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirs(dir.substr(0, slash))) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

std::string dirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

saveStamp stampOf(const struct stat& st) {
    return {true, uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

int flockNoIntr(int fd, int op) {
    int rc;
    do rc = ::flock(fd, op);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Removes "<base>.tmp-XXXXXX" files (mkstemp's six characters) left in dir by a killed run.
// A writer holds a lock on its temporary until it is renamed, so the temporary of another
// copy that is saving right now is left alone (and so is every one where locks do not work).
void removeStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = base + ".tmp-";
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const int fd = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == ELOOP) ::unlinkat(::dirfd(d), name.c_str(), 0);  // a link: nobody writes through it
            continue;
        }
        if (flockNoIntr(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(::dirfd(d), name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(d);
}

// Puts the finished temporary in the save's place, but only over the file the stamp names (or
// where there is none, when it says so): the swap is atomic, and a file that turns out to be
// another copy's is swapped back. Without a stamp, or where the file system cannot swap, a
// plain rename. The temporary is gone afterwards, whatever the outcome.
Error replaceSave(const std::string& tmp, const std::string& target, const saveStamp* expected) {
    if (expected) {
        const unsigned flags = expected->exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), flags) == 0) {
            if (!expected->exists) return nullptr;
            struct stat old {};
            const bool same = ::lstat(tmp.c_str(), &old) == 0 && stampOf(old) == *expected;
            if (same) {
                ::unlink(tmp.c_str());
                return nullptr;
            }
            // Someone wrote it meanwhile: theirs goes back, ours is dropped. Should the swap
            // back fail, theirs keeps its place under the temporary's name rather than be removed.
            if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
                ::unlink(tmp.c_str());
            return ErrSaveChanged;
        }
        const int why = errno;
        if (why == EEXIST || (why == ENOENT && expected->exists)) {
            ::unlink(tmp.c_str());
            return ErrSaveChanged;
        }
        if (why != EINVAL && why != ENOSYS && why != ENOTSUP) {
            ::unlink(tmp.c_str());
            return ErrSaveWriteFailed;
        }
    }
    if (::rename(tmp.c_str(), target.c_str()) == 0) return nullptr;
    ::unlink(tmp.c_str());
    return ErrSaveWriteFailed;
}

std::string baseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links at path leads to (path itself when it is no link), so a
// save kept by a dotfile manager or in a synced folder is replaced where it really lives.
// The target need not exist yet. False for a loop of links.
bool followLinks(const std::string& path, std::string& out) {
    out = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(out.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(out.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) return false;
        link.resize(size_t(n));
        out = link[0] == '/' ? link : dirOf(out) + "/" + link;
    }
    return false;
}

}  // namespace

savePathResult saveFilePath(const std::string& fileName) {
    std::string dir;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {"", ErrSaveNoConfigDir};
        dir = std::string(home) + "/.config";
    }
    return {dir + "/kestrelbox/" + fileName, nullptr};
}

saveStamp currentSaveStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return stampOf(st);
}

Error writeSaveFile(const std::string& path, const std::string& data, saveStamp* stamp) {
    std::string target;
    if (!followLinks(path, target)) return ErrSaveWriteFailed;
    if (stamp && currentSaveStamp(target) != *stamp) return ErrSaveChanged;
    const std::string dir = dirOf(target);
    if (!makeDirs(dir)) return ErrSaveWriteFailed;
    removeStaleTemporaries(dir, baseOf(target));
    std::string tmp = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return ErrSaveWriteFailed;
    flockNoIntr(fd, LOCK_EX | LOCK_NB);  // ours while it is written: see removeStaleTemporaries
    struct stat st {};
    const bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    if (!ok) ::unlink(tmp.c_str());
    const Error err = ok ? replaceSave(tmp, target, stamp) : ErrSaveWriteFailed;
    ::close(fd);
    if (err) return err;
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (stamp) *stamp = stampOf(st);  // the rename keeps the file and its times
    return nullptr;
}

Error deleteSaveFile(const std::string& path) {
    std::string target;
    if (!followLinks(path, target)) return ErrSaveWriteFailed;
    return ::unlink(target.c_str()) == 0 || errno == ENOENT ? nullptr : ErrSaveWriteFailed;
}

saveReadResult readSaveFile(const std::string& path, saveStamp* stamp) {
    if (stamp) *stamp = saveStamp{};
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {"", (errno == ENOENT || errno == ENOTDIR) ? ErrSaveNotFound : ErrSaveUnreadable};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return {"", ErrSaveUnreadable};
    }
    if (stamp) *stamp = stampOf(st);
    if (!S_ISREG(st.st_mode) || st.st_size > off_t(maxSaveFileBytes)) {
        ::close(fd);
        return {"", ErrSaveDamaged};
    }
    saveReadResult r;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {"", ErrSaveUnreadable};
        }
        if (n == 0) break;
        r.text.append(buf, size_t(n));
        if (r.text.size() > maxSaveFileBytes) {  // grew while being read
            ::close(fd);
            return {"", ErrSaveDamaged};
        }
    }
    ::close(fd);
    return r;
}

std::string setAsideSave(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        std::string name = path + ".bad";
        if (i > 0) name += "." + std::to_string(i);
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0 || errno != ENOENT) continue;
        return ::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    return "";
}

SaveLock::SaveLock(const std::string& savePath) {
    const std::string lockPath = savePath + ".lock";
    if (!makeDirs(dirOf(lockPath))) return;
    // O_NOFOLLOW: a link in the lock's place must not make us create a file where it points.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::Held;
        return;
    }
    status_ = errno == EWOULDBLOCK ? Status::Busy : Status::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(other.fd_), status_(other.status_) {
    other.fd_ = -1;
    other.status_ = Status::Unavailable;
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        status_ = other.status_;
        other.fd_ = -1;
        other.status_ = Status::Unavailable;
    }
    return *this;
}

}  // namespace kb
