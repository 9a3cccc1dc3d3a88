#pragma once
// The embedded web assets: every file of the pages as one Brotli stream, keyed by its path ("/"
// first), plus the script hashes that the pages' policy admits. All static data; the build
// generates it from the front end's output (see embedded_assets.hpp).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/context/perfect_hash.hpp"

namespace orlume::context {

struct ScriptHash {
  enum class Kind { script, style };
  Kind kind = Kind::script;
  std::string_view text;  // "'sha256-<base64>'"
};

struct AssetTable {
  PerfectHashMap<std::string_view> files;  // path -> Brotli stream
  std::span<const ScriptHash> global_hashes;
  PerfectHashMap<std::span<const ScriptHash>> page_hashes;

  // The decompressed file, or none when the path is unknown or its stream does not decode.
  [[nodiscard]] std::optional<std::string> get(std::string_view path) const;
  // The global hashes, then the page's own.
  [[nodiscard]] std::vector<ScriptHash> script_hashes(std::string_view page) const;
};

// Decodes one whole Brotli stream; none when it is malformed or truncated.
[[nodiscard]] std::optional<std::string> brotli_decode(std::string_view stream);

}  // namespace orlume::context
