#pragma once
// One-shot exchanges: connect, one request, the first reply, close.

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <filesystem>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::client {

// Time allowed for a whole one-shot request carrying this command (2, 12, 22, 60 or 77 s).
[[nodiscard]] std::chrono::seconds deadline(const protocol::Command& command);

// The next reply on the stream: one frame of at most MAX_RESPONSE_FRAME bytes, read as a
// protocol::Response ("invalid desktop message" otherwise) carrying VERSION ("incompatible desktop
// control version" otherwise). No deadline of its own.
boost::asio::awaitable<IoResult<protocol::Response>> read_response(Stream& stream);

// Connects, writes the command with VERSION, reads the first reply of whatever kind and closes the
// connection, all within the command's deadline (TimedOut after it, with the connection closed).
boost::asio::awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory,
                                                             protocol::Command command);
// The same within `limit` instead of the command's deadline.
boost::asio::awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory,
                                                             protocol::Command command,
                                                             std::chrono::steady_clock::duration limit);

}  // namespace orlume::client
