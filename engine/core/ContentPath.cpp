/*
 * Checks a path in two stages: first its text alone, then where it really leads once links are
 * followed. ResolveContentPath runs the text check first and reports the first failure in why,
 * which is empty on success.
 */
#include "engine/core/ContentPath.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace engine {

std::string CheckContentRelativePath(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL byte";
  if (path.front() == '/') return "an absolute path; data files name files under content/";
  if (path.find('\\') != std::string_view::npos) return "a backslash; paths under content/ use '/'";
  std::size_t start = 0;
  // Compares whole components, so "a/../b" is refused and "a..b" passes. After the last component
  // end is path.size(), and start moves past it to end the loop.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return "\"..\" would leave content/";
    start = end + 1;
  }
  return {};
}

std::optional<std::string> ResolveContentPath(const std::string& contentDir, std::string_view path, std::string& why) {
  why = CheckContentRelativePath(path);
  if (!why.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  const fs::path joined = fs::path(contentDir) / fs::path(path);
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::path(contentDir), ec);
  if (ec) {
    why = "the content folder " + contentDir + " cannot be resolved: " + ec.message();
    return std::nullopt;
  }
  // weakly_canonical resolves the part that exists and keeps the rest, so a missing file passes
  // here and is left for the caller to find.
  const fs::path real = fs::weakly_canonical(joined, ec);
  if (ec) {
    why = "cannot be resolved: " + ec.message();
    return std::nullopt;
  }
  // Component by component: "content-old/x" is not inside "content".
  auto r = root.begin();
  auto p = real.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) break;  // a trailing separator
    if (p == real.end() || *p != *r) {
      why = "a link leads outside content/";
      return std::nullopt;
    }
  }
  return joined.string();
}

}  // namespace engine
