#include "core/styles.h"

namespace kb {

// Plain aggregates: constant-initialised, so no start-up order hazard.
const Style titleStyle{212, -1, true};
const Style redCardStyle{203};
const Style blackCardStyle{255};
const Style cursorStyle{-1, -1, true, false, false, false, true};
const Style dimStyle{-1, -1, false, false, false, true};
const Style infoStyle{87};
const Style errorStyle{196, -1, true};
const Style turnStyle{228, -1, true};
const Style winStyle{46, -1, true};
const Style menuTitleStyle{212, -1, true};
const Style menuSubtitleStyle{245, -1, false, true};
const Style menuItemStyle{};
const Style menuCursorStyle{228, -1, true};
const Style menuDescStyle{245};
const Style menuHintStyle{245, -1, false, false, false, true};

}  // namespace kb
