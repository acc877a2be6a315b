#include "platform/credentials.h"

#include "platform/log.h"

namespace plat {
namespace {

std::shared_ptr<Credentials>& installed() {
  static std::shared_ptr<Credentials> c = std::make_shared<MemoryCredentials>();
  return c;
}

}  // namespace

bool MemoryCredentials::set(std::string_view secret) {
  if (fail_) {
    log("credentials: memory store refused the write");
    return false;
  }
  secret_ = std::string(secret);
  return true;
}

bool MemoryCredentials::remove() {
  if (fail_) {
    log("credentials: memory store refused the removal");
    return false;
  }
  secret_.reset();
  return true;
}

Credentials& credentials() { return *installed(); }
void set_credentials(std::shared_ptr<Credentials> c) {
  if (c) installed() = std::move(c);
}

}  // namespace plat
