#pragma once
// The connection every control operation starts with.

#include <boost/asio/awaitable.hpp>
#include <filesystem>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"
#include "time_limit.hpp"

namespace orlume::client {

// connect() on a stream the caller owns, inside the caller's time limit: checks the directory and
// the socket file, opens the stream, connects it (telling the limit) and refuses a peer of
// another user.
boost::asio::awaitable<IoResult<void>> connect_stream(Stream& stream, detail::TimeLimit& limit,
                                                      const std::filesystem::path& directory);

}  // namespace orlume::client
