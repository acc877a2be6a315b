#pragma once
// The protected credential store: one secret text kept under the application's own entry
// (the online password), away from the local store and from every log line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Credentials {
 public:
  virtual ~Credentials() = default;
  // False (and a log line without the secret) when it could not be kept.
  virtual bool set(std::string_view secret) = 0;
  // Nothing when no secret is kept or it cannot be read.
  virtual std::optional<std::string> read() = 0;
  // True when no secret is kept afterwards (also when there was none).
  virtual bool remove() = 0;
  // Which back end this is, for log lines.
  virtual std::string_view kind() const = 0;
};

// Keeps the secret in memory only; the default and the test back end.
class MemoryCredentials final : public Credentials {
 public:
  bool set(std::string_view secret) override;
  std::optional<std::string> read() override { return secret_; }
  bool remove() override;
  std::string_view kind() const override { return "memory"; }

  // Makes set and remove fail (a locked keyring), for tests of the callers.
  void fail_writes(bool fail) { fail_ = fail; }

 private:
  std::optional<std::string> secret_;
  bool fail_ = false;
};

// The installed credential store (a MemoryCredentials until a host installs another).
Credentials& credentials();
void set_credentials(std::shared_ptr<Credentials> c);

}  // namespace plat
