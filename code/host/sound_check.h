#pragma once
// The pack's sounds against their files and against the code: every declared sound has a
// file that SDL2_mixer decodes, as long as its manifest says, and every sound name the code
// creates is declared.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace plat {
class Assets;
}

namespace host {

// One line per declared sound without a file (the pack drops a named file that is not
// there), with a file the mixer cannot decode, or with
// a decoded length more than a few milliseconds from its length_ms. Opens the mixer on SDL's
// dummy driver when no audio is open.
std::vector<std::string> check_sound_files(const plat::Assets& pack);

// The sound names the code under `code_dir` creates: string literals passed to the sound
// calls (plays, creates and the scenes' songs), literals shaped like sound names
// ("...Sound", "...Music", "..._song", "..._music"), numeric cries, and the cries the build
// carries.
std::set<std::string> code_sound_names(const std::filesystem::path& code_dir);

// One line per name of code_sound_names that the pack does not declare.
std::vector<std::string> check_code_sounds(const plat::Assets& pack, const std::filesystem::path& code_dir);

}  // namespace host
