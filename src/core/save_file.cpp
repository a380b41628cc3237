/*
 * Stores saves as whole files: new content goes to a temporary in the same directory, is flushed
 * and then renamed over the old save, so a reader meets either the old or the new content. Reading
 * refuses what is not a regular file or exceeds the size limit, and setAsideSave renames a save to
 * a free name. SaveLock holds an flock on a neighbouring file; the read and write functions do not
 * consult it, so the caller has to check its status first.
 */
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
    // Parents come first: "/a/b" recurses into "/a", and slash > 0 ends the recursion there
    // instead of asking for the root.
    if (slash != std::string::npos && slash > 0 && !makeDirs(dir.substr(0, slash))) return false;
    // EEXIST is accepted because another process may create the directory between the stat and
    // this call.
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// Loops because write may take only part of the data: done marks where the next call resumes, and
// a call interrupted by a signal is repeated.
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

// The result can always be opened as a directory name: "save" gives ".", "/save" gives "/",
// "/a/save" gives "/a".
std::string dirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes "<base>.tmp-XXXXXX" files (mkstemp's six characters) left in dir by a killed run.
void removeStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = base + ".tmp-";
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

std::string baseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

savePathResult saveFilePath(const std::string& fileName) {
    std::string dir;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) return {"", ErrSaveNoConfigDir};
        dir = std::string(home) + "/.config";
    }
    return {dir + "/kestrelbox/" + fileName, nullptr};
}

Error writeSaveFile(const std::string& path, const std::string& data) {
    const std::string dir = dirOf(path);
    if (!makeDirs(dir)) return ErrSaveWriteFailed;
    // Has to run before mkstemp, whose new file would match the same pattern and be removed.
    removeStaleTemporaries(dir, baseOf(path));
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return ErrSaveWriteFailed;
    // mkstemp creates the file with mode 0600, so the wider mode is set before the rename makes it
    // visible. The fsync keeps a crash from leaving the new name on incomplete data.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure; its own error also fails the save.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return ErrSaveWriteFailed;
    }
    // Flushing the directory makes the rename itself durable. The new save is already in place, so
    // a failure here is not reported.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return nullptr;
}

saveReadResult readSaveFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR means that a parent in the path is no directory, so no save can exist there.
    if (fd < 0) return {"", (errno == ENOENT || errno == ENOTDIR) ? ErrSaveNotFound : ErrSaveUnreadable};
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the one read below.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return {"", ErrSaveUnreadable};
    }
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
        // rename would replace an existing file, so a free name is sought first, from ".bad" to
        // ".bad.99". lstat makes even a dangling link count as taken.
        if (::lstat(name.c_str(), &st) == 0 || errno != ENOENT) continue;
        return ::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    return "";
}

SaveLock::SaveLock(const std::string& savePath) {
    const std::string lockPath = savePath + ".lock";
    if (!makeDirs(dirOf(lockPath))) return;
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ < 0) return;
    int rc;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which becomes Busy below.
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::Held;
        return;
    }
    // errno is read before close, which may change it.
    status_ = errno == EWOULDBLOCK ? Status::Busy : Status::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(other.fd_), status_(other.status_) {
    // The source gives up the descriptor; otherwise its destructor would close it and release the
    // lock just moved.
    other.fd_ = -1;
    other.status_ = Status::Unavailable;
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        // A lock already held is released before the other is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        status_ = other.status_;
        other.fd_ = -1;
        other.status_ = Status::Unavailable;
    }
    return *this;
}

}  // namespace kb
