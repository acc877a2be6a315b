#pragma once
// The credential store on the desktop Secret Service (libsecret), and the factory that picks
// it when a service answers, else the owner-only file.
#include <memory>
#include <string>

#include "platform/credentials.h"

namespace host {

class SecretCredentials final : public plat::Credentials {
 public:
  // Nothing (and `why` set) when no Secret Service answers within `timeout_ms`.
  static std::shared_ptr<SecretCredentials> connect(int timeout_ms, std::string* why = nullptr);
  ~SecretCredentials() override;
  SecretCredentials(const SecretCredentials&) = delete;
  SecretCredentials& operator=(const SecretCredentials&) = delete;

  bool set(std::string_view secret) override;
  std::optional<std::string> read() override;
  bool remove() override;
  std::string_view kind() const override { return "secret-service"; }

  struct Loop;

 private:
  SecretCredentials(int timeout_ms, std::unique_ptr<Loop> loop);
  int timeout_ms_;
  std::unique_ptr<Loop> loop_;
};

// The Secret Service when one is reachable, else FileCredentials in the data folder; logs
// which one is in use.
std::shared_ptr<plat::Credentials> make_credentials(int timeout_ms = 2000);

}  // namespace host
