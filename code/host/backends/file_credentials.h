#pragma once
// The credential store of last resort: one file only its owner can read (mode 0600, created
// with that mode), replaced atomically on every write.
#include <filesystem>

#include "platform/credentials.h"

namespace host {

class FileCredentials final : public plat::Credentials {
 public:
  // `file` defaults to "credential" in the data folder.
  FileCredentials();
  explicit FileCredentials(std::filesystem::path file);

  bool set(std::string_view secret) override;
  std::optional<std::string> read() override;
  bool remove() override;
  std::string_view kind() const override { return "file"; }

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace host
