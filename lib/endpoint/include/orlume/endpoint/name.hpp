#pragma once
// The name under which the daemon's control socket is reached.

#include <boost/asio/local/stream_protocol.hpp>
#include <filesystem>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::endpoint {

inline constexpr std::string_view SOCKET_FILE_NAME = "control.sock";

// The socket path inside the directory. No filesystem access.
std::filesystem::path socket_path(const std::filesystem::path& directory);

// The socket path as a local-socket address. InvalidInput when the path holds a NUL byte or is
// too long for a Unix socket address.
IoResult<boost::asio::local::stream_protocol::endpoint> name(const std::filesystem::path& directory);
// The same for a socket path already made with socket_path().
IoResult<boost::asio::local::stream_protocol::endpoint> address(const std::filesystem::path& socket_path);

}  // namespace orlume::endpoint
