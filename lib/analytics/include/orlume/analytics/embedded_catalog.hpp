#pragma once
// The event catalogue document as compiled into the program (generated at build time).

#include <string_view>

namespace orlume::analytics {

std::string_view embedded_catalog_text();

}  // namespace orlume::analytics
