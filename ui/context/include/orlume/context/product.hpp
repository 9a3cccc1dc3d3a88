#pragma once
// The product's own values that the context is built from: identity, hosts named by the content
// security policy and by the web-game permission set.

#include <array>
#include <string_view>

namespace orlume::context::product {

inline constexpr std::string_view kName = "Orlume Games";
inline constexpr std::string_view kVersion = "1.0.14";
inline constexpr std::string_view kPackageName = "orlume-desktop-ui";
inline constexpr std::string_view kBundleIdentifier = "games.orlume.desktop";
inline constexpr std::string_view kStagingBundleIdentifier = "games.orlume.desktop.staging";

// Where published web games load from; their windows are served from sub-domains of it and of
// its "staging" sub-domain.
inline constexpr std::string_view kWebGameDomain = "play.orlume.games";

// The https origins of the creators' media buckets (production, staging): trailers play from them.
inline constexpr std::array<std::string_view, 2> kCreatorMediaOrigins = {
    "https://media.orlume.games", "https://media-staging.orlume.games"};

// The application's own asset origin: the URI scheme the backend serves the embedded table on.
inline constexpr std::string_view kAssetScheme = "orlume";
inline constexpr std::string_view kAssetOrigin = "orlume://localhost";
inline constexpr std::string_view kMainPageUrl = "orlume://localhost/index.html";
// The product icon in the embedded asset table: every window shows it.
inline constexpr std::string_view kIconAsset = "/orlume-games.svg";

}  // namespace orlume::context::product
