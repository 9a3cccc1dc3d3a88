#include "orlume/native/connection/status.hpp"

namespace orlume::native {

Result<std::string, json::WriteError> write_status(const Connection& status) {
  return json::write(json::to_value(status));
}

bool send_status(const platform::Channel& channel, const Connection& status) {
  // A carried record that cannot be written (invalid UTF-8 text) counts as a refused delivery.
  auto text = write_status(status);
  return text && channel.send(std::move(*text)).has_value();
}

}  // namespace orlume::native
