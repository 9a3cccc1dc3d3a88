/*
 * Picks the content type of an asset from its first bytes, or from the path's extension when the
 * bytes tell nothing. A fixed table of signatures is tried in order, then a test for HTML, then
 * the extension, and HTML is the final answer. Paths ending in ".svg" skip the byte tests.
 */
#include <algorithm>
#include <array>

#include "orlume/context/asset_server.hpp"

namespace orlume::context {

namespace {

// The type applies if magic is found exactly offset bytes into the body.
struct Signature {
  std::size_t offset;
  std::string_view magic;
  std::string_view type;
};

using namespace std::string_view_literals;

// The sv suffix is needed: it takes the length from the literal, while a plain conversion would
// stop at the first zero byte and make the icon signature empty, which matches anything. The first
// match in this order wins.
constexpr std::array kSignatures = {
    Signature{0, "\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    Signature{0, "\xff\xd8\xff"sv, "image/jpeg"sv},
    Signature{0, "GIF87a"sv, "image/gif"sv},
    Signature{0, "GIF89a"sv, "image/gif"sv},
    Signature{8, "WEBP"sv, "image/webp"sv},
    Signature{0, "BM"sv, "image/bmp"sv},
    Signature{0, "\x00\x00\x01\x00"sv, "image/x-icon"sv},
    Signature{0, "wOF2"sv, "font/woff2"sv},
    Signature{0, "wOFF"sv, "font/woff"sv},
    Signature{0, "\x00\x01\x00\x00\x00"sv, "font/ttf"sv},
    Signature{0, "OTTO"sv, "font/otf"sv},
    Signature{4, "ftyp"sv, "video/mp4"sv},
    Signature{0, "\x1a\x45\xdf\xa3"sv, "video/webm"sv},
    Signature{0, "%PDF-"sv, "application/pdf"sv},
};

// Only text is folded to lower case, so the prefix must already be given in lower case. Folding
// covers ASCII letters only.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::ranges::equal(text.substr(0, prefix.size()), prefix,
                            [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

// An HTML document: after white space, a doctype or an html element.
bool is_html(std::string_view body) {
  // A body that is empty or only white space is not HTML.
  const auto start = body.find_first_not_of(" \t\r\n\f");
  if (start == std::string_view::npos) return false;
  body.remove_prefix(start);
  return starts_with_ignoring_case(body, "<!doctype html") || starts_with_ignoring_case(body, "<html");
}

std::string_view sniffed(std::string_view body) {
  for (const auto& s : kSignatures) {
    // The length test comes first because substr throws when the offset lies behind the end of a
    // short body.
    if (body.size() >= s.offset + s.magic.size() && body.substr(s.offset, s.magic.size()) == s.magic) {
      // In a WebP file "RIFF" fills bytes 0 to 3, a size 4 to 7 and "WEBP" 8 to 11. The table can
      // hold only one position, so the other is tested here.
      if (s.type == "image/webp" && !body.starts_with("RIFF")) continue;
      return s.type;
    }
  }
  // An empty result means undecided and sends content_type on to the extension.
  return is_html(body) ? "text/html" : "";
}

std::string_view by_extension(std::string_view path) {
  const auto dot = path.rfind('.');
  // A path without a dot, such as "games", gives an empty piece, which matches no entry and ends
  // as "text/html". The comparison is case-sensitive.
  const std::string_view piece = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"js", "text/javascript"}, {"mjs", "text/javascript"},   {"css", "text/css"},   {"html", "text/html"},
      {"svg", "image/svg+xml"},  {"json", "application/json"}, {"txt", "text/plain"}, {"mp4", "video/mp4"},
  };
  for (const auto& [extension, type] : kTypes) {
    if (piece == extension) return type;
  }
  return "text/html";
}

}  // namespace

// SVG is text without a signature in the table, so its extension decides at once and nothing at
// the start of the body can change it. For other paths the bytes outrank the name: an HTML body
// served for a missing "app.js" is labelled "text/html".
std::string content_type(std::string_view requested_path, std::string_view body) {
  if (!requested_path.ends_with(".svg")) {
    if (auto type = sniffed(body); !type.empty()) return std::string(type);
  }
  return std::string(by_extension(requested_path));
}

}  // namespace orlume::context
