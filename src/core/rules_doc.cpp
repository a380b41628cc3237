/*
 * Copies one of two ready texts, by the language at call time.
 */
#include "core/rules_doc.h"

#include "core/lang.h"

namespace kb {

std::string pickLang(const char* ru, const char* en) { return currentLang() == LangEN ? en : ru; }

}  // namespace kb
