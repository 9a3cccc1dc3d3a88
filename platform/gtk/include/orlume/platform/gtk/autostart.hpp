#pragma once
// Start at login through an XDG autostart entry ($XDG_CONFIG_HOME/autostart/<id>.desktop).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::platform::gtk {

struct AutostartEntry {
  std::string name;
  std::string program;
  std::vector<std::string> args;
};

// One argument of an Exec line, quoted by the Desktop Entry rules when it needs quoting.
[[nodiscard]] std::string desktop_exec_argument(std::string_view argument);
// The whole entry file.
[[nodiscard]] std::string autostart_entry_text(const AutostartEntry& entry);
// Where the entry of `application_id` lives; fails without $XDG_CONFIG_HOME and $HOME.
[[nodiscard]] IoResult<std::filesystem::path> autostart_entry_path(std::string_view application_id);

class XdgAutostart final : public Autostart {
 public:
  XdgAutostart(std::filesystem::path file, AutostartEntry entry);
  IoResult<void> enable() override;
  IoResult<void> disable() override;
  IoResult<bool> is_enabled() override;

 private:
  std::filesystem::path file_;
  AutostartEntry entry_;
};

}  // namespace orlume::platform::gtk
