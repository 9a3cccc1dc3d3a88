#pragma once
// Small stream operations that complete as IoResult values: each awaits `[ec, n]` and turns `ec`
// into an IoError through to_io_error.

#include <cstddef>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"

namespace orlume::async {

// Reads what is available (at least one byte); the end of the stream is UnexpectedEof.
template <typename Stream>
awaitable<IoResult<std::size_t>> read_some(Stream& stream, asio::mutable_buffer buffer) {
  auto [ec, n] = co_await stream.async_read_some(buffer, use_tuple);
  if (ec) co_return fail(to_io_error(ec));
  co_return n;
}

// Fills the whole buffer.
template <typename Stream>
awaitable<IoResult<void>> read_exact(Stream& stream, asio::mutable_buffer buffer) {
  auto [ec, n] = co_await asio::async_read(stream, buffer, use_tuple);
  if (ec) co_return fail(to_io_error(ec));
  co_return IoResult<void>{};
}

// Writes the whole buffer.
template <typename Stream>
awaitable<IoResult<void>> write_all(Stream& stream, asio::const_buffer buffer) {
  auto [ec, n] = co_await asio::async_write(stream, buffer, use_tuple);
  if (ec) co_return fail(to_io_error(ec));
  co_return IoResult<void>{};
}

}  // namespace orlume::async
