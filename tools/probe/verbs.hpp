#pragma once
// The probe's verbs. Each prints plain lines to standard output and returns the exit status:
// 0 whatever the system answered, 2 for a usage error.

#include <span>
#include <string>
#include <string_view>

namespace orlume::probe {

inline constexpr int kUsageError = 2;

int invoke_verb(std::span<const std::string_view> args);
int record_verb(std::span<const std::string_view> args);
int asset_verb(std::span<const std::string_view> args);
int acl_verb(std::span<const std::string_view> args);
int commands_verb(std::span<const std::string_view> args);
int shapes_verb(std::span<const std::string_view> args);
int usage(std::string_view problem);
// All of standard input, read in blocks (an image upload's arguments are megabytes).
std::string read_standard_input();

}  // namespace orlume::probe
