/*
 * Picks one of two texts by the language current at each call.
 */
#include "app/i18n.h"
#include "app/rules.h"

namespace kb {

std::string pickLang(const char* ru, const char* en) { return currentLang() == LangEN ? en : ru; }

}  // namespace kb
