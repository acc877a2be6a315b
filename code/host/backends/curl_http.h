#pragma once
// The HTTP form client on libcurl's multi interface. Transfers advance only in poll(), which
// the host calls once per tick; outcomes are delivered there (see platform/http.h).
#include <memory>

#include "platform/http.h"

namespace host {

class CurlHttp final : public plat::Http {
 public:
  struct Limits {
    long connect_timeout_s = 20;
    // A transfer slower than one byte a second for this long counts as no answer.
    long stall_timeout_s = 60;
  };
  CurlHttp();
  explicit CurlHttp(Limits limits);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  plat::RequestId post_form(std::string_view url, const plat::Form& fields, plat::Reply reply) override;
  void cancel(plat::RequestId id) override;
  void poll() override;
  size_t pending() const override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace host
