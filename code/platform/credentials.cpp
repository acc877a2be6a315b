/*
 * Holds one secret in memory and hands out the installed store through a service slot; while fail_
 * is set, both writes refuse before anything changes.
 */
#include "platform/credentials.h"

#include "platform/log.h"
#include "platform/service_slot.h"

namespace plat {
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
  // Succeeds with nothing stored too, and leaves read() returning nullopt.
  secret_.reset();
  return true;
}

using Credentials_slot = ServiceSlot<Credentials, MemoryCredentials>;
Credentials& credentials() { return Credentials_slot::get(); }
void set_credentials(std::shared_ptr<Credentials> c) { Credentials_slot::set(std::move(c)); }

}  // namespace plat
