#pragma once
// Accepts connections on the control socket; each carries one request, routed through the command
// table and answered per scenario. A watch stays open and carries its domain's changes.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <optional>

#include "line_log.hpp"
#include "scenario.hpp"
#include "world.hpp"

namespace orlume::stand_in {

struct Daemon {
  Scenario scenario = Scenario::Normal;
  World& world;
  LineLog& helper_log;
  std::optional<LineLog>& request_log;
};

// Serves until the acceptor is closed or the io_context stops. `daemon` must outlive it.
boost::asio::awaitable<void> serve(boost::asio::local::stream_protocol::acceptor& acceptor,
                                   const Daemon& daemon);

}  // namespace orlume::stand_in
