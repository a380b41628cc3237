#pragma once
// Whole save files under the user configuration directory, written so a save is never lost.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/error.h"

namespace kb {

inline constexpr char ErrSaveNotFound[] = "файл сохранения не найден";
inline constexpr char ErrSaveNoConfigDir[] = "не удалось определить каталог настроек";
inline constexpr char ErrSaveUnreadable[] = "файл сохранения не читается";
inline constexpr char ErrSaveDamaged[] = "файл сохранения повреждён";
inline constexpr char ErrSaveWriteFailed[] = "не удалось записать файл сохранения";
inline constexpr char ErrSaveLocked[] = "файл сохранения занят другой запущенной копией игры";
inline constexpr char ErrSaveChanged[] = "файл сохранения изменён другой запущенной копией игры";

// No real save comes near this; anything larger is not a save of ours.
inline constexpr size_t maxSaveFileBytes = 1 << 20;

struct savePathResult {
    std::string path;
    Error err = nullptr;
};
// <config>/kestrelbox/<fileName>, where <config> is $XDG_CONFIG_HOME when absolute, else
// $HOME/.config when $HOME is absolute (a relative one would move with the working directory).
savePathResult saveFilePath(const std::string& fileName);

// What a copy of the program last saw of its save file on disk: which file it was and how it
// stood. A file that no longer matches was written by someone else meanwhile.
struct saveStamp {
    bool exists = false;
    uint64_t dev = 0, ino = 0;
    int64_t size = 0, mtimeNs = 0;
    bool operator==(const saveStamp&) const = default;
};
// The stamp of the file at path now (following links); "absent" when there is none.
saveStamp currentSaveStamp(const std::string& path);

// Writes a temporary file beside path, flushes it to disk and renames it over path, so the old
// save stays whole until the new one is complete. Creates missing directories. Temporaries of
// the same save left by an earlier run that was killed mid-write are removed first. When path
// is a symbolic link, the file it leads to is replaced and the link stays. With a stamp, the
// file is left alone (ErrSaveChanged) unless it still stands as *stamp says, and *stamp then
// becomes the stamp of the file written.
Error writeSaveFile(const std::string& path, const std::string& data, saveStamp* stamp = nullptr);

// Removes the save (the file a symbolic link at path leads to; the link stays, so the next save
// goes where it always went). A file that is not there counts as removed.
Error deleteSaveFile(const std::string& path);

struct saveReadResult {
    std::string text;
    // ErrSaveNotFound when there is no file; ErrSaveDamaged for anything but a regular file of
    // at most maxSaveFileBytes (a FIFO, a device, a huge file); ErrSaveUnreadable otherwise.
    Error err = nullptr;
};
// Never blocks: a FIFO or a device in the save's place is refused, not read. With a stamp,
// *stamp becomes that of the file read (or "absent" when there is none).
saveReadResult readSaveFile(const std::string& path, saveStamp* stamp = nullptr);

// Moves a damaged save out of the way (path.bad, path.bad.1, ...) so it is kept for the player.
// Returns the new name, or "" when it could not be moved.
std::string setAsideSave(const std::string& path);

// An advisory lock (flock on "<path>.lock") held while a saving game is open, so that a second
// copy of the program never overwrites the save of the first. Released when destroyed. The lock
// file is never reached through a symbolic link. Where no lock can be had (a file system
// without locks, a directory in the lock file's place), the stamps above still keep the copies
// from overwriting each other.
class SaveLock {
public:
    enum class Status {
        Held,         // ours: saving is safe
        Busy,         // another process holds it: open read-only, never write
        Unavailable,  // no lock could be taken: save only over a file that has not changed
    };
    SaveLock() = default;
    explicit SaveLock(const std::string& savePath);
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    Status status() const { return status_; }
    bool busy() const { return status_ == Status::Busy; }

private:
    int fd_ = -1;
    Status status_ = Status::Unavailable;
};

}  // namespace kb
