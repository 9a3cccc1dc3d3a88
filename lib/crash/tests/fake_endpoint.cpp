/*
 * Builds the DSNs that tests hand to the reporting code, for the running endpoint or for a
 * loopback port left unused.
 */
#include "fake_endpoint.hpp"

namespace orlume::crash::testing {
namespace {

std::string dsn_for(std::uint16_t port) {
  return "http://" + std::string(kTestKey) + "@127.0.0.1:" + std::to_string(port) + "/7";
}

}  // namespace

std::string FakeEndpoint::dsn() const {
  return dsn_for(port());
}

std::string unreachable_dsn() {
  return dsn_for(orlume::testing::LoopbackHttpServer::unused_port());
}

}  // namespace orlume::crash::testing
