// The context thread: the builder is one long routine whose frames outgrow a default stack, so
// it runs on a thread of its own with 8 MiB while the starting thread waits.

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "orlume/context/context.hpp"

namespace orlume::context {

namespace {

struct Job {
  AssetTable assets;
  ContextBuilder builder;
  std::optional<Result<ApplicationContext, ContextError>> result;
};

void* run_builder(void* data) {
  auto* job = static_cast<Job*>(data);
  // Named from inside, so the name is in place before the builder runs.
  pthread_setname_np(pthread_self(), "create-context");
  try {
    job->result = job->builder(job->assets);
  } catch (const std::exception& e) {
    job->result = fail(ContextError{std::string("the builder stopped: ") + e.what()});
  } catch (...) {
    job->result = fail(ContextError{"the builder stopped"});
  }
  return nullptr;
}

std::string thread_failure(int code) {
  return "unable to create thread with 8MiB stack: " + std::string(std::strerror(code));
}

}  // namespace

Result<ApplicationContext, ContextError> build_on_context_thread(AssetTable assets, ContextBuilder builder) {
  Job job{assets, builder, std::nullopt};
  pthread_attr_t attributes;
  if (int code = pthread_attr_init(&attributes); code != 0) return fail(ContextError{thread_failure(code)});
  pthread_t thread;
  int code = pthread_attr_setstacksize(&attributes, kContextStackSize);
  if (code == 0) code = pthread_create(&thread, &attributes, &run_builder, &job);
  pthread_attr_destroy(&attributes);
  if (code != 0) return fail(ContextError{thread_failure(code)});
  pthread_join(thread, nullptr);
  if (!job.result) return fail(ContextError{"the builder gave no result"});
  return std::move(*job.result);
}

ApplicationContext context_or_exit(AssetTable assets, ContextBuilder builder) {
  auto context = build_on_context_thread(assets, builder);
  if (!context) {
    std::cerr << "the generated context failed during creation: " << context.error().text << std::endl;
    std::exit(kContextFailureStatus);
  }
  return std::move(*context);
}

}  // namespace orlume::context
