#pragma once
// The smoke program's two modes.

#include <optional>
#include <string>
#include <vector>

namespace orlume::platform::gtk::smoke {

int run_bridge(const std::optional<std::string>& screenshot);
int run_instance(const std::vector<std::string>& args);

}  // namespace orlume::platform::gtk::smoke
