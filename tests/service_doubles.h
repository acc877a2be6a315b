#pragma once
// A headless host whose platform services are the in-memory doubles: recorded sound, a
// memory store and credential store, scripted web answers.
#include <memory>
#include <vector>

#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "test_support.h"

namespace testing_support {

class ServiceDoublesTest : public HostTest {
 protected:
  // Puts the doubles in place of the services; fixtures call it where their set-up needs it.
  void install_Doubles() {
    plat::set_sound(sound_);
    plat::set_store(store_);
    plat::set_credentials(credentials_);
    plat::set_http(http_);
  }
  std::vector<plat::SoundCall> plays() const { return sound_->calls_of(plat::SoundCall::Kind::play); }

  std::shared_ptr<plat::RecordingSound> sound_ = std::make_shared<plat::RecordingSound>();
  std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
  std::shared_ptr<plat::MemoryCredentials> credentials_ = std::make_shared<plat::MemoryCredentials>();
  std::shared_ptr<plat::ScriptedHttp> http_ = std::make_shared<plat::ScriptedHttp>();
};

}  // namespace testing_support
