#include "orlume/client/connect.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/this_coro.hpp>
#include <cerrno>
#include <string>

#include "orlume/core/async/deadline.hpp"
#include "orlume/core/async/errors.hpp"
#include "orlume/endpoint/name.hpp"
#include "orlume/endpoint/validate.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

awaitable<IoResult<Stream>> connect_socket(boost::asio::local::stream_protocol::endpoint address) {
  Stream stream(co_await boost::asio::this_coro::executor);
  auto [code] = co_await stream.async_connect(address, async::use_tuple);
  if (code) co_return fail(async::to_io_error(code));
  co_return std::move(stream);
}

}  // namespace

IoResult<void> check_socket_file(const std::filesystem::path& socket_path) {
  struct stat status {};
  if (::lstat(socket_path.c_str(), &status) != 0) return fail(IoError::from_errno(errno));
  // A symbolic link fails here whatever it points at.
  if (!S_ISSOCK(status.st_mode) || (status.st_mode & 0077) != 0 || status.st_uid != ::geteuid()) {
    return fail(io_error(IoErrorKind::PermissionDenied, std::string(ENDPOINT_NOT_PRIVATE)));
  }
  return {};
}

awaitable<IoResult<Stream>> connect(std::filesystem::path directory) {
  if (auto valid = endpoint::validate_directory(directory); !valid) co_return fail(std::move(valid).error());
  if (auto file = check_socket_file(endpoint::socket_path(directory)); !file)
    co_return fail(std::move(file).error());
  auto address = endpoint::name(directory);
  if (!address) co_return fail(std::move(address).error());

  auto bounded = async::with_deadline(connect_socket(*address), CONNECT_LIMIT);
  auto stream = co_await std::move(bounded);
  if (!stream) co_return stream;
  if (auto owner = check_peer_owner(*stream); !owner) co_return fail(std::move(owner).error());
  co_return stream;
}

}  // namespace orlume::client
