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
  // When the clips of a folder are read: all while loading (what the checks use), or each
  // at its first use, read_next_pending() reading the others when there is time (start-up).
  // A clip read later is the same clip, made from the templates known when its manifest
  // was loaded; its faults are logged when it is read.
  enum class Reading { now, on_use };

  // Loads every *.json in the folder (sorted by name). False, with log lines, on any error
  // (with Reading::on_use: any error found before the clips are read).
  bool load_folder(const std::string& dir, Reading reading = Reading::now);
  // Loads one manifest text; `source` names it in log lines.
  bool load_text(std::string_view json_text, std::string_view source, const std::string& base_dir = "",
                 Reading reading = Reading::now);
  void clear();
  // A pack built in code instead of read (the fuzzers build thousands a second): a clip
  // defined as the reader would define it, made from `template_name` when not empty, and a
  // template as a manifest gives it. False, with nothing changed, when the name is taken.
  bool add_clip(std::string name, std::shared_ptr<const ClipDef> def, std::string template_name = {});
  bool add_template(std::string name, nlohmann::json entry);
  // Reads one clip left for its first use; false when none was left.
  bool read_next_pending();

  bool has(std::string_view name) const;
  std::shared_ptr<const ClipDef> def(std::string_view name) const;
  ClipPtr make_clip(std::string_view name);
  std::optional<SoundInfo> sound_info(std::string_view name) const;
  // The same without a copy, for every play of a sound; good until the pack changes.
  const SoundInfo* find_sound(std::string_view name) const;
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
  // A clip's manifest entry, kept until its first use.
  struct Pending {
    nlohmann::json entry;
    size_t source;   // index in sources_
    int generation;  // the templates it may use: those loaded up to its manifest
  };
  using PendingMap = std::map<std::string, Pending, std::less<>>;
  // A definition read from a template, kept for the same entry at the same depth.
  struct Expansion {
    std::shared_ptr<const ClipDef> def;
    int generation;  // the latest template it was made from
  };
  bool load_manifest(std::string_view text, std::string_view source, const std::string& base_dir, Reading reading);
  std::shared_ptr<const ClipDef> read_pending(PendingMap::iterator it) const;
  void read_all_pending();

  mutable std::map<std::string, std::shared_ptr<const ClipDef>, std::less<>> clips_;
  mutable PendingMap pending_;
  std::vector<std::string> sources_;
  std::map<std::string, SoundInfo, std::less<>> sounds_;
  mutable std::vector<std::string> errors_;
  std::map<std::string, nlohmann::json, std::less<>> templates_;
  std::map<std::string, int, std::less<>> template_generation_;  // when each template was loaded
  int generation_ = 0;
  std::map<std::string, std::string, std::less<>> template_of_;
  mutable std::map<std::string, Expansion, std::less<>> expansions_;  // by depth and entry
  std::function<void(std::string_view)> on_missing_;
};

// The pack every clip is made from.
Assets& assets();

}  // namespace plat
