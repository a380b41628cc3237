#pragma once
// The career's save file: JSON in the user configuration directory, replaced atomically so
// a crash mid-write never destroys the previous save.
#include <string>

#include "base/error.h"
#include "core/save_file.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {

// Never shown: the screen starts a new career instead.
inline constexpr Error ErrWayfarerNoSave = ErrSaveNotFound;
inline constexpr Error errWayfarerNoConfigDir = ErrSaveNoConfigDir;
inline constexpr Error errWayfarerSaveUnreadable = ErrSaveUnreadable;
inline constexpr Error errWayfarerSaveDamaged = ErrSaveDamaged;
inline constexpr Error errWayfarerSaveWriteFailed = ErrSaveWriteFailed;

struct wayfarerLoadResult {
    WayfarerShip ship;
    Error err = nullptr;
};

// <configDir>/kestrelbox/wayfarer_save.json.
std::string wayfarerSavePathIn(const std::string& configDir);
savePathResult wayfarerSavePath();

Error SaveWayfarerShip(const WayfarerShip& ship);
wayfarerLoadResult LoadWayfarerShip();
Error DeleteWayfarerSave();

// The same with the file named by the caller; with a stamp, as writeSaveFile and readSaveFile
// take it (a file changed since it was last read or written is neither replaced nor deleted:
// ErrSaveChanged).
Error SaveWayfarerShipTo(const std::string& path, const WayfarerShip& ship, saveStamp* stamp = nullptr);
wayfarerLoadResult LoadWayfarerShipFrom(const std::string& path, saveStamp* stamp = nullptr);
Error DeleteWayfarerSaveAt(const std::string& path, saveStamp* stamp = nullptr);

std::string EncodeWayfarerShip(const WayfarerShip& ship);
// errWayfarerSaveDamaged when the text is not a valid save. Counts and capacities below zero
// load as zero; visited systems outside the galaxies and records of unknown quests are dropped.
wayfarerLoadResult DecodeWayfarerShip(const std::string& text);

// Moves a damaged save aside to the first free name "<path>.bad", "<path>.bad.1", ...
// Returns the new name, or "" when it could not be moved.
std::string setAsideWayfarerSave(const std::string& path);

}  // namespace kb
