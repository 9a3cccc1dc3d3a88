/*
 * Asks the demo website how a checkout stands and turns its JSON status into a ProviderWord. The
 * work runs in one line: build the status address, send the request, parse the body, read it as a
 * Session through the describe functions, map the status. A failure at any step ends in silent, so
 * callers handle no errors but cannot tell the causes apart.
 */
#include "payment_provider.hpp"

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/http/client.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/url.hpp"
#include "orlume/demo_website.hpp"

namespace orlume::stand_in::domains {

namespace {

enum class SessionStatus : std::uint8_t { open, paid, cancelled };

constexpr auto describe(json::tag<SessionStatus>) {
  using enum SessionStatus;
  return json::enumeration<SessionStatus>("SessionStatus", json::lenient, json::named(open, "open"),
                                          json::named(paid, "paid"), json::named(cancelled, "cancelled"));
}

struct Session {
  SessionStatus status = SessionStatus::open;
};

constexpr auto describe(json::tag<Session>) {
  return json::record<Session>("Session", json::lenient, json::member("status", &Session::status));
}

constexpr std::chrono::milliseconds kAskLimit{2000};

}  // namespace

ProviderWord ask_provider(std::string_view checkout_url) {
  const auto* demo = demo_website::website();
  if (demo == nullptr) return ProviderWord::silent;
  const auto page = url::Url::parse(checkout_url);
  auto client = http::Client::create();
  if (!page || !client) return ProviderWord::silent;
  // Only the path of the checkout address is used; the host comes from the demo website's own
  // settings. A path of "/pay/7" is asked about at services + "/pay/7/status". The time and size
  // limits bound how long the daemon waits and how much it reads.
  const auto answer =
      http::successful(client->send({.url = std::string(demo->services) + page->pathname() + "/status",
                                     .timeout = kAskLimit,
                                     .max_body_bytes = 1024}));
  if (!answer) return ProviderWord::silent;
  const auto value = json::parse(answer->body);
  if (!value) return ProviderWord::silent;
  const auto session = json::read<Session>(*value);
  if (!session) return ProviderWord::silent;
  switch (session->status) {
    case SessionStatus::paid:
      return ProviderWord::paid;
    case SessionStatus::cancelled:
      return ProviderWord::cancelled;
    case SessionStatus::open:
      break;
  }
  return ProviderWord::open;
}

}  // namespace orlume::stand_in::domains
