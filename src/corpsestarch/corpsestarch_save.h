#pragma once
// The save file: JSON in the user configuration directory, written so a crash mid-write
// never destroys the previous save.
#include <string>

#include "base/error.h"
#include "core/save_file.h"
#include "corpsestarch/corpsestarch_game.h"

namespace kb {

// Never shown: the screen starts a new game instead.
inline constexpr Error ErrCorpseStarchNoSave = ErrSaveNotFound;
inline constexpr Error ErrCorpseStarchNoConfigDir = ErrSaveNoConfigDir;
inline constexpr Error ErrCorpseStarchUnreadable = ErrSaveUnreadable;
inline constexpr Error ErrCorpseStarchDamaged = ErrSaveDamaged;
inline constexpr Error ErrCorpseStarchWriteFailed = ErrSaveWriteFailed;

struct corpseStarchLoadResult {
    CorpseStarchGameState state;
    Error err = nullptr;
};

// $XDG_CONFIG_HOME (when absolute), else $HOME/.config, then kestrelbox/corpsestarch_save.json.
savePathResult corpseStarchSavePath();

Error SaveCorpseStarchGame(const CorpseStarchGameState& state);
corpseStarchLoadResult LoadCorpseStarchGame();

// The same with the file named by the caller; with a stamp, as writeSaveFile and readSaveFile
// take it (a save over a file changed since is refused with ErrSaveChanged).
Error SaveCorpseStarchGameTo(const std::string& path, const CorpseStarchGameState& state, saveStamp* stamp = nullptr);
corpseStarchLoadResult LoadCorpseStarchGameFrom(const std::string& path, saveStamp* stamp = nullptr);

// The JSON document of a state, and the state of a document (ErrCorpseStarchDamaged when it
// is not a valid save). Of the log only the last corpseStarchLogLimit entries that are this
// game's log keys are loaded, and only the counts of servitor kinds that exist, so what is
// written back stays small whatever was read.
std::string EncodeCorpseStarchGame(const CorpseStarchGameState& state);
corpseStarchLoadResult DecodeCorpseStarchGame(const std::string& text);

// RFC 3339 in UTC with up to nine fractional digits; the zero time is year 1.
std::string formatCorpseStarchTime(CorpseStarchTime t);
bool parseCorpseStarchTime(const std::string& text, CorpseStarchTime& out);

// Moves a damaged save aside to the first free name "<path>.bad", "<path>.bad.1", ...
// Returns the new name, or "" when it could not be moved.
std::string setAsideCorpseStarchSave(const std::string& path);

}  // namespace kb
