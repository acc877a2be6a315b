#include "host/window/services.h"

#include <memory>

#include "host/backends/curl_http.h"
#include "host/backends/sdl_sound.h"
#include "host/backends/secret_credentials.h"
#include "host/backends/sqlite_store.h"
#include "host/backends/xdg_browser.h"
#include "platform/assets.h"
#include "platform/browser.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "shell/store_notice.h"

namespace host {
namespace {

// Looking for a Secret Service can take seconds (or start a bus); only the online screens
// need it, so the choice is made on first use.
class LazyCredentials final : public plat::Credentials {
 public:
  bool set(std::string_view secret) override { return real().set(secret); }
  std::optional<std::string> read() override { return real().read(); }
  bool remove() override { return real().remove(); }
  std::string_view kind() const override { return real_ ? real_->kind() : "not chosen yet"; }

 private:
  plat::Credentials& real() {
    if (!real_) real_ = make_credentials();
    return *real_;
  }
  std::shared_ptr<plat::Credentials> real_;
};

}  // namespace

void install_store(const std::filesystem::path& path) {
  auto store = std::make_shared<SqliteStore>(path);
  // The player's year of saves was in that file: they must hear that it was set aside.
  if (store->moved_aside()) store_notice::tell(store_notice::store_Set_Aside(store->moved_aside()->filename().string()));
  plat::set_store(std::move(store));
}

void install_real_services() {
  plat::set_sound(std::make_shared<SdlSound>([](std::string_view name) { return plat::assets().sound_info(name); }));
  install_store(default_store_path());
  plat::set_credentials(std::make_shared<LazyCredentials>());
  plat::set_http(std::make_shared<CurlHttp>());
  plat::set_browser(std::make_shared<XdgBrowser>());
}

void release_real_services() {
  // What was set but not yet flushed is kept, as the player expects of a closed game.
  if (!plat::store().flush()) plat::log("host: the store could not be flushed on leaving");
  plat::sound().stop_all();
  plat::set_sound(std::make_shared<plat::RecordingSound>());
}

}  // namespace host
