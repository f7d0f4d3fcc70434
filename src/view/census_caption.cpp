#include "view/census_caption.h"

#include <string>

namespace tessla {

Utf8 mainWindowTitle(Language language, std::optional<int> censusYear) {
    if (!censusYear) return Utf8("Tessla");
    return Utf8(std::string(inLanguage(language, "Tessla – Folkräkningen ", "Tessla – Census of ")) +
                std::to_string(*censusYear));
}

}  // namespace tessla
