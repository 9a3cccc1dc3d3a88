#pragma once
// The addresses and keys that differ per deployment, kept in one place. The built-in settings hold
// the product's values; tests build their own with hosts under ".invalid".

#include <string>

namespace orlume::environment {

// One deployment's values. Origins are absolute https URLs of scheme and host only: no port, no
// path, no trailing "/".
struct DeploymentSettings {
  std::string deep_link_scheme;  // lower case
  std::string display_name;
  std::string data_name;
  std::string website_origin;
  std::string api_origin;
  std::string authorization_origin;
  // Base64 of the update signature checker's two-line public-key block (comment line, key line).
  std::string updater_public_key;
  // The update download service; the manifest is "/desktop/production/latest.json" on it.
  std::string update_origin{};
  std::string private_test_environment_id;
};

struct Settings {
  DeploymentSettings production;
  DeploymentSettings staging;
  // The account website, whose reset page serves both deployments.
  std::string account_website_origin;
  // The host under which the web view framework serves our embedded page over http(s): the asset
  // scheme's name followed by ".localhost".
  std::string asset_host;

  // Outside addresses the website destinations open, the same for every deployment.
  // The engine product's website; its create page is "/create" on it.
  std::string engine_website_origin;
  // The new-task deep links of the AI coding-agent applications a remix prompt can go to.
  std::string claude_new_task_link;
  std::string codex_new_task_link;
  // The Geist typeface's page on its publisher's website.
  std::string geist_typeface_page;
  // "mailto:" addresses of the press and support contacts.
  std::string press_mail;
  std::string support_mail;
  // The crash-report endpoint's address. Its key is public: it only names the project.
  std::string crash_dsn{};
};

const Settings& built_in_settings();

}  // namespace orlume::environment
