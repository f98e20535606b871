#pragma once
// Paths that data files name (a sprite's texture, a level's view data, a listed level) are
// relative to the content folder and stay inside it: an absolute path, a path that climbs out with
// "..", or one that reaches outside through a symbolic link is refused, so a level file cannot make
// the game read /dev/zero, a fifo or a file of the player's.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Empty when `path` may be named by a data file, else why not.
std::string CheckContentRelativePath(std::string_view path);

// The file path of `path` under `contentDir`, or none with the reason in `why`: the path fails the
// check above, or its real location (links followed) is outside the content folder.
std::optional<std::string> ResolveContentPath(const std::string& contentDir, std::string_view path, std::string& why);

}  // namespace engine
