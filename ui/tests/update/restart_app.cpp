// A stand-in for the application around the restart road: the real wiring on the headless
// backend, asked by its page for "retry" and then "restart", running its event loop to the end
// and relaunching the installed program afterwards, as start-up does.
//
//   orlume-update-restart-app MANIFEST_URL PUBLIC_KEY PROGRAM LOCAL_DATA
//
// Prints each answer as "<action> ok|err <json>". Exit status 3 when the loop ended without a
// relaunch, 2 for a usage error; after a relaunch the installed program's own status.

#include <cstdio>
#include <memory>
#include <string>

#include "orlume/native/startup/application.hpp"
#include "orlume/native/update/install.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace {

using namespace orlume;
namespace headless = platform::headless;

void print(std::string_view action, const headless::entry::Answer& answer) {
  std::printf("%.*s %s %s\n", static_cast<int>(action.size()), action.data(), answer.ok ? "ok" : "err",
              answer.json.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  native::update::Config config;
  config.running_version = "1.0.14";
  config.manifest_url = argv[1];
  config.public_key = argv[2];
  config.program = argv[3];
  config.local_data = argv[4];
  auto updates = std::make_shared<native::update::Updates>(std::move(config));

  native::ApplicationState state;
  state.updates = updates;
  state.runtime->start();
  platform::Builder builder = native::application(state, native::Launch{});
  auto owned = std::make_unique<headless::Backend>();
  headless::Backend* backend = owned.get();
  auto journal = owned->journal();
  auto app = std::move(builder).build(std::move(owned));
  if (!app) return 2;

  const auto retry = testing::call_and_wait(*backend, "main", "desktop_update", R"({"action":"retry"})",
                                            std::chrono::seconds(60));
  if (retry) print("retry", *retry);
  const auto restart = backend->invoke("main", "desktop_update", R"({"action":"restart"})");
  app->run();
  if (auto answer = testing::answer_to(*journal, restart)) print("restart", *answer);

  native::update::relaunch_if_requested(*updates);
  return 3;
}
