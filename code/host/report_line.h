#pragma once
// One line of a pack check's report, built in one piece: a pack full of faults gives
// thousands of them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

inline std::string report_line(std::initializer_list<std::string_view> parts) {
  size_t n = 0;
  for (auto p : parts) n += p.size();
  std::string out;
  out.reserve(n);
  for (auto p : parts) out.append(p);
  return out;
}

}  // namespace host
