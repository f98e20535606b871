#pragma once
// Files the game writes into folders of its own under the data folder (record pictures), written
// so that nothing outside that folder is ever touched and nobody ever reads a torn file:
//
// - the folder is used only when it is a real folder: a file or a symbolic link in its place is
//   refused, never followed or replaced;
// - a file is written to a temporary file that is created new in the same folder (exclusively, so
//   a file or a link already standing under that name is never opened), flushed to disk, and then
//   renamed over the target, which replaces an old file (or a link standing there) at once;
// - every step is done relative to the folder as it was opened, so swapping the folder for a link
//   halfway changes nothing; a failed step removes the temporary file and stops there.
//
// Failures answer false with the step and the system's reason; nothing throws.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The folder, made when it is missing (its parent must exist). False with the reason when a file
// or a symbolic link stands in its place, or when it cannot be made.
bool EnsureOwnFolder(const std::filesystem::path& folder, std::string& error);

// Writes `bytes` as folder/name, replacing a file of that name. `name` is a plain file name (no
// folder separator, not "." or ".."). False with the failed step and its reason.
bool ReplaceFileInFolder(const std::filesystem::path& folder, std::string_view name,
                         std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
