// Web content isolation in real windows, under Xvfb: every web process runs in namespaces of its
// own, a view with a store of its own sees no cookie of the view before it, and a window with one
// sees no cookie that third-party pages set for the same site. Where the machine cannot create
// namespaces (run inside an environment that forbids them), third-party windows are refused and
// the application's own window still opens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtk_window_test_support.hpp"
#include "orlume/platform/gtk/backend.hpp"
#include "orlume/testing/loopback_http.hpp"

namespace orlume::platform {
namespace {

using gtk_test::pump_until;
using testing::HttpReply;
using testing::HttpRequest;
using testing::LoopbackHttpServer;

// Every page answers; /set/NAME also sets the cookie NAME for the server's host.
HttpReply route(const HttpRequest& request) {
  HttpReply reply{.headers = {{"Content-Type", "text/html"}}, .body = "<!doctype html><title>page</title>"};
  if (request.target.starts_with("/set/"))
    reply.headers.emplace_back("Set-Cookie", request.target.substr(5) + "=1; Path=/");
  return reply;
}

std::string cookie_of(const HttpRequest& request) {
  auto found = request.headers.find("cookie");
  return found == request.headers.end() ? std::string{} : found->second;
}

// Loads `path` into a fresh window of this isolation and waits until the server saw it; the
// Cookie header it came with.
class Site {
 public:
  explicit Site(const App& app) : app_(app), server_(route) {}

  std::string visit(const std::string& label, Isolation isolation, const std::string& path) {
    auto created = app_.create_window(
        WindowSpec{.label = label, .title = label, .url = server_.url(path), .isolation = isolation});
    EXPECT_TRUE(created.has_value()) << label;
    return created ? cookie_sent(label, path) : "(no window)";
  }

  // The same window loads `path` again.
  std::string revisit(const std::string& label, const std::string& path) {
    EXPECT_TRUE(app_.navigate(label, server_.url(path)).has_value()) << label;
    return cookie_sent(label, path);
  }

  void close(const std::string& label) {
    if (auto window = app_.window(label)) (void)window->destroy();
  }

  LoopbackHttpServer& server() { return server_; }

 private:
  // Every new store starts a network process and every view a sandboxed web process: a loaded
  // machine may take a while, so this waits longer than the shared pump does.
  std::string cookie_sent(const std::string& label, const std::string& path) {
    for (int round = 0; round < 6 && server_.requests().size() == seen_; ++round)
      (void)pump_until([&] { return server_.requests().size() > seen_; });
    const auto requests = server_.requests();
    EXPECT_GT(requests.size(), seen_) << label << " never asked for " << path;
    if (requests.size() <= seen_) return "(not asked)";
    return cookie_of(requests[seen_++]);
  }

  std::size_t seen_ = 0;
  const App& app_;
  LoopbackHttpServer server_;
};

std::string link_of(const std::string& path) {
  std::error_code failed;
  auto target = std::filesystem::read_symlink(path, failed);
  return failed ? std::string{} : target.string();
}

std::string parent_of(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream rest(text.substr(close + 2));
  std::string state;
  std::string parent;
  rest >> state >> parent;
  return parent;
}

bool descends_from(int pid, int ancestor) {
  for (int step = 0; step < 64 && pid > 1; ++step) {
    if (pid == ancestor) return true;
    const std::string parent = parent_of(pid);
    if (parent.empty()) return false;
    pid = std::stoi(parent);
  }
  return pid == ancestor;
}

// The web processes this program started, through the sandbox's launcher or directly.
std::vector<int> web_processes() {
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const int pid = std::stoi(name);
    if (link_of("/proc/" + name + "/exe").ends_with("/WebKitWebProcess") && descends_from(pid, ::getpid()))
      found.push_back(pid);
  }
  return found;
}

// A program run by root needs no user namespace of its own to make the others, so the sandbox
// gives its web processes one only when the program is not root.
std::vector<std::string> namespaces_to_compare() {
  std::vector<std::string> kinds{"mnt", "pid", "net"};
  if (::geteuid() != 0) kinds.emplace_back("user");
  return kinds;
}

// The namespaces of `pid` that it shares with this program.
std::set<std::string> shared_namespaces(int pid) {
  std::set<std::string> shared;
  for (const std::string& kind : namespaces_to_compare()) {
    const std::string own = link_of(std::string("/proc/self/ns/") + kind);
    if (!own.empty() && own == link_of("/proc/" + std::to_string(pid) + "/ns/" + kind)) shared.insert(kind);
  }
  return shared;
}

PlatformResult<App> build() {
  return gtk_test::build_on_gtk(Builder{}, "games.orlume.web-isolation-test", "Web isolation test");
}

TEST(WebIsolation, EveryWebProcessRunsInNamespacesOfItsOwnAndStoresStayApart) {
  auto built = build();
  ASSERT_TRUE(built.has_value()) << built.error().text;
  const App app = *built;
  Site site(app);

  // Two payment-like views in turn: the second starts with none of the first's cookies.
  EXPECT_EQ(site.visit("pay-1", Isolation::per_view, "/set/paid"), "");
  site.close("pay-1");
  EXPECT_EQ(site.visit("pay-2", Isolation::per_view, "/check"), "") << "a cookie outlived its payment view";
  site.close("pay-2");

  // A third-party page plants a cookie for the site; it keeps it, and a view with its own store
  // (the security check) does not see it.
  EXPECT_EQ(site.visit("game", Isolation::third_party, "/set/planted"), "");
  EXPECT_EQ(site.revisit("game", "/check"), "planted=1") << "third-party pages keep their own cookies";
  EXPECT_EQ(site.visit("check", Isolation::per_view, "/check"), "")
      << "the security check saw a game's cookie";
  EXPECT_EQ(site.visit("main", Isolation::application, "/check"), "")
      << "the application's store saw a game's cookie";

  const auto processes = web_processes();
  ASSERT_FALSE(processes.empty());
  for (int pid : processes)
    EXPECT_EQ(shared_namespaces(pid), std::set<std::string>{})
        << "web process " << pid << " shares namespaces";
}

TEST(WebIsolationWithoutNamespaces, ThirdPartyWindowsAreRefusedAndOwnPagesStillOpen) {
  auto built = build();
  ASSERT_TRUE(built.has_value()) << built.error().text;
  const App app = *built;
  Site site(app);
  EXPECT_FALSE(gtk::Backend::sandbox_unavailable_reason().empty());

  const auto refused = app.create_window(WindowSpec{.label = "game",
                                                    .title = "game",
                                                    .url = site.server().url("/g/"),
                                                    .isolation = Isolation::third_party});
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().text.find("sandbox"), std::string::npos) << refused.error().text;
  EXPECT_FALSE(app.window("game").has_value());

  EXPECT_EQ(site.visit("main", Isolation::application, "/own"), "");
}

}  // namespace
}  // namespace orlume::platform
