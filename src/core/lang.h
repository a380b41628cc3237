#pragma once
// The interface language: chosen on the first screen, changed from the menu.

namespace kb {

enum Lang : int { LangRU = 0, LangEN = 1 };

Lang currentLang();
void SetLanguage(Lang lang);

}  // namespace kb
