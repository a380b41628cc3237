#pragma once
// Styles shared by the shell and every game screen. Built once, never changed.
#include "tui/style.h"

namespace kb {

extern const Style titleStyle;
extern const Style redCardStyle;
extern const Style blackCardStyle;
extern const Style cursorStyle;
extern const Style dimStyle;
extern const Style infoStyle;
extern const Style errorStyle;
extern const Style turnStyle;
extern const Style winStyle;
extern const Style menuTitleStyle;
extern const Style menuSubtitleStyle;
extern const Style menuItemStyle;
extern const Style menuCursorStyle;
extern const Style menuDescStyle;
extern const Style menuHintStyle;

}  // namespace kb
