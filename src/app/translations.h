#pragma once
// Every row of the translation table, as written in the texts files.
#include <span>

#include "core/text_table.h"

namespace kb {

std::span<const textRow> textRows();

}  // namespace kb
