/*
 * Runs several launches of one application inside a single process and checks which becomes the
 * first instance and how the others reach it. The fixture points XDG_RUNTIME_DIR at a temporary
 * folder, so the sockets stay apart from those of the session. claim yields true for the launch
 * that goes on and false for one that handed its request over; the request then waits as a task in
 * MainThread until the test calls run_one, which runs the first instance's handler on the test's
 * thread. Raw sockets play the crashed or misbehaving peers.
 */
#include "orlume/platform/gtk/single_instance.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>

#include "orlume/core/secret.hpp"
#include "orlume/platform/gtk/launch_message.hpp"
#include "orlume/testing/captured_log.hpp"
#include "orlume/testing/released_memory.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform::gtk {
namespace {

// Stands in for the main loop: posted work waits here until the test runs it.
struct MainThread {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::move_only_function<void()>> tasks;

  // The returned function keeps a pointer to this object, so a MainThread must outlive the
  // instances given it; the tests declare it before them.
  SocketSingleInstance::Post poster() {
    return [this](std::move_only_function<void()> task) {
      std::lock_guard lock(mutex);
      tasks.push_back(std::move(task));
      posted.notify_all();
      return true;
    };
  }
  bool run_one(std::chrono::seconds limit) {
    std::unique_lock lock(mutex);
    if (!posted.wait_for(lock, limit, [&] { return !tasks.empty(); })) return false;
    auto task = std::move(tasks.front());
    tasks.pop_front();
    // Released before the task runs, so that a task may post another without locking the same
    // mutex twice.
    lock.unlock();
    task();
    return true;
  }
};

class RuntimeFolder : public ::testing::Test {
 protected:
  // The order of these members matters: root_ refers into temp_, and runtime_dir_ reads root_.
  // Destruction goes the other way, so the variable's scope ends before the folder's does.
  orlume::testing::TempDir temp_;
  const std::filesystem::path& root_ = temp_.path();
  orlume::testing::ScopedVariable runtime_dir_{"XDG_RUNTIME_DIR", root_.string()};
};

TEST_F(RuntimeFolder, TheFolderIsCreatedPrivate) {
  auto folder = runtime_folder("games.orlume.test");
  ASSERT_TRUE(folder.has_value()) << describe(folder.error());
  struct stat info {};
  ASSERT_EQ(stat(folder->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(RuntimeFolder, AFolderOthersMayEnterOrThatIsNoFolderIsRefusedAndLeftAlone) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    IoErrorKind kind;
    std::string reason;
  };
  // The link leads to root_, an existing folder, so it is refused for being a link and not for a
  // missing target.
  const std::vector<Case> cases = {
      {"open", [](const auto& p) { mkdir(p.c_str(), 0755); }, IoErrorKind::PermissionDenied,
       "a folder open to others is not narrowed or used"},
      {"file", [](const auto& p) { std::fclose(std::fopen(p.c_str(), "w")); }, IoErrorKind::AlreadyExists,
       "a file in its place"},
      {"link", [this](const auto& p) { (void)symlink(root_.c_str(), p.c_str()); }, IoErrorKind::AlreadyExists,
       "a symbolic link in its place"},
  };
  for (const auto& c : cases) {
    // runtime_folder places its folder directly under XDG_RUNTIME_DIR with the id as its name, so
    // this is the path it will meet.
    const auto path = root_ / c.name;
    c.make(path);
    auto folder = runtime_folder(c.name);
    ASSERT_FALSE(folder.has_value()) << c.reason;
    EXPECT_EQ(folder.error().kind, c.kind) << c.reason << ": " << describe(folder.error());
    if (c.name == "open") {
      struct stat info {};
      stat(path.c_str(), &info);
      EXPECT_EQ(info.st_mode & 0777, 0755u) << "the existing folder keeps its mode";
    }
  }
}

TEST_F(RuntimeFolder, ASecondClaimHandsItsRequestToTheFirst) {
  MainThread main;
  SocketSingleInstance first("games.orlume.test", main.poster());
  std::optional<LaunchRequest> received;
  auto claimed =
      first.claim({{"/bin/first"}, "/"}, [&](LaunchRequest request) { received = std::move(request); });
  ASSERT_TRUE(claimed.has_value()) << describe(claimed.error());
  EXPECT_TRUE(*claimed);

  SocketSingleInstance second("games.orlume.test", main.poster());
  auto handed = second.claim({{"/bin/second", "orlume-desktop://home"}, "/work dir"}, [](LaunchRequest) {});
  ASSERT_TRUE(handed.has_value()) << describe(handed.error());
  EXPECT_FALSE(*handed) << "the second launch should end";

  ASSERT_TRUE(main.run_one(std::chrono::seconds(10)));
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->args, (std::vector<std::string>{"/bin/second", "orlume-desktop://home"}));
  EXPECT_EQ(received->cwd, "/work dir");
}

// A launch's arguments may hold an invitation link: neither launch keeps a copy of it in a buffer it
// releases, the frame sent and the payload read included; each side wipes its request once used.
TEST_F(RuntimeFolder, AHandedOverLaunchLeavesNoCopyOfItsArgumentsInReleasedMemory) {
  // The token is the end of the link, so watching for it also finds copies of the whole link. Both
  // views point at string literals, which are not released.
  static constexpr std::string_view kToken = "inv-6b1f0c9e2d7a4b3c8e5f";
  static constexpr std::string_view kLink = "orlume-desktop://private-test#token=inv-6b1f0c9e2d7a4b3c8e5f";
  MainThread main;
  SocketSingleInstance first("games.orlume.test", main.poster());
  bool link_arrived = false;
  ASSERT_TRUE(first
                  .claim({{"/bin/first"}, "/"},
                         [&](LaunchRequest request) {
                           // The comparison is made here and only its result kept, so the request
                           // can be wiped before it is released.
                           link_arrived = request.args.size() == 2 && request.args[1] == kLink;
                           wipe(request.args);
                         })
                  .value_or(false));

  orlume::testing::ReleasedMemory watch(kToken);
  {
    SocketSingleInstance second("games.orlume.test", main.poster());
    // Built in place: a list of strings would leave its own copy of the link behind.
    LaunchRequest own{{}, "/"};
    own.args.reserve(2);
    own.args.emplace_back("/bin/second");
    own.args.emplace_back(kLink);
    auto handed = second.claim(own, [](LaunchRequest) {});
    // Wiped before the assertions: a failed ASSERT returns from the test and would release the
    // link as it stands.
    wipe(own.args);
    ASSERT_TRUE(handed.has_value()) << describe(handed.error());
    EXPECT_FALSE(*handed);
    ASSERT_TRUE(main.run_one(std::chrono::seconds(10)));
  }
  EXPECT_TRUE(link_arrived);
  // Shows that the watch saw releases at all; with none, the zero below would prove nothing.
  EXPECT_GT(watch.released(), 0u);
  EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the invitation token";
}

TEST_F(RuntimeFolder, AStaleSocketIsReplacedByTheNextFirstLaunch) {
  MainThread main;
  {
    SocketSingleInstance gone("games.orlume.test", main.poster());
    ASSERT_TRUE(gone.claim({{}, "/"}, [](LaunchRequest) {}).value_or(false));
  }
  // A socket file nobody listens on, as a crashed instance leaves it.
  auto folder = runtime_folder("games.orlume.test");
  ASSERT_TRUE(folder.has_value());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = (*folder / "instance.sock").string();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // bind fails when the path exists, so success also shows that `gone` left no socket file behind.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Closing does not unlink: the file stays and a connection to it is refused.
  close(fd);

  SocketSingleInstance next("games.orlume.test", main.poster());
  auto claimed = next.claim({{}, "/"}, [](LaunchRequest) {});
  ASSERT_TRUE(claimed.has_value()) << describe(claimed.error());
  EXPECT_TRUE(*claimed);
}

TEST_F(RuntimeFolder, MalformedAndOversizedMessagesAreDroppedWithALogLineAndTheListenerGoesOn) {
  auto& log = orlume::testing::CapturedLog::installed();
  // Empties the log, so that each case below is compared with its own line alone.
  log.take(kLogTarget);
  MainThread main;
  SocketSingleInstance first("games.orlume.test", main.poster());
  std::vector<std::vector<std::string>> launches;  // the arguments of each launch handed over
  ASSERT_TRUE(
      first.claim({{}, "/"}, [&](LaunchRequest request) { launches.push_back(std::move(request.args)); })
          .value_or(false));
  const auto path = first.socket_path().value_or("");

  auto send_raw = [&](const std::string& bytes) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
      return std::string("no connect");
    (void)send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Ends the sending side only. The listener then sees the end of a message cut short instead of
    // waiting for more, and the answer can still come back.
    shutdown(fd, SHUT_WR);
    char ack = 0;
    // recv blocks until a byte arrives or the connection closes, so a dropped message gives an
    // empty string. The log is read right after, which needs the line to be written before the
    // close.
    std::string answer = recv(fd, &ack, 1, 0) == 1 ? std::string(1, ack) : std::string();
    close(fd);
    return answer;
  };
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::string logged;
    std::string reason;
  };
  // The first four bytes give the payload's length: 00 00 00 05 matches 'hello', which then fails
  // for its missing final NUL, while 00 00 00 20 announces 32 bytes and only 6 follow.
  const std::vector<Case> cases = {
      {"\xff\xff\xff\xff"s, "InvalidData: the launch message is too large",
       "a header announcing 4 GiB is above the cap"},
      {"\x00\x00\x00\x05hello"s, "InvalidData: the launch message is not terminated",
       "a payload without the tag"},
      {"\x00\x00"s, "UnexpectedEof: the peer closed the connection", "half a header"},
      {"\x00\x00\x00\x20orlume"s, "UnexpectedEof: the peer closed the connection", "a payload cut short"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(send_raw(c.bytes), "") << c.reason;
    EXPECT_EQ(log.take(kLogTarget), std::vector<std::string>{"WARN launch_message_dropped error=" + c.logged})
        << c.reason;
  }

  // The listener takes connections one at a time, so whatever the malformed messages posted
  // waits ahead of the well-formed launch: run everything up to it.
  SocketSingleInstance second("games.orlume.test", main.poster());
  EXPECT_EQ(second.claim({{"ok"}, "/"}, [](LaunchRequest) {}).value_or(true), false);
  const std::vector<std::string> well_formed{"ok"};
  while (std::ranges::find(launches, well_formed) == launches.end()) {
    ASSERT_TRUE(main.run_one(std::chrono::seconds(10))) << "the well-formed launch never arrived";
  }
  EXPECT_EQ(launches, std::vector<std::vector<std::string>>{well_formed})
      << "only the well-formed launch arrived";
}

}  // namespace
}  // namespace orlume::platform::gtk
