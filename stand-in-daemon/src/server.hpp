#pragma once
// Accepts connections on the control socket; each carries one request, routed through the command
// table and answered per scenario. A watch stays open and carries its domain's changes.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <optional>

#include "orlume/core/async/bounded_queue.hpp"
#include "request_log.hpp"
#include "scenario.hpp"
#include "world.hpp"

namespace orlume::stand_in {

// Under hold-replies, one item per byte read from standard input: each lets one reply go.
using Releases = async::BoundedQueue<char>;

struct Daemon {
  Scenario scenario = Scenario::Normal;
  World& world;
  std::optional<RequestLog>& request_log;
  Releases* releases = nullptr;  // only under hold-replies
};

// Serves until the acceptor is closed or the io_context stops. `daemon` must outlive it.
boost::asio::awaitable<void> serve(boost::asio::local::stream_protocol::acceptor& acceptor,
                                   const Daemon& daemon);

}  // namespace orlume::stand_in
