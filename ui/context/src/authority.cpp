/*
 * Decides whether a window may run a command. At start-up, resolve turns capabilities and
 * manifests into two tables keyed by command, one for allowed and one for denied, and any name or
 * pattern that does not parse stops the whole build. At run time, check consults the denied table
 * first, then looks for an allowed entry that fits both the page's origin and the caller's label.
 * The compiled-in authority is resolved once and shared.
 */
#include "orlume/context/authority.hpp"
#include "orlume/core/url/host_rules.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "orlume/context/context.hpp"

namespace orlume::context {

bool is_local_page(std::string_view text) {
  auto page = url::Url::parse(text);
  return page && page->scheme() == product::kAssetScheme && url::host_for_rules(*page) == "localhost" &&
         !page->port() && !page->has_credentials();
}

// One matching label is enough, of the webview or of the window. An empty pattern list matches
// nothing, so a capability that names only webviews is never met through its window label.
bool AuthorityEntry::matches_caller(const platform::Caller& caller) const {
  auto label = [](std::string_view name) {
    return [name](const std::string& pattern) { return label_matches(pattern, name); };
  };
  return std::ranges::any_of(webviews, label(caller.webview)) ||
         std::ranges::any_of(windows, label(caller.window));
}

// Each refusal in check uses this one text, so the caller does not learn whether the command is
// denied, unknown or merely not granted to it.
std::string refusal_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

namespace {

// The entries one capability contributes to each command it names: one per origin rule.
struct CapabilityEntries {
  std::vector<AuthorityEntry> entries;
};

// Stops at the first pattern that is refused. The counter goes up once per pattern parsed, so it
// also counts repeated parsing of the same text.
Result<std::vector<std::string>, ContextError> parse_labels(const std::vector<std::string>& patterns,
                                                            std::size_t& parsed) {
  std::vector<std::string> out;
  for (const auto& text : patterns) {
    auto pattern = parse_label_pattern(text);
    if (!pattern) return fail(ContextError{pattern.error()});
    out.push_back(std::move(*pattern));
    ++parsed;
  }
  return out;
}

// One entry per origin rule; the patterns are parsed for every entry, as the table holds them.
Result<std::vector<AuthorityEntry>, ContextError> entries_of(const Capability& capability,
                                                             Authority::Parsed& parsed) {
  // A capability with local set and two remote patterns gives three entries, each with its own
  // copy of the labels. With neither, the list is empty and the capability grants nothing.
  std::vector<AuthorityEntry> entries;
  auto entry = [&](std::optional<UrlPattern> remote) -> Result<void, ContextError> {
    auto webviews = ORLUME_TRY(parse_labels(capability.webviews, parsed.label_patterns));
    auto windows = ORLUME_TRY(parse_labels(capability.windows, parsed.label_patterns));
    entries.push_back(AuthorityEntry{std::move(webviews), std::move(windows), std::move(remote)});
    return {};
  };
  // An entry without a remote pattern stands for the application's own pages; check relies on that
  // meaning.
  if (capability.local) ORLUME_TRY(entry(std::nullopt));
  for (const auto& text : capability.remote) {
    auto pattern = UrlPattern::parse(text);
    if (!pattern) return fail(ContextError{pattern.error()});
    ++parsed.url_patterns;
    ORLUME_TRY(entry(std::move(*pattern)));
  }
  return entries;
}

// The returned pointer refers into the given manifests, so it must not outlive them. resolve uses
// it only while it runs.
Result<const Permission*, ContextError> find_permission(const Manifests& manifests,
                                                        std::string_view identifier) {
  auto name = parse_permission_identifier(identifier);
  if (!name) return fail(ContextError{name.error()});
  auto manifest = manifests.find(name->manifest);
  if (manifest == manifests.end())
    return fail(ContextError{"permission `" + std::string(identifier) + "` names an unknown manifest"});
  auto permission = manifest->second.find(name->permission);
  if (permission == manifest->second.end())
    return fail(ContextError{"unknown permission `" + std::string(identifier) + "`"});
  return &permission->second;
}

}  // namespace

// The work is capabilities times permissions times commands times origin rules. The web-game
// capability has four remote patterns and one permission for one command, so it adds four allowed
// entries, or five in a demo build.
Result<Authority, ContextError> Authority::resolve(std::span<const Capability> capabilities,
                                                   const Manifests& manifests) {
  Authority authority;
  for (const Capability& capability : capabilities) {
    for (const std::string& identifier : capability.permissions) {
      const Permission* permission = ORLUME_TRY(find_permission(manifests, identifier));
      ++authority.parsed_.permissions;
      auto add = [&](const std::vector<std::string>& commands, Table& table) -> Result<void, ContextError> {
        for (const auto& command : commands) {
          auto entries = ORLUME_TRY(entries_of(capability, authority.parsed_));
          // Indexing creates the row even if no entries follow. For the denied table the row alone
          // is what counts, because check asks only whether the command is present.
          auto& list = table[command];
          // Entries are appended, so several capabilities can grant the same command to different
          // windows.
          std::ranges::move(entries, std::back_inserter(list));
        }
        return {};
      };
      ORLUME_TRY(add(permission->allow, authority.allowed_));
      ORLUME_TRY(add(permission->deny, authority.denied_));
    }
  }
  return authority;
}

// The order matters: a denied command is refused for every caller, whichever capability denied it
// and whatever the allowed table says.
Result<void, std::string> Authority::check(const platform::Caller& caller, std::string_view command) const {
  if (denied_.contains(command)) return fail(refusal_text(command));
  auto found = allowed_.find(command);
  if (found == allowed_.end()) return fail(refusal_text(command));
  const bool local = is_local_page(caller.url);
  // An address that does not parse matches no entry: the remote ones need a parsed page, and the
  // local test has failed as well.
  const auto page = url::Url::parse(caller.url);
  for (const AuthorityEntry& entry : found->second) {
    // The two kinds never mix: a remote entry is not met by a local page unless its pattern
    // matches, and a local entry is never met by a remote page.
    const bool origin = entry.remote ? page && entry.remote->matches(*page) : local;
    // Origin and label must hold in the same entry; one entry's origin cannot be combined with
    // another's label.
    if (origin && entry.matches_caller(caller)) return {};
  }
  return fail(refusal_text(command));
}

// Asks whether the label alone could be granted anything. Origins are not looked at, so a true
// answer does not mean that check will pass for a given page.
bool Authority::grants_label(std::string_view webview) const {
  const platform::Caller caller{std::string(webview), {}, {}, 0};
  for (const auto& [command, entries] : allowed_) {
    if (std::ranges::any_of(entries, [&](const AuthorityEntry& e) { return e.matches_caller(caller); }))
      return true;
  }
  return false;
}

// Counts entries, not commands: a command open to four remote patterns counts four times.
std::size_t Authority::allowed_entries() const {
  std::size_t count = 0;
  for (const auto& [key, entries] : allowed_) count += entries.size();
  return count;
}

// A failed resolution ends the process with a message, so callers never receive an empty pointer
// from here.
std::shared_ptr<const Authority> authority_or_exit(Result<Authority, ContextError> resolved) {
  if (!resolved) {
    std::cerr << "the generated context failed during creation: " << resolved.error().text << std::endl;
    std::exit(kContextFailureStatus);
  }
  return std::make_shared<const Authority>(std::move(*resolved));
}

std::shared_ptr<const Authority> compiled_authority() {
  // A local static is initialised once even if several threads arrive together; later calls only
  // copy the shared pointer.
  static const std::shared_ptr<const Authority> resolved = [] {
    const auto granted = capabilities();
    // The temporary manifests live until resolve returns, which is long enough, as the finished
    // table keeps no pointers to them.
    return authority_or_exit(Authority::resolve(granted, manifests()));
  }();
  return resolved;
}

}  // namespace orlume::context
