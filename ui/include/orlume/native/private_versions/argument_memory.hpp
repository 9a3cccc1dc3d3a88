#pragma once
// An invitation link given on the command line would stay readable by every local user in
// /proc/<pid>/cmdline for as long as the program runs. Once the arguments are copied, the token's
// bytes are overwritten in the process's own argument memory.

namespace orlume::native::private_versions {

// Zeroes everything after "#token=" in each argument after the program path.
void hide_invitation_tokens(int argc, char** argv) noexcept;

}  // namespace orlume::native::private_versions
