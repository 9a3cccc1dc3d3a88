// The web contexts behind every web view: the application's own, one apart for third-party pages,
// and a fresh one for each view that keeps its data to itself. Every context runs its web
// processes in WebKit's sandbox where the machine allows it; its folders are private to the player.

#include <glib/gstdio.h>

#include <string>

#include "impl.hpp"
#include "sandbox/web_sandbox.hpp"

namespace orlume::platform::gtk {
namespace {

constexpr std::string_view kThirdPartyFolder = "third-party";

// Made before WebKit sees the folder, so WebKit never makes it with its own (world-readable) mode;
// an existing folder is narrowed too.
void make_private_folder(const std::string& path) {
  (void)g_mkdir_with_parents(path.c_str(), 0700);
  (void)g_chmod(path.c_str(), 0700);
}

GObjectPtr<WebKitWebContext> persistent_context(const std::string& folder) {
  const std::string cache = folder + "/cache";
  make_private_folder(folder);
  make_private_folder(cache);
  auto data = GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
      "base-data-directory", folder.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  return GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(data.get()));
}

void refuse_downloads(WebKitWebContext* context) {
  // Pages never download: a link with a download attribute ends here too.
  g_signal_connect(context, "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     webkit_download_cancel(download);
                   }),
                   nullptr);
}

void trust_certificates(WebKitWebContext* context, const std::vector<Options::TrustedCertificate>& trusted) {
  for (const auto& each : trusted) {
    GError* unreadable = nullptr;
    auto certificate =
        GObjectPtr<GTlsCertificate>::adopt(g_tls_certificate_new_from_pem(each.pem.c_str(), -1, &unreadable));
    if (unreadable != nullptr) {
      g_error_free(unreadable);
      continue;
    }
    webkit_web_context_allow_tls_certificate_for_host(context, certificate.get(), each.host.c_str());
  }
}

void use_proxy(WebKitWebContext* context, const std::string& address) {
  WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(address.c_str(), nullptr);
  webkit_website_data_manager_set_network_proxy_settings(webkit_web_context_get_website_data_manager(context),
                                                         WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
  webkit_network_proxy_settings_free(proxy);
}

}  // namespace

void Backend::Impl::make_contexts() {
  sandboxed = sandbox::available();
  context = options.storage_dir ? persistent_context(*options.storage_dir)
                                : GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
  configure(context.get());
  register_asset_scheme(*this);
}

void Backend::Impl::configure(WebKitWebContext* each) const {
  // Before the context's first view: WebKit reads it when it starts the first web process.
  if (sandboxed) sandbox::enable(each);
  refuse_downloads(each);
  trust_certificates(each, options.trusted_certificates);
}

GObjectPtr<WebKitWebContext> Backend::Impl::context_for(Isolation isolation) {
  switch (isolation) {
    case Isolation::application:
      return GObjectPtr<WebKitWebContext>::ref(context.get());
    case Isolation::third_party:
      if (!sandboxed) return {};
      if (!third_party_context) {
        third_party_context =
            options.storage_dir
                ? persistent_context(*options.storage_dir + "/" + std::string(kThirdPartyFolder))
                : GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
        configure(third_party_context.get());
      }
      return GObjectPtr<WebKitWebContext>::ref(third_party_context.get());
    case Isolation::per_view: {
      auto own = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
      configure(own.get());
      if (options.private_proxy) use_proxy(own.get(), *options.private_proxy);
      return own;
    }
  }
  return {};
}

}  // namespace orlume::platform::gtk
