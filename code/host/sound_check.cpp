/*
 * Compares the pack's declared sounds with what SDL2_mixer decodes from their files, and with the
 * sound names that regular expressions find in the source text. Both checks return their findings
 * as lines of text, so an empty vector means there was nothing to report. Decoding needs an open
 * mixer, because lengths are worked out from the format it converts files to. The source scan
 * needs none and does not parse C++, so a matching name inside a comment counts too.
 */
#include "host/sound_check.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/assets.h"
#include "shell/audio_control.h"

namespace fs = std::filesystem;

namespace host {
namespace {

// A mixer opened for the check alone, on the dummy driver so that no device is needed.
class CheckMixer {
 public:
  // Mix_QuerySpec returns how many times audio has been opened. When that is not zero the open
  // mixer is used as it is and owned_ stays false, so the destructor leaves it running for whoever
  // opened it.
  CheckMixer() {
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &chans) != 0) {
      ready_ = true;
      return;
    }
    // Over SDL_AUDIODRIVER too: the check needs no device, only the decoder.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = SDL_GetError();
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      return;
    }
    // The driver was chosen by the init above. Left set, the hint would push later audio starts in
    // this process onto the dummy driver as well.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // Copied before the teardown, whose calls could replace SDL's current error text.
      error_ = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    ready_ = owned_ = true;
  }
  ~CheckMixer() {
    if (!owned_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // A copy would close the mixer a second time.
  CheckMixer(const CheckMixer&) = delete;
  CheckMixer& operator=(const CheckMixer&) = delete;
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

 private:
  bool ready_ = false, owned_ = false;
  std::string error_;
};

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The mixer rounds the length down to whole milliseconds of its own rate; a file made for a
// length lands within this of it.
constexpr int kLengthSlackMs = 3;

}  // namespace

std::vector<std::string> check_sound_files(const plat::Assets& pack) {
  std::vector<std::string> out;
  CheckMixer mixer;
  if (!mixer.ready()) {
    out.push_back("sounds: no mixer to decode them (" + mixer.error() + ")");
    return out;
  }
  int freq = 0, chans = 0;
  Uint16 format = 0;
  // Asked again rather than assuming 44100 Hz stereo: a mixer that was already open may run at
  // another rate or format.
  Mix_QuerySpec(&freq, &format, &chans);
  const Uint32 frame_bytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * chans);
  for (const auto& name : pack.sound_names()) {
    auto info = pack.sound_info(name);
    if (!info || info->file.empty()) {
      out.push_back("sound '" + name + "': declared without a file (none named, or none there)");
      continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(info->file.c_str());
    if (!chunk) {
      out.push_back("sound '" + name + "': SDL2_mixer cannot load " + info->file + " (" + Mix_GetError() + ")");
      continue;
    }
    // The chunk is already in the mixer's format, so its bytes give the length. At 44100 Hz in
    // 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes: 1000000 bytes are 250000 frames, and 250000 *
    // 1000 / 44100 gives 5668 ms.
    const long long ms = static_cast<long long>(chunk->alen / frame_bytes) * 1000 / freq;
    Mix_FreeChunk(chunk);
    if (std::llabs(ms - info->length_ms) > kLengthSlackMs)
      out.push_back("sound '" + name + "': the manifest says " + std::to_string(info->length_ms) + " ms, the file holds " +
                    std::to_string(ms) + " ms");
  }
  return out;
}

// The set merges names found several times. A path that is not a directory gives an empty set,
// without the build's cries.
std::set<std::string> code_sound_names(const fs::path& code_dir) {
  static const std::regex call(
      R"re((?:play_Effect|play_Music|sound\(\)\.create)\(\s*"([^"]+)")re");
  // Scenes take their song as the literal after the clip's.
  static const std::regex scene(R"re(scene_Plain_(?:Victory|Intro)\([^;"]*"[^"]*"\s*,\s*"([^"]+)")re");
  // The quotes tie the match to the whole literal: "doorSound" counts, while "doorSound.ogg" and a
  // bare "Sound" do not.
  static const std::regex shaped(R"re("([A-Za-z][A-Za-z0-9_]*(?:Sound|Music|_song|_music))")re");
  static const std::regex cry(R"re(play_Cry\(\s*"?0*(\d+)"?\s*\))re");
  std::set<std::string> names;
  std::error_code ec;
  if (!fs::is_directory(code_dir, ec)) return names;
  for (const auto& e : fs::recursive_directory_iterator(code_dir, ec)) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    const std::string text = read_text(e.path());
    for (const auto* re : {&call, &scene, &shaped})
      for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it) names.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), cry), end; it != end; ++it) {
      char buf[16];
      // Leading zeros are dropped and then padded back to three digits, so 25 and "025" both
      // become cry_025. The remainder keeps the number to three digits: 1025 gives cry_025 too.
      std::snprintf(buf, sizeof buf, "cry_%03d", std::atoi((*it)[1].str().c_str()) % 1000);
      names.insert(buf);
    }
  }
  // These are required even when no scanned call names them with a literal number.
  for (int n : audio_control::CRY_SPECIES) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "cry_%03d", n);
    names.insert(buf);
  }
  return names;
}

std::vector<std::string> check_code_sounds(const plat::Assets& pack, const fs::path& code_dir) {
  std::vector<std::string> out;
  for (const auto& name : code_sound_names(code_dir))
    if (!pack.has_sound(name)) out.push_back("sound '" + name + "': the code creates it and the pack does not declare it");
  return out;
}

}  // namespace host
