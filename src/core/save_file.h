#pragma once
// Whole save files under the user configuration directory, written so a save is never lost.
#include <string>

#include "core/i18n.h"

namespace kb {

inline constexpr char ErrSaveNotFound[] = "файл сохранения не найден";
inline constexpr char ErrSaveNoConfigDir[] = "не удалось определить каталог настроек";
inline constexpr char ErrSaveUnreadable[] = "файл сохранения не читается";
inline constexpr char ErrSaveDamaged[] = "файл сохранения повреждён";
inline constexpr char ErrSaveWriteFailed[] = "не удалось записать файл сохранения";

struct savePathResult {
    std::string path;
    Error err = nullptr;
};
// <config>/kestrelbox/<fileName>, where <config> is $XDG_CONFIG_HOME when absolute, else $HOME/.config.
savePathResult saveFilePath(const std::string& fileName);

// Writes a temporary file beside path, flushes it to disk and renames it over path, so the old
// save stays whole until the new one is complete. Creates missing directories.
Error writeSaveFile(const std::string& path, const std::string& data);

struct saveReadResult {
    std::string text;
    Error err = nullptr;  // ErrSaveNotFound when there is no file, ErrSaveUnreadable otherwise
};
saveReadResult readSaveFile(const std::string& path);

// Moves a damaged save out of the way (path.bad, path.bad.1, ...) so it is kept for the player.
// Returns the new name, or "" when it could not be moved.
std::string setAsideSave(const std::string& path);

}  // namespace kb
