// Every clip and sound the code names literally must be in the pack, so that no screen
// waits on art that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/assets.h"

namespace fs = std::filesystem;

namespace {

// Scans the source tree for clip and sound names written as string literals and checks each
// against the loaded asset pack. Files are read whole, so a call split from its neighbours by line
// breaks needs no special care, and the names are gathered in sets so that each is checked once.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AssetContract, EveryLiterallyNamedClipAndSoundIsInThePack) {
  plat::assets().clear();
  ASSERT_TRUE(plat::assets().load_folder(ZV_SOURCE_ASSETS)) << "the pack does not load";
  const fs::path code = fs::path(ZV_SOURCE_ASSETS) / ".." / "code";
  // Only a literal directly after the opening bracket is matched, so names built at run time are
  // not covered. The clip pattern also wants the closing bracket right after the name, while the
  // sound pattern allows further arguments.
  const std::regex clip(R"re(make_clip\("([^"]+)"\))re");
  const std::regex sound(R"re((?:play_Effect|play_Music|sound\(\)\.create)\("([^"]+)")re");
  std::set<std::string> clips, sounds;
  for (const auto& e : fs::recursive_directory_iterator(code)) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::string text = read_file(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), clip), end; it != end; ++it) clips.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), sound), end; it != end; ++it) sounds.insert((*it)[1]);
  }
  EXPECT_FALSE(clips.empty()) << "the scan found no clip names: has the code moved?";
  for (const auto& c : clips) EXPECT_TRUE(plat::assets().has(c)) << "clip '" << c << "' is not in the pack";
  for (const auto& s : sounds) EXPECT_TRUE(plat::assets().has_sound(s)) << "sound '" << s << "' is not in the pack";
}

}  // namespace
