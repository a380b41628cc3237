#pragma once
// Sets the process-wide colour mode for one test and puts back the one before on leaving, so
// that every other test keeps running in full colour.
#include "tui/style.h"

namespace kb::test {

class ScopedColorMode {
public:
    explicit ScopedColorMode(ColorMode mode) : saved_(GetColorMode()) { SetColorMode(mode); }
    ~ScopedColorMode() { SetColorMode(saved_); }
    ScopedColorMode(const ScopedColorMode&) = delete;
    ScopedColorMode& operator=(const ScopedColorMode&) = delete;

private:
    ColorMode saved_;
};

// SGR openers as core/styles.h's marks produce them with colours off (NO_COLOR).
inline constexpr const char* kSgrBoldReverse = "\x1b[1;7m";
inline constexpr const char* kSgrBoldUnderline = "\x1b[1;4m";
inline constexpr const char* kSgrBoldUnderlineReverse = "\x1b[1;4;7m";

}  // namespace kb::test
