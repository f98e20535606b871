#pragma once
// Concatenates printable values into one string: StrCat("Auth status: ", name).

#include <sstream>
#include <string>

namespace engine {

template <typename... Args>
std::string StrCat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
