#pragma once

#include <string>

namespace orlume::context {

// Why the application context could not be built: a compiled-in value that does not parse.
struct ContextError {
  std::string text;
};

}  // namespace orlume::context
