#pragma once
// The daemon's side of the control directory: the folder made private, the socket made private.

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <filesystem>

#include "orlume/core/io_error.hpp"

namespace orlume::stand_in {

// Creates the directory (and missing parents) with mode 0700 when it is missing; an existing one
// keeps its mode, never widened.
IoResult<void> prepare_directory(const std::filesystem::path& directory);

// Listens on DIR/control.sock, readable and writable by the user alone. A socket file left behind
// by a daemon that is gone is replaced; one that still answers means another daemon owns the
// directory (AddrInUse).
IoResult<boost::asio::local::stream_protocol::acceptor> listen_privately(
    boost::asio::io_context& io, const std::filesystem::path& directory);

}  // namespace orlume::stand_in
