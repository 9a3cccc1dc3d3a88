#pragma once
// The platform deployment this application belongs to, its constants, and the URL rules that stand
// at our trust boundaries: deep links, sign-in URLs, game pages and the payment view's navigation.
// Every rule is a pure function: a refusal is false or none, never an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/url.hpp"
#include "orlume/environment/password_reset.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/link/link.hpp"

namespace orlume::environment {

// What a deep link names: its host as written and the text after the "/" that follows the host
// (none when nothing follows the host; "" after a lone "/").
struct DeepLinkTarget {
  std::string host;
  std::optional<std::string> path;

  bool operator==(const DeepLinkTarget&) const = default;
};

class Environment {
 public:
  enum Deployment : std::uint8_t { Production, Staging };

  // The built-in settings.
  constexpr Environment(Deployment deployment) : deployment_(deployment) {}
  // Other settings (tests); they must outlive the environment.
  constexpr Environment(Deployment deployment, const Settings& settings)
      : deployment_(deployment), settings_(&settings) {}

  Deployment deployment() const { return deployment_; }

  std::string_view deep_link_scheme() const { return values().deep_link_scheme; }
  std::string_view display_name() const { return values().display_name; }
  std::string_view data_name() const { return values().data_name; }
  std::string_view website_origin() const { return values().website_origin; }
  std::string_view api_origin() const { return values().api_origin; }
  std::string_view authorization_origin() const { return values().authorization_origin; }
  std::string_view private_test_environment_id() const { return values().private_test_environment_id; }
  // The update public key without surrounding white space.
  std::string_view updater_public_key() const;
  // The account website's reset page; the same for every deployment.
  PasswordReset password_reset() const;

  // The in-app link a deep link from the operating system stands for, or none.
  std::optional<link::Link> link(std::string_view text) const;
  // The host and path of a deep link that passes our URL tests, before routing.
  std::optional<DeepLinkTarget> deep_link_target(std::string_view text) const;
  // Whether a sign-in URL from the daemon is our authorization service's authorize page.
  bool accepts_authorization_url(std::string_view text) const;
  // The website address of a game's page, or none for a slug we do not put in a URL.
  std::optional<std::string> game_page(std::string_view slug, bool comments) const;
  // The API's sparks checkout return pages.
  bool is_payment_return(const url::Url& url) const;
  // The website's return page of one game purchase.
  bool is_game_payment_return(const url::Url& url, std::string_view slug, std::string_view purchase_id) const;

  bool operator==(const Environment& other) const { return deployment_ == other.deployment_; }

 private:
  const Settings& settings() const { return settings_ ? *settings_ : built_in_settings(); }
  const DeploymentSettings& values() const {
    return deployment_ == Production ? settings().production : settings().staging;
  }

  Deployment deployment_;
  const Settings* settings_ = nullptr;
};

// Whether the embedded payment view may load url: "about:blank", or a public https site on its
// default port. The same for every deployment.
bool payment_navigation(const url::Url& url, const Settings& settings = built_in_settings());

}  // namespace orlume::environment
