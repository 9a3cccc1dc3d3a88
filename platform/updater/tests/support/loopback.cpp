/*
 * Runs the real `minisign` and `tar` through the shell to make keys, signatures and packages, and
 * serves the results over loopback HTTP. A package goes from a tree of files to an archive and
 * then to a signature, whose Base64 text goes into a manifest. The served folder is the state the
 * publishing side and the HTTP handler share: files are read at each request, so a newly written
 * one is served at once. Failures of the tools come back as false or empty text, which callers
 * have to test.
 */
#include "orlume/platform/updater/testing/loopback.hpp"

#include <sodium.h>

#include <cstdlib>

namespace orlume::platform::updater::testing {

namespace fs = std::filesystem;

namespace {

// Makes one shell word of any text without NUL bytes. Inside single quotes only the quote itself
// is special, so each one closes the string, adds an escaped quote and opens it again: `it's`
// becomes `'it'\''s'`.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A header that was not sent gives empty text, so a line of `requests()` keeps its three
// tab-separated fields.
std::string header(const ::orlume::testing::HttpRequest& request, const std::string& name) {
  const auto found = request.headers.find(name);
  return found == request.headers.end() ? std::string() : found->second;
}

// /files/NAME with its length, /stream/NAME ending with the connection, /status/CODE empty.
::orlume::testing::HttpReply answer(const fs::path& root, const ::orlume::testing::HttpRequest& request) {
  const std::string_view target = request.target;
  // The search starts at 1 to pass over the leading slash. For "/files/latest.json" it finds 6, so
  // the kind is "files" and the name "latest.json". For "/files" it finds nothing and the name
  // stays empty, which ends in a 404.
  const auto slash = target.find('/', 1);
  const std::string_view kind = target.substr(1, slash == std::string_view::npos ? target.npos : slash - 1);
  const std::string name =
      slash == std::string_view::npos ? std::string() : std::string(target.substr(slash + 1));
  // Only digits are accepted as a code. Something like "/status/abc" falls through to the 404
  // below, as its kind is neither "files" nor "stream".
  if (kind == "status" && !name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
    return {.status = std::atoi(name.c_str())};
  }
  // Only the last path component counts, so "/files/a/b.txt" looks for `b.txt` directly in the
  // root, and the unpacked trees beside the archives are not served. A name such as ".." leads to
  // a folder and fails the regular-file test.
  const fs::path file = root / fs::path(name).filename();
  if ((kind != "files" && kind != "stream") || name.empty() || !fs::is_regular_file(file))
    return {.status = 404};
  return {.status = 200,
          .headers = {{"Content-Type", "application/octet-stream"}},
          .body = read_file(file),
          .announce_length = kind == "files"};
}

}  // namespace

// The handler gets its own copy of the path, taken from `root_` because the parameter has been
// moved from by then. This relies on `root_` being declared before `server_`.
LoopbackServer::LoopbackServer(fs::path root)
    : root_(std::move(root)), server_([root = root_](const ::orlume::testing::HttpRequest& request) {
        return answer(root, request);
      }) {}

std::string LoopbackServer::url(std::string_view path) const {
  return server_.url(path);
}

std::vector<std::string> LoopbackServer::requests() const {
  std::vector<std::string> lines;
  for (const auto& request : server_.requests()) {
    lines.push_back(request.target + "\t" + header(request, "accept") + "\t" + header(request, "user-agent"));
  }
  return lines;
}

// The redirection keeps the tools' output out of the test log, including the message of a tool
// that fails. It is appended to the text, so in a list of commands it would cover only the last
// one.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// `-W` makes a key without a password, so nothing waits for input, and `-f` replaces existing
// files. On failure the two paths are still filled in; the empty `public_key` is the sign to test.
KeyPair generate_key_pair(const fs::path& folder, std::string_view name) {
  KeyPair pair{folder / (std::string(name) + ".pub"), folder / (std::string(name) + ".key"), {}};
  if (!run("minisign -G -f -W -p " + quoted(pair.public_file) + " -s " + quoted(pair.secret_file)))
    return pair;
  pair.public_key = base64(read_file(pair.public_file));
  return pair;
}

// The `.minisig` file stays beside `file` after the call, and signing the same file again goes to
// the same path.
std::string sign(const KeyPair& key, const fs::path& file, std::string_view trusted_comment, bool legacy) {
  fs::path signature = file.string() + ".minisig";
  std::string command = "minisign -S -s " + quoted(key.secret_file) + " -m " + quoted(file) + " -x " +
                        quoted(signature) + " -t " + quoted(std::string(trusted_comment));
  if (legacy) command += " -l";
  if (!run(command)) return {};
  return base64(read_file(signature));
}

bool pack(const fs::path& folder, const fs::path& archive) {
  return run("tar -czf " + quoted(archive) + " -C " + quoted(folder) + " .");
}

// The files are laid out under NAME.tree in the served root, and that folder stays. A second call
// under the same name overwrites files with equal paths and packs the others again.
std::string publish_package(const fs::path& root, std::string_view name,
                            const std::vector<PackageFile>& files, const KeyPair& key,
                            std::string_view signed_version) {
  const fs::path tree = root / (std::string(name) + ".tree");
  for (const auto& file : files) {
    fs::create_directories((tree / file.path).parent_path());
    write_file(tree / file.path, file.content);
    if (file.executable) fs::permissions(tree / file.path, fs::perms::owner_exec, fs::perm_options::add);
  }
  const fs::path archive = root / std::string(name);
  if (!pack(tree, archive)) return {};
  return sign(key, archive,
              "timestamp:0 file:" + std::string(name) + " version:" + std::string(signed_version));
}

std::string base64(std::string_view bytes) {
  // The length from libsodium includes a terminating NUL. Three bytes need 4 characters, so the
  // buffer starts with 5 and is cut back to 4.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// The text is joined without JSON escaping, so the values must not contain quotes or backslashes.
// `extra` has to bring its own trailing comma, or be empty.
std::string manifest(const Offer& offer) {
  return R"({"version":")" + offer.version + R"(",)" + offer.extra + R"("platforms":{")" + offer.platform +
         R"(":{"url":")" + offer.url + R"(","signature":")" + offer.signature + R"("}}})";
}

// `keys_` and `root_` are separate folders, so the secret key is never inside the served one.
// `keys_` is declared before `key_` and therefore exists when the pair is generated into it.
ReleaseServer::ReleaseServer() : key_(generate_key_pair(keys_.path(), "release")) {}

std::string ReleaseServer::publish(const std::vector<PackageFile>& files, std::string_view signed_version,
                                   const KeyPair* signer) {
  return publish_package(root(), "package.tar.gz", files, signer != nullptr ? *signer : key_, signed_version);
}

void ReleaseServer::serve(std::string_view text) {
  write_file(root() / "latest.json", text);
}

}  // namespace orlume::platform::updater::testing
