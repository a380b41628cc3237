#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return ErrSaveWriteFailed;
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return ErrSaveWriteFailed;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return nullptr;
}

saveReadResult readSaveFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {"", (errno == ENOENT || errno == ENOTDIR) ? ErrSaveNotFound : ErrSaveUnreadable};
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

}  // namespace kb
