#pragma once
// Sound on SDL2_mixer. Sounds are decoded whole into memory and shared by name. A sound
// whose file is absent from the pack (or cannot be decoded, or when no audio device opens)
// plays silently: it still gives channels that report a position on plat::clock() and the
// length of its manifest entry.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/sound.h"

namespace host {

class SdlSound final : public plat::SoundSystem {
 public:
  using Lookup = std::function<std::optional<plat::SoundInfo>(std::string_view)>;
  explicit SdlSound(Lookup lookup, int mixing_channels = 32);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  std::shared_ptr<plat::Sound> create(std::string_view name) override;
  void stop_all() override;

  // False when no audio device could be opened (every sound is then silent).
  bool device_open() const;

  struct Device;

 private:
  std::shared_ptr<Device> device_;
  Lookup lookup_;
};

}  // namespace host
