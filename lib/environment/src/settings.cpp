/*
 * Holds the values compiled into the program: one set for production, one for staging, and those
 * both share. Callers get a reference to a single constant object, and other code appends paths to
 * its origins or compares hosts with it.
 */
#include "orlume/environment/settings.hpp"

namespace orlume::environment {

// The first call builds the object, which C++ guards against concurrent callers; later calls
// return the same one.
const Settings& built_in_settings() {
  // Origins end without a slash because callers append paths that start with one, such as
  // "/games/" or "/auth/forgot-password". `asset_host` is compared with a bare host name, so it
  // takes no scheme or port. The adjacent pieces of each updater key are joined into one string,
  // so nothing may stand between them.
  static const Settings settings{
      .production =
          {
              .deep_link_scheme = "orlume-desktop",
              .display_name = "Orlume Games",
              .data_name = "Orlume",
              .website_origin = "https://orlume.games",
              .api_origin = "https://api.orlume.games",
              .authorization_origin = "https://auth.orlume.games",
              .updater_public_key = "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXk6IDA4NTE2ODQ0RjNDQUEz"
                                    "RUUKUldUdW84cnpSR2hS"
                                    "Q04xTktxL3lFek1YMzB3VVprUHJTSHVpUmxIVDRGY0d6MGhBbTZPb2M3cEsK",
              .update_origin = "https://downloads.orlume.games",
              .private_test_environment_id = "env_production",
          },
      .staging =
          {
              .deep_link_scheme = "orlume-desktop-staging",
              .display_name = "Orlume Games Staging",
              .data_name = "Orlume Staging",
              .website_origin = "https://staging.orlume.games",
              .api_origin = "https://api.staging.orlume.games",
              .authorization_origin = "https://auth.staging.orlume.games",
              .updater_public_key = "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXk6IDExRENGOTAzQTQ3Q0JE"
                                    "MzAKUldRd3ZYeWtBL25j"
                                    "RVJpU2w4RG4wVmdHWFJkZWp5WHV0bnd0RWtiWFJ2Z0MvY1JFb0hxUDRFSksK",
              .update_origin = "https://downloads.staging.orlume.games",
              .private_test_environment_id = "env_staging",
          },
      .account_website_origin = "https://account.orlume.games",
      .asset_host = "orlume.localhost",
      .engine_website_origin = "https://engine.orlume.games",
      .claude_new_task_link = "claude://claude.ai/new",
      .codex_new_task_link = "codex://new",
      .geist_typeface_page = "https://vercel.com/font",
      .press_mail = "mailto:press@orlume.games",
      .support_mail = "mailto:support@orlume.games",
      .crash_dsn = "https://3b4e2f0c9a8d4c1e9f7a6b5c4d3e2f10@crash.orlume.games/2",
  };
  return settings;
}

}  // namespace orlume::environment
