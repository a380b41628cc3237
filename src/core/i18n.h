#pragma once
// The lookup of the bilingual text table.
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/format.h"
#include "core/lang.h"
#include "core/text_table.h"

namespace kb {

// The text of key in the current language; a missing key is returned as is.
std::string T(std::string_view key);

// T, then printf-style formatting (always, also without arguments).
template <typename... Args>
std::string Tf(std::string_view key, const Args&... args) {
    return Sprintf(T(key), args...);
}

}  // namespace kb
