#pragma once
// Real files of the kinds that once hung or flooded the loaders, and a save lock held by
// another process.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace kb::test {

enum class HostileKind { Fifo, ZeroLink, SparseGiant };

inline const char* hostileName(HostileKind k) {
    switch (k) {
        case HostileKind::Fifo: return "a FIFO";
        case HostileKind::ZeroLink: return "a link to /dev/zero";
        case HostileKind::SparseGiant: return "a 1 GB sparse file";
    }
    return "";
}

inline const std::vector<HostileKind>& allHostileKinds() {
    static const std::vector<HostileKind> kinds{HostileKind::Fifo, HostileKind::ZeroLink, HostileKind::SparseGiant};
    return kinds;
}

// Puts a file of that kind at path (creating the directory); false when it could not be made.
inline bool makeHostile(HostileKind k, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    switch (k) {
        case HostileKind::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
        case HostileKind::ZeroLink: return ::symlink("/dev/zero", path.c_str()) == 0;
        case HostileKind::SparseGiant: {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) return false;
            const bool ok = ::ftruncate(fd, off_t(1) << 30) == 0;
            ::close(fd);
            return ok;
        }
    }
    return false;
}

// A child process that holds the flock of "<savePath>.lock" until this object is destroyed.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& savePath) {
        std::filesystem::create_directories(std::filesystem::path(savePath).parent_path());
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open((savePath + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char ok = 'n';
        held_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~OtherProcessLock() {
        if (release_ >= 0) ::close(release_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace kb::test
