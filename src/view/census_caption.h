#pragma once

// How the windows name the census that is open.

#include <optional>

#include "base/language.h"
#include "base/utf8.h"

namespace tessla {

// The main window's title: "Tessla – Folkräkningen 1880" in Swedish, "Tessla – Census of 1880" in
// English; "Tessla" while no census is open.
Utf8 mainWindowTitle(Language language, std::optional<int> censusYear);

}  // namespace tessla
