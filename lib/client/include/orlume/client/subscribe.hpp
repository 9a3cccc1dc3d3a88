#pragma once
// Streams that stay open: watch subscriptions and streamed exchanges.

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <filesystem>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::client {

// Time allowed for a whole subscription (connect, request, first reply) and for open().
inline constexpr std::chrono::seconds SUBSCRIPTION_LIMIT{2};

// The open stream and the first reply on it; later replies are read with read_response().
struct Subscription {
  Stream stream;
  protocol::Response first;
};

// Connects, writes the command and reads the first reply within SUBSCRIPTION_LIMIT; the stream
// stays open for the daemon's pushes. Any failure closes the connection.
boost::asio::awaitable<IoResult<Subscription>> subscribe_to(std::filesystem::path directory,
                                                            protocol::Command command);
// subscribe_to with watch, library_watch and social_watch. Judging the first reply is the caller's.
boost::asio::awaitable<IoResult<Subscription>> subscribe(std::filesystem::path directory);
boost::asio::awaitable<IoResult<Subscription>> subscribe_library(std::filesystem::path directory);
boost::asio::awaitable<IoResult<Subscription>> subscribe_social(std::filesystem::path directory);

// Connects and writes the command within SUBSCRIPTION_LIMIT; no reply is read. The caller reads
// with read_response() under limits of its own.
boost::asio::awaitable<IoResult<Stream>> open(std::filesystem::path directory, protocol::Command command);

}  // namespace orlume::client
