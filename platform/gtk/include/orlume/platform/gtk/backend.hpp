#pragma once
// The GTK 3 + WebKitGTK 4.1 backend: real windows on X11, web views with the page bridge, the
// application's own URI scheme serving its assets, and the Linux plugins.
//
//   auto backend = gtk::Backend::create({.application_id = "games.orlume.desktop", ...});
//   if (!backend) ...;                      // no display, for example
//   auto app = std::move(builder).build(std::move(*backend));
//   return app->run();
//
// The thread that calls create() becomes the main thread; GTK runs there.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlume/platform/assets.hpp"
#include "orlume/platform/backend.hpp"

namespace orlume::platform::gtk {

struct Options {
  // Reverse-DNS identifier: names the single-instance folder, the autostart entry and the
  // notification sender.
  std::string application_id{};
  std::string application_name{};
  // The application's own URI scheme; its pages are "<scheme>://localhost/<path>".
  std::string scheme = "app";
  // Answers every request on the scheme; none: every request fails.
  std::shared_ptr<const AssetProvider> assets{};
  // Where web storage and cookies persist; none: nothing outlives the process.
  std::optional<std::string> storage_dir{};
  // The program that autostart starts, and its arguments.
  std::string autostart_program{};
  std::vector<std::string> autostart_args{"--background"};
  // Certificates the web views accept for one host each, beside the system's trust (a demo
  // build's loopback stand-ins); every other host's TLS checks stay as they are.
  struct TrustedCertificate {
    std::string host;
    std::string pem;
  };
  std::vector<TrustedCertificate> trusted_certificates{};
  // The HTTP proxy of web views with a store of their own (Isolation::per_view) (a demo build's stand-in of
  // the payment provider); none: they connect directly.
  std::optional<std::string> private_proxy{};
  // The icon of every window (an image file's bytes, PNG or SVG); empty: the window system's.
  std::string window_icon{};
};

class Backend final : public platform::Backend {
 public:
  // Initialises GTK on this thread; fails when no display can be opened.
  static PlatformResult<std::unique_ptr<Backend>> create(Options options);
  ~Backend() override;

  // Whether web processes run in WebKit's sandbox. Where they cannot, the application's own views
  // still open and third-party views are refused; the reason, for the player and the logs.
  [[nodiscard]] bool web_content_sandboxed() const;
  [[nodiscard]] static std::string sandbox_unavailable_reason();
  // Whether the window system is X11: there the sandbox lets web processes reach the X server, and
  // through it the whole screen, the pointer and the keyboard.
  [[nodiscard]] bool window_system_is_x11() const;

  void attach_impl(Host host) override;
  Services services_impl() override;
  bool post_impl(std::move_only_function<void()> task) override;
  [[nodiscard]] bool on_main_thread_impl() const override;
  PlatformResult<void> deliver_impl(std::string_view webview, PageMessage message) override;
  int run_impl() override;
  void exit_impl(int code) override;
  PlatformResult<void> create_window_impl(const WindowSpec& spec) override;
  PlatformResult<void> create_webview_impl(const WebViewSpec& spec) override;
  PlatformResult<void> destroy_window_impl(std::string_view window) override;
  PlatformResult<void> destroy_webview_impl(std::string_view webview) override;
  PlatformResult<void> change_window_impl(std::string_view window, const WindowChange& change) override;
  PlatformResult<WindowState> window_state_impl(std::string_view window) override;
  PlatformResult<ContentSize> content_size_impl(std::string_view window) override;
  PlatformResult<void> place_webview_impl(std::string_view webview, Rect frame) override;
  PlatformResult<void> hide_webview_impl(std::string_view webview) override;
  PlatformResult<void> start_dragging_impl(std::string_view window) override;
  PlatformResult<void> navigate_impl(std::string_view webview, std::string_view url) override;

  struct Impl;

 private:
  explicit Backend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orlume::platform::gtk
