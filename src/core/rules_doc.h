#pragma once
// Helpers for the rules documents that every game keeps beside its screen.
#include <string>

namespace kb {

// The Russian text unless the language is English.
std::string pickLang(const char* ru, const char* en);

}  // namespace kb
