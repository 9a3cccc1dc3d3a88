#include "orlume/protocol/response.hpp"

namespace orlume::protocol {

std::uint32_t version_of(const Response& response) {
  return std::visit([](const auto& kind) { return kind.version; }, response);
}

}  // namespace orlume::protocol
