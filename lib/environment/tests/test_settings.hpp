/*
 * Supplies one shared settings object and two helpers that build a production or a staging
 * Environment on top of it. Tests that need fixed values go through these helpers, so a change to
 * the built-in addresses does not touch their expectations.
 */
#pragma once
// Settings for tests: every address under ".invalid", so no test can reach a real host.

#include "orlume/environment/environment.hpp"

namespace orlume::environment::testing {

// A static inside an inline function is one object for the whole program, even when several test
// files include this header.
inline const Settings& test_settings() {
  // The white space around the updater keys has to stay, because the trimming test depends on it.
  // The asset host must not end in ".localhost" or ".local", or another rule would refuse it
  // before the comparison with the asset host could matter.
  static const Settings settings{
      .production = {.deep_link_scheme = "orlume-desktop",
                     .display_name = "Orlume Games",
                     .data_name = "Orlume",
                     .website_origin = "https://www.orlume.invalid",
                     .api_origin = "https://api.orlume.invalid",
                     .authorization_origin = "https://auth.orlume.invalid",
                     .updater_public_key = "  production-key\n",
                     .private_test_environment_id = "env_production"},
      .staging = {.deep_link_scheme = "orlume-desktop-staging",
                  .display_name = "Orlume Games Staging",
                  .data_name = "Orlume Staging",
                  .website_origin = "https://www.staging.orlume.invalid",
                  .api_origin = "https://api.staging.orlume.invalid",
                  .authorization_origin = "https://auth.staging.orlume.invalid",
                  .updater_public_key = "\tstaging-key ",
                  .private_test_environment_id = "env_staging"},
      .account_website_origin = "https://account.orlume.invalid",
      .asset_host = "assets.orlume.invalid",
      .engine_website_origin = "https://engine.orlume.invalid",
      .claude_new_task_link = "claude-invalid://claude.ai/new",
      .codex_new_task_link = "codex-invalid://new",
      .geist_typeface_page = "https://typeface.invalid/font",
      .press_mail = "mailto:press@orlume.invalid",
      .support_mail = "mailto:support@orlume.invalid",
  };
  return settings;
}

// The settings have static storage, so they outlive the Environment that is returned.
inline Environment production() {
  return Environment(Environment::Production, test_settings());
}
inline Environment staging() {
  return Environment(Environment::Staging, test_settings());
}

}  // namespace orlume::environment::testing
