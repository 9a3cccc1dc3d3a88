#pragma once
// Accepts connections on the control socket; each carries one request, answered per scenario.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <optional>

#include "demo_data.hpp"
#include "line_log.hpp"
#include "replies.hpp"
#include "scenario.hpp"

namespace orlume::stand_in {

struct Daemon {
  Identity self;
  Scenario scenario = Scenario::Normal;
  DemoData data;
  LineLog& helper_log;
  std::optional<LineLog>& request_log;
};

// Serves until the acceptor is closed or the io_context stops. `daemon` must outlive it.
boost::asio::awaitable<void> serve(boost::asio::local::stream_protocol::acceptor& acceptor,
                                   const Daemon& daemon);

}  // namespace orlume::stand_in
