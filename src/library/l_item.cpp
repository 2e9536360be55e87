#include "library/l_item.h"

std::optional<LItems> LItems::Parse(std::string_view) { return std::nullopt; }
