#pragma once
// Opening a control stream: the directory and the socket file are checked on every connection.

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <filesystem>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"

namespace orlume::client {

// Time allowed for establishing the socket connection, inside every operation that connects.
inline constexpr std::chrono::seconds CONNECT_LIMIT{2};

// Checks the socket file's status without following a final link: a socket, no group or other
// permission bits, owned by the effective user. Its lookup error passes through unchanged.
IoResult<void> check_socket_file(const std::filesystem::path& socket_path);

// Validates the directory and the socket file, connects within CONNECT_LIMIT (TimedOut after it;
// the system's error on refusal; a daemon whose accept queue is full is waited for within it) and
// refuses a peer of another user.
boost::asio::awaitable<IoResult<Stream>> connect(std::filesystem::path directory);

}  // namespace orlume::client
