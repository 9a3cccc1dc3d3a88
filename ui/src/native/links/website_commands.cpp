#include "orlume/native/links/website_commands.hpp"

namespace orlume::native {

Result<void, WebsiteError> open_website(const platform::App& app, const json::Value& destination,
                                        const environment::Settings& sites) {
  auto chosen = json::read<Destination>(destination);
  if (!chosen) {
    return fail(WebsiteError{InvalidDestination{.reason = "destination: " + chosen.error().text}});
  }
  auto address = destination_address(*chosen, sites);
  if (!address) return fail(WebsiteError{std::move(address.error())});
  // The opener hands the address to the system's handler for its scheme; no shell sees it.
  if (!app.opener().open_url(*address)) return fail(WebsiteError{std::string(NO_BROWSER)});
  return {};
}

Result<void, WebsiteError> desktop_open_website(platform::App app, Unread<Destination> destination) {
  return open_website(app, destination.value, environment::built_in_settings());
}

}  // namespace orlume::native
