/*
 * Builds the save file's path without creating anything on disk: SaveFilePath gathers the
 * environment values, and SaveFilePathFrom picks the first usable base from them.
 */
#include "engine/SaveLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kAppFolder = "pinloop";
}  // namespace

std::filesystem::path SaveFilePathFrom(const std::optional<std::filesystem::path>& overrideDir, const char* xdgDataHome,
                                       const char* home) {
  // No app folder is added here: an override of /tmp/s gives /tmp/s/pinloop.db.
  if (overrideDir && !overrideDir->empty()) return *overrideDir / kSaveFileName;
  if (xdgDataHome && *xdgDataHome) {
    const std::filesystem::path base(xdgDataHome);
    if (base.is_absolute()) return base / kAppFolder / kSaveFileName;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder / kSaveFileName;
  return std::filesystem::path(kAppFolder) / kSaveFileName;
}

std::filesystem::path SaveFilePath(const std::optional<std::filesystem::path>& overrideDir) {
  const char* home = std::getenv("HOME");
  // If the lookup fails too, home stays null or empty and SaveFilePathFrom falls back to a
  // relative path.
  if (!home || !*home) {
    // No HOME (a service, a bare container): the account's home directory.
    if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
  }
  // home may point into getpwuid's static storage, which later calls can overwrite, so it is used
  // at once and not kept.
  return SaveFilePathFrom(overrideDir, std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
