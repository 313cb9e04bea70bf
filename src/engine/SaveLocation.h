#pragma once
// Where the preference store lives: the XDG data directory unless the host
// was given a save directory (--save-dir).

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr std::string_view kSaveFileName = "pinloop.db";

// <overrideDir>/pinloop.db when an override is given (and not empty), else
// $XDG_DATA_HOME/pinloop/pinloop.db, else ~/.local/share/pinloop/pinloop.db.
std::filesystem::path SaveFilePath(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

// The same rule over given environment values (null for an unset variable).
// A relative XDG_DATA_HOME is ignored, as the XDG rules ask; without a usable
// home the file goes under the working directory.
std::filesystem::path SaveFilePathFrom(const std::optional<std::filesystem::path>& overrideDir, const char* xdgDataHome,
                                       const char* home);

}  // namespace engine
