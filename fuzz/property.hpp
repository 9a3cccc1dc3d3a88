#pragma once
// What a fuzz target checks beyond "no crash": a broken property prints the input's reading and
// aborts, which libFuzzer records as a finding and the corpus replay reports as a failed test.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace orlume::fuzz {

inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
  if (holds) return;
  std::fputs("property broken: ", stderr);
  std::fwrite(property.data(), 1, property.size(), stderr);
  std::fputc('\n', stderr);
  std::fwrite(detail.data(), 1, detail.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input after its first byte, cut in two where that byte says: what a stream reader gets in two
// reads. `size` is at least 1.
inline std::pair<std::string_view, std::string_view> two_reads(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = as_text(data + 1, size - 1);
  const std::size_t split = input.empty() ? 0 : data[0] % (input.size() + 1);
  return {input.substr(0, split), input.substr(split)};
}

}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
