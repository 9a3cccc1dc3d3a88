#pragma once
// Stack traces of our own process: the instruction addresses of the calling thread and the images
// they fall in, so the endpoint can symbolicate them with the build's debug files.

#include <cstdint>
#include <string>
#include <vector>

#include "orlume/crash/event.hpp"

namespace orlume::crash {

struct LoadedImage {
  std::string path{};
  std::uintptr_t base = 0;  // lowest loaded address
  std::uintptr_t size = 0;
  std::string build_id{};  // lower-case hexadecimal; empty when the image has none
};

// Every image loaded into the process now, the program first.
std::vector<LoadedImage> loaded_images();

// The images as the protocol lists them ("elf" images with code and debug ids).
DebugMeta debug_meta(const std::vector<LoadedImage>& images);

// A frame of this address: "0x…" with its image, and the symbol name when the image exports one.
Frame address_frame(std::uintptr_t address, bool resolve_symbol);

// The calling thread's stack, oldest frame first, leaving out the innermost `skip` frames.
Stacktrace current_stacktrace(int skip);

// "0x" and lower-case hexadecimal digits.
std::string hex_address(std::uintptr_t address);

}  // namespace orlume::crash
