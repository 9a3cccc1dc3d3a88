/*
 * Looks up embedded files by path and unpacks them from Brotli on each request, so no unpacked
 * copy is kept in this code. The same table also supplies the script hashes that the asset server
 * puts into a page's policy. A path that is absent and a stream that is malformed look alike to
 * the caller: both give no value.
 */
#include "orlume/context/asset_table.hpp"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace orlume::context {

namespace {

// Lets the unique_ptr release the decoder on each of the early returns below.
struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

// Succeeds only if the input is exactly one complete stream. Empty input, a cut-off stream,
// damaged data and trailing bytes all give nullopt, and output already gathered is dropped.
std::optional<std::string> brotli_decode(std::string_view stream) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;
  std::string out;
  // The packed size is only a first guess at the capacity; the string grows as the unpacked data
  // needs it.
  out.reserve(stream.size());
  std::array<std::uint8_t, 4096> buffer{};
  std::size_t offset = 0;
  for (;;) {
    // Feed at most 4,096 bytes at a time; the decoder keeps what it has not consumed.
    const std::size_t chunk = std::min<std::size_t>(4096, stream.size() - offset);
    std::size_t available_in = chunk;
    const auto* next_in = reinterpret_cast<const std::uint8_t*>(stream.data() + offset);
    // This starting value makes the inner loop call the decoder at least once per chunk, even when
    // the chunk is empty.
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // One chunk can unpack to far more than the 4,096-byte buffer, so the decoder is called again
    // until it has no more output waiting and wants input that this chunk no longer has.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT ||
           (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT && available_in > 0)) {
      std::size_t available_out = buffer.size();
      std::uint8_t* next_out = buffer.data();
      result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out,
                                             &next_out, nullptr);
      // available_out is what is left of the buffer, so the difference is what this call wrote. It
      // is appended before the result is examined, as the final call may also produce data.
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
      if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
      if (result == BROTLI_DECODER_RESULT_SUCCESS) {
        // Bytes behind the end of the stream make it malformed.
        if (available_in != 0 || offset + chunk != stream.size()) return std::nullopt;
        return out;
      }
    }
    offset += chunk;
    if (offset >= stream.size()) return std::nullopt;  // ended before the stream did
  }
}

// The view found in the table is the packed stream; the caller gets an unpacked string of its own.
std::optional<std::string> AssetTable::get(std::string_view path) const {
  const std::string_view* stream = files.find(path);
  if (stream == nullptr) return std::nullopt;
  return brotli_decode(*stream);
}

// The hashes shared by all pages come first, then those of this page. A page without a list of its
// own gets just the shared ones.
std::vector<ScriptHash> AssetTable::script_hashes(std::string_view page) const {
  std::vector<ScriptHash> hashes(global_hashes.begin(), global_hashes.end());
  if (const auto* own = page_hashes.find(page)) hashes.insert(hashes.end(), own->begin(), own->end());
  return hashes;
}

}  // namespace orlume::context
