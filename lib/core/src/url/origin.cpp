/*
 * Builds, compares and prints origins that hold either a scheme, host and port or nothing at all;
 * without a tuple_ an origin prints as "null" and its accessors return empty values.
 */
#include "orlume/core/url/origin.hpp"

#include <utility>

namespace orlume::url {
namespace {

// scheme() and host() return references, so their fallbacks have to outlive the call.
const Host empty_host{};
const std::string no_scheme;

}  // namespace

Origin Origin::tuple(std::string scheme, Host host, std::optional<std::uint16_t> port) {
  return Origin(Tuple{std::move(scheme), std::move(host), port});
}

std::string Origin::serialize() const {
  if (!tuple_) return "null";
  std::string out = tuple_->scheme + "://" + tuple_->host.text;
  if (tuple_->port) out += ":" + std::to_string(*tuple_->port);
  return out;
}

bool Origin::same_origin(const Origin& other) const {
  // An origin without a tuple matches nothing, not even itself.
  if (!tuple_ || !other.tuple_) return false;
  return tuple_->scheme == other.tuple_->scheme && tuple_->host == other.tuple_->host &&
         tuple_->port == other.tuple_->port;
}

const std::string& Origin::scheme() const {
  return tuple_ ? tuple_->scheme : no_scheme;
}
const Host& Origin::host() const {
  return tuple_ ? tuple_->host : empty_host;
}
std::optional<std::uint16_t> Origin::port() const {
  return tuple_ ? tuple_->port : std::nullopt;
}

}  // namespace orlume::url
