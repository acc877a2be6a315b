#pragma once
// The asset pack: clip and sound manifests (JSON) read from a folder. Clips are made by
// name; an unknown name gives an empty one-frame clip and one log line (a test failure in
// strict mode). The manifest format is described in assets/README.md.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clip.h"

namespace plat {

struct SoundInfo {
  std::string file;   // absolute path; empty when the pack has no file for it
  int length_ms = 0;
};

class Assets {
 public:
  // Loads every *.json in the folder (sorted by name). False, with log lines, on any error.
  bool load_folder(const std::string& dir);
  // Loads one manifest text; `source` names it in log lines.
  bool load_text(std::string_view json_text, std::string_view source, const std::string& base_dir = "");
  void clear();

  bool has(std::string_view name) const;
  std::shared_ptr<const ClipDef> def(std::string_view name) const;
  ClipPtr make_clip(std::string_view name);
  std::optional<SoundInfo> sound_info(std::string_view name) const;
  bool has_sound(std::string_view name) const { return sounds_.count(std::string(name)) > 0; }
  std::vector<std::string> clip_names() const;
  std::vector<std::string> sound_names() const;
  const std::vector<std::string>& errors() const { return errors_; }
  // The template a clip was made from ("" for none); templates as given in the manifests.
  std::string template_of(std::string_view clip) const;
  const std::map<std::string, nlohmann::json, std::less<>>& templates() const { return templates_; }

  // Strict mode: an unknown clip name also calls the handler (tests make it a failure).
  void set_strict(std::function<void(std::string_view)> on_missing) { on_missing_ = std::move(on_missing); }
  void clear_strict() { on_missing_ = nullptr; }

 private:
  friend struct ManifestReader;
  std::map<std::string, std::shared_ptr<const ClipDef>, std::less<>> clips_;
  std::map<std::string, SoundInfo, std::less<>> sounds_;
  std::vector<std::string> errors_;
  std::map<std::string, nlohmann::json, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> template_of_;
  // Definitions read from templates, by depth and entry; valid while the templates stand.
  std::map<std::string, std::shared_ptr<const ClipDef>, std::less<>> expansions_;
  std::function<void(std::string_view)> on_missing_;
};

// The pack every clip is made from.
Assets& assets();

}  // namespace plat
