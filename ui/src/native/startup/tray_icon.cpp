/*
 * Draws the tray icon in memory, encodes it as a PNG and builds the tray's spec around it. The
 * pixels are drawn once and shared; tray_icon_png adds a filter byte to each row and packs the
 * rows into chunks, whose lengths and checksums come from the small helpers above it. tray_spec
 * writes that PNG to the given folder and names the file only once it is written out, so a failed
 * write still yields a usable id, tooltip and menu.
 */
#include "orlume/native/startup/tray_icon.hpp"

#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

#include "orlume/context/product.hpp"
#include "orlume/diagnostics/files.hpp"
#include "orlume/native/startup/menus.hpp"
#include "orlume/native/startup/startup.hpp"

namespace orlume::native {
namespace {

// A whole number, so that the wave in star_coverage meets itself where atan2 jumps from pi to -pi.
constexpr int kPoints = 12;

// Coverage of a star with kPoints points at (x, y), 0..255.
std::uint8_t star_coverage(double x, double y) {
  const double centre = kTrayIconSize / 2.0;
  const double dx = x - centre;
  const double dy = y - centre;
  const double angle = std::atan2(dy, dx);
  // The wave is 1 along a point and 0 midway between two, so the radius below swings between 17
  // and 8.
  const double wave = 0.5 + 0.5 * std::cos(angle * kPoints);
  const double radius = 8.0 + 9.0 * wave;
  const double edge = radius - std::hypot(dx, dy);
  // The half added to the edge gives a ramp one pixel wide: a sample exactly on the outline gets
  // 0.5, which rounds to 128, and one half a pixel outside gets 0.
  return static_cast<std::uint8_t>(std::lround(255.0 * std::clamp(edge + 0.5, 0.0, 1.0)));
}

TrayPixels draw_star() {
  TrayPixels pixels{};
  for (int y = 0; y < kTrayIconSize; ++y) {
    for (int x = 0; x < kTrayIconSize; ++x) {
      // Adding 0.5 samples the middle of the pixel, which keeps the star centred.
      const std::uint8_t alpha = star_coverage(x + 0.5, y + 0.5);
      const auto grey = static_cast<std::uint8_t>(200 - std::abs(x - y) * 2);
      auto* pixel = &pixels[static_cast<std::size_t>(y * kTrayIconSize + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = grey;
      pixel[3] = alpha;
    }
  }
  return pixels;
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // The subtraction turns the low bit into a mask of all ones or all zeros, so the polynomial is
    // applied only when the bit shifted out was set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : bytes) {
    // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Most significant byte first, as PNG fields and the zlib checksum need: 0x12345678 goes out as 12
// 34 56 78.
void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data; an empty chunk still
// carries both.
void put_chunk(std::string& out, std::string_view type, std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  put_u32(out, crc32(body));
}

// A zlib stream of one stored block; the raw image stays under the 65,535-byte block limit.
std::string zlib_stored(std::string_view raw) {
  std::string out{"\x78\x01", 2};
  out.push_back('\x01');  // final block, stored
  const auto length = static_cast<std::uint16_t>(raw.size());
  out.push_back(static_cast<char>(length & 0xFF));
  out.push_back(static_cast<char>(length >> 8));
  // Deflate wants the length low byte first and then its complement: 0x1234 becomes 34 12 CB ED.
  out.push_back(static_cast<char>(~length & 0xFF));
  out.push_back(static_cast<char>((~length >> 8) & 0xFF));
  out.append(raw);
  put_u32(out, adler32(raw));
  return out;
}

}  // namespace

const TrayPixels& tray_icon_pixels() {
  static const TrayPixels pixels = draw_star();
  return pixels;
}

std::string tray_icon_png() {
  const auto& pixels = tray_icon_pixels();
  std::string raw;
  constexpr std::size_t kRow = kTrayIconSize * 4;
  for (std::size_t row = 0; row < kTrayIconSize; ++row) {
    raw.push_back('\0');  // filter: none
    raw.append(reinterpret_cast<const char*>(pixels.data()) + row * kRow, kRow);
  }
  std::string header;
  put_u32(header, kTrayIconSize);
  put_u32(header, kTrayIconSize);
  // The explicit count keeps the zero bytes, at which a plain C string would end.
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", zlib_stored(raw));
  put_chunk(png, "IEND", "");
  return png;
}

platform::TraySpec tray_spec(const std::optional<std::filesystem::path>& folder) {
  platform::TraySpec spec{
      .id = std::string(kTrayId), .tooltip = std::string(context::product::kName), .menu = tray_menu()};
  if (!folder) return spec;
  (void)diagnostics::create_private_directories(*folder);
  const auto file = *folder / "orlume-menu-bar.png";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string png = tray_icon_png();
  // A write may only reach the stream's buffer, so the flush must succeed too before the path is
  // set. A folder that could not be made also ends here, as a failed write.
  if (out.write(png.data(), static_cast<std::streamsize>(png.size())) && out.flush())
    spec.icon = file.string();
  return spec;
}

}  // namespace orlume::native
