#pragma once
// Checks an asset pack: it parses, every clip reference resolves, names are unique, and
// every clip made from a template has the labels and children the template requires.
#include <string>
#include <vector>

namespace host {

std::vector<std::string> check_asset_pack(const std::string& dir);

}  // namespace host
