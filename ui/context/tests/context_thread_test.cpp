/*
 * Runs small builders through build_on_context_thread and context_or_exit and checks how each
 * outcome comes back: a finished context, an error value, or a process that exits with status 101.
 * One builder succeeds and records the stack size and name of the thread it runs on, one returns
 * an error and one throws. The recorded values reach the test through two atomics, which it reads
 * after the build call has returned.
 */
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>

#include "orlume/context/context.hpp"

namespace orlume::context {
namespace {

std::atomic<std::size_t> builder_stack{0};
std::atomic<bool> builder_off_main{false};

Result<ApplicationContext, ContextError> measuring_builder(AssetTable assets) {
  pthread_attr_t attributes;
  // When the attributes cannot be read, builder_stack keeps its initial zero and the test's size
  // check fails instead of passing unmeasured.
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    builder_stack = size;
    pthread_attr_destroy(&attributes);
  }
  // Zero-filled, so a name that cannot be read compares as an empty string and leaves the flag
  // false.
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  builder_off_main = std::string(name) == "create-context";
  return build_context(assets);
}

Result<ApplicationContext, ContextError> failing_builder(AssetTable) {
  return fail(ContextError{"a compiled-in value did not parse"});
}

Result<ApplicationContext, ContextError> throwing_builder(AssetTable) {
  throw std::runtime_error("out of luck");
}

TEST(ContextThread, BuildsTheContextOnAThreadWithAnEightMebibyteStack) {
  auto context = build_on_context_thread(AssetTable{}, &measuring_builder);
  ASSERT_TRUE(context.has_value()) << context.error().text;
  EXPECT_GE(builder_stack.load(), kContextStackSize);
  EXPECT_TRUE(builder_off_main.load());
  EXPECT_EQ(context->package_info.version.text(), "1.0.14");
  EXPECT_EQ(context->command_authority->allowed().size(), 82u);
  std::size_t permissions = 0;
  for (const auto& [name, manifest] : context->manifests) permissions += manifest.size();
  EXPECT_EQ(permissions, 164u);  // 140 of the application, 24 of the framework commands we offer
}

TEST(ContextThread, HandsBackTheBuildersFailure) {
  auto failed = build_on_context_thread(AssetTable{}, &failing_builder);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().text, "a compiled-in value did not parse");
  // An exception does not cross the thread boundary: it arrives as an error whose text is its
  // what() behind "the builder stopped: ".
  auto thrown = build_on_context_thread(AssetTable{}, &throwing_builder);
  ASSERT_FALSE(thrown.has_value());
  EXPECT_EQ(thrown.error().text, "the builder stopped: out of luck");
}

TEST(ContextThreadDeathTest, AFailedBuildEndsTheProcessWithStatus101) {
  // This style runs the test binary afresh for the child process instead of continuing from a bare
  // fork, which matters because the code under test starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((void)context_or_exit(AssetTable{}, &failing_builder), ::testing::ExitedWithCode(101),
              "the generated context failed during creation: a compiled-in value did not parse");
  EXPECT_EXIT((void)context_or_exit(AssetTable{}, &throwing_builder), ::testing::ExitedWithCode(101),
              "the generated context failed during creation: the builder stopped: out of luck");
}

}  // namespace
}  // namespace orlume::context
