/*
 * Describes the running process for crash events: its loaded ELF images, its call stack and the
 * symbols of its addresses. loaded_images collects the images through the add_image callback, and
 * debug_meta turns that list, or one read back from a report, into the event's form.
 * current_stacktrace passes each address it keeps to address_frame. Addresses are written by
 * hex_address, whose 0x prefix is also what tells the report parser to read base 16.
 */
#include "orlume/crash/stack.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fmt/format.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "orlume/core/hex.hpp"

namespace orlume::crash {
namespace {

constexpr int kMaxStackFrames = 128;

std::string program_path() {
  std::array<char, 4096> buffer{};
  // readlink adds no terminator, so the returned length bounds the text.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string build_id_of(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info.dlpi_phdr[i];
    if (header.p_type != PT_NOTE) continue;
    auto* at = reinterpret_cast<const unsigned char*>(info.dlpi_addr + header.p_vaddr);
    const unsigned char* end = at + header.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const unsigned char* name = at + sizeof(ElfW(Nhdr));
      // Note names and contents are padded to 4 bytes: a size of 5 takes up (5 + 3) & ~3 = 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3U);
      // The size of 4 includes the zero that ends "GNU", and the comparison covers it too.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::equal(name, name + 4, "GNU")) {
        return hex::encode(std::string_view(reinterpret_cast<const char*>(desc), note->n_descsz));
      }
      at = desc + ((note->n_descsz + 3) & ~3U);
    }
  }
  return {};
}

// Returning 0 keeps dl_iterate_phdr going to the next image. An image spans its lowest to its
// highest loaded address: with dlpi_addr 0x1000 and segments at 0 (size 0x500) and 0x1000 (size
// 0x200), low is 0x1000, high is 0x2200 and the size is 0x1200.
int add_image(dl_phdr_info* info, std::size_t, void* data) {
  auto& images = *static_cast<std::vector<LoadedImage>*>(data);
  std::uintptr_t low = UINTPTR_MAX;
  std::uintptr_t high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    low = std::min<std::uintptr_t>(low, info->dlpi_addr + header.p_vaddr);
    high = std::max<std::uintptr_t>(high, info->dlpi_addr + header.p_vaddr + header.p_memsz);
  }
  if (high == 0) return 0;
  std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
  // The main program is reported first and with an empty name, so only a nameless image that meets
  // an empty list gets the program's path.
  if (path.empty()) {
    if (!images.empty()) return 0;  // the vDSO and other nameless mappings
    path = program_path();
  }
  images.push_back(LoadedImage{std::move(path), low, high - low, build_id_of(*info)});
  return 0;
}

// The protocol's debug id: the first 16 bytes of the build id as a little-endian GUID.
std::string debug_id_of(const std::string& build_id) {
  std::array<unsigned, 16> bytes{};
  // A build id shorter than 16 bytes leaves the remaining bytes 0.
  for (std::size_t i = 0; i < bytes.size() && 2 * i + 1 < build_id.size(); ++i)
    bytes[i] = static_cast<unsigned>(std::stoul(build_id.substr(2 * i, 2), nullptr, 16));
  auto b = [&](std::size_t i) { return bytes[i]; };
  // The first three groups are byte-swapped: a build id that starts with 0102030405060708 gives
  // 04030201-0605-0807.
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
      b(3), b(2), b(1), b(0), b(5), b(4), b(7), b(6), b(8), b(9), b(10), b(11), b(12), b(13), b(14), b(15));
}

std::string demangled(const char* name) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence free. A plain C name such as "main" does not
  // demangle and is returned unchanged.
  std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  &std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string hex_address(std::uintptr_t address) {
  return fmt::format("0x{:x}", address);
}

std::vector<LoadedImage> loaded_images() {
  std::vector<LoadedImage> images;
  dl_iterate_phdr(&add_image, &images);
  return images;
}

DebugMeta debug_meta(const std::vector<LoadedImage>& images) {
  DebugMeta meta;
  for (const LoadedImage& image : images) {
    DebugImage entry{.type = "elf",
                     .code_file = image.path,
                     .image_addr = hex_address(image.base),
                     .image_size = image.size,
                     .arch = "x86_64"};
    if (!image.build_id.empty()) {
      entry.code_id = image.build_id;
      entry.debug_id = debug_id_of(image.build_id);
    }
    meta.images.push_back(std::move(entry));
  }
  return meta;
}

Frame address_frame(std::uintptr_t address, bool resolve_symbol) {
  Frame frame{.instruction_addr = hex_address(address)};
  Dl_info info{};
  // Without symbol lookup, or for an address in no loaded image, only the address is filled in.
  if (!resolve_symbol || dladdr(reinterpret_cast<void*>(address), &info) == 0) return frame;
  if (info.dli_fbase != nullptr)
    frame.image_addr = hex_address(reinterpret_cast<std::uintptr_t>(info.dli_fbase));
  if (info.dli_sname != nullptr) {
    frame.function = demangled(info.dli_sname);
    frame.symbol = info.dli_sname;
    frame.symbol_addr = hex_address(reinterpret_cast<std::uintptr_t>(info.dli_saddr));
  }
  return frame;
}

Stacktrace current_stacktrace(int skip) {
  std::array<void*, kMaxStackFrames> addresses{};
  const int count = backtrace(addresses.data(), kMaxStackFrames);
  Stacktrace trace;
  // backtrace lists the innermost call first and the event wants it last, so the loop runs
  // downwards. With 10 addresses and a skip of 2 it keeps indexes 9 to 3, which is 7 frames.
  for (int i = count - 1; i >= skip + 1; --i)  // +1: this function's own frame
    trace.frames.push_back(address_frame(reinterpret_cast<std::uintptr_t>(addresses[i]), true));
  return trace;
}

}  // namespace orlume::crash
