#pragma once
// The control stream: one connected Unix-domain stream socket to the daemon, owned by one holder.

#include <sys/types.h>

#include <boost/asio/local/stream_protocol.hpp>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::client {

using Stream = boost::asio::local::stream_protocol::socket;

inline constexpr std::string_view ENDPOINT_NOT_PRIVATE = "desktop endpoint must be private and owned";

// The process at the other end of a connected stream, as the kernel recorded it at connect time,
// so the application can tell the daemon it started from any other listener.
IoResult<pid_t> peer_pid(const Stream& stream);

// Refuses a peer that runs under another user than ours: PermissionDenied ENDPOINT_NOT_PRIVATE.
IoResult<void> check_peer_owner(const Stream& stream);

}  // namespace orlume::client
