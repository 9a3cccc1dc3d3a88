#pragma once
// Sites for destination tests: every address under ".invalid", so no test can reach a real host.

#include "orlume/environment/settings.hpp"

namespace orlume::native::test {

inline const environment::Settings& destination_sites() {
  static const environment::Settings sites = [] {
    environment::Settings s = environment::built_in_settings();
    s.production.website_origin = "https://www.orlume.invalid";
    s.staging.website_origin = "https://www.staging.orlume.invalid";
    s.account_website_origin = "https://account.orlume.invalid";
    s.engine_website_origin = "https://engine.orlume.invalid";
    s.claude_new_task_link = "claude-invalid://claude.ai/new";
    s.codex_new_task_link = "codex-invalid://new";
    s.geist_typeface_page = "https://typeface.invalid/font";
    s.press_mail = "mailto:press@orlume.invalid";
    s.support_mail = "mailto:support@orlume.invalid";
    return s;
  }();
  return sites;
}

}  // namespace orlume::native::test
