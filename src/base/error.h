#pragma once

namespace kb {

// A rule error: a fixed Russian sentence that is also its translation key. nullptr means success.
// Errors are compared by address, so define each one as an array,
//   inline constexpr char ErrSomething[] = "...";
// which has one address in every file (a constexpr pointer may not).
using Error = const char*;

}  // namespace kb
