#include "orlume/platform/updater/install.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "orlume/core/file_io.hpp"
#include "orlume/core/log.hpp"
#include "orlume/core/process.hpp"
#include "orlume/core/spawn_actions.hpp"

extern char** environ;

namespace orlume::platform::updater {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogTarget = "orlume_platform::updater";

Error install_error(std::string text) {
  return error(ErrorKind::Install, std::move(text));
}
Error install_error(std::string_view what, IoError io) {
  return error(ErrorKind::Install, with_context(std::move(io), what));
}
// The failure the last system call left in errno.
Error errno_error(std::string_view what) {
  return install_error(what, IoError::from_errno(errno));
}

// A fresh folder beside the tree, on the same file system, so the final rename stays atomic.
UpdaterResult<fs::path> staging_folder(const fs::path& tree) {
  std::string pattern = (tree.parent_path() / ("." + tree.filename().string() + ".update-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    return fail(errno_error("cannot create a folder beside the install tree"));
  return fs::path(pattern);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GNU tar refuses members that climb out with "..", strips leading "/" and delays symbolic links
// that could redirect later members.
UpdaterResult<void> unpack(const fs::path& archive, const fs::path& into, const fs::path& log) {
  std::vector<std::string> argv = {"tar", "-xzf", archive.string(), "-C", into.string(), "--no-same-owner"};
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  SpawnActions actions;
  actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
  actions.open_null(STDOUT_FILENO);
  actions.open(STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "tar", actions.get(), nullptr, args.data(), environ);
  if (spawned != 0) return fail(install_error("cannot start tar", IoError::from_errno(spawned)));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return fail(errno_error("cannot wait for tar"));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return fail(install_error("the package does not unpack: " + read_file(log)));
  }
  return {};
}

// Swaps the two folders in one step; without a tree yet, the new one is simply renamed into place.
UpdaterResult<void> swap_in(const fs::path& fresh, const fs::path& tree, const fs::path& old) {
  if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, tree.c_str(), RENAME_EXCHANGE) == 0) return {};
  if (errno == ENOENT && !fs::exists(tree)) {
    if (std::rename(fresh.c_str(), tree.c_str()) == 0) return {};
    return fail(errno_error("cannot move the new install tree into place"));
  }
  if (errno != EINVAL && errno != ENOSYS) return fail(errno_error("cannot swap in the new install tree"));
  // A file system without exchange: two renames, the old tree put back when the second fails.
  if (std::rename(tree.c_str(), old.c_str()) != 0)
    return fail(errno_error("cannot move the install tree aside"));
  if (std::rename(fresh.c_str(), tree.c_str()) != 0) {
    auto failure = errno_error("cannot move the new install tree into place");
    std::rename(old.c_str(), tree.c_str());
    return fail(std::move(failure));
  }
  return {};
}

UpdaterResult<void> install_via(const fs::path& staging, std::string_view package, const fs::path& tree) {
  const auto archive = staging / "package.tar.gz";
  const auto fresh = staging / "tree";
  if (auto written = write_file(archive, package); !written)
    return fail(install_error("cannot write " + archive.string(), std::move(written.error())));
  std::error_code failure;
  fs::create_directory(fresh, failure);
  if (failure)
    return fail(install_error("cannot create " + fresh.string(), IoError::from_error_code(failure)));
  ORLUME_TRY(unpack(archive, fresh, staging / "tar.log"));
  if (fs::is_empty(fresh, failure)) return fail(install_error("the package holds no files"));
  // After an exchange the old tree sits at `fresh` and goes with the staging folder.
  return swap_in(fresh, tree, staging / "old");
}

}  // namespace

UpdaterResult<void> install(std::string_view package, const fs::path& tree) {
  if (tree.empty() || !tree.has_filename()) return fail(install_error("no install tree is named"));
  auto staging = ORLUME_TRY(staging_folder(tree));
  auto outcome = install_via(staging, package, tree);
  std::error_code left;
  fs::remove_all(staging, left);
  // The install stands either way; what stays behind is a hidden folder beside the tree.
  if (left)
    log::warn(kLogTarget, "update_staging_left", {{"error", describe(IoError::from_error_code(left))}});
  return outcome;
}

UpdaterResult<void> relaunch(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  // The new program inherits no descriptor of ours (sockets, pipes, locks opened without
  // close-on-exec since start-up); a failed start leaves this process intact.
  (void)keep_descriptors_from_children();
  execv(program.c_str(), args.data());
  return fail(errno_error("cannot start " + program.string()));
}

}  // namespace orlume::platform::updater
