/*
 * Turns an asset path into text, trying registered entries first and then files under a root
 * folder. The root is found on first use and kept until it is set again or a reset clears it along
 * with the registered texts. File contents are not cached, so each load reads the disk.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/StaticReset.h"

#ifndef PINLOOP_SOURCE_ASSETS
#define PINLOOP_SOURCE_ASSETS "assets"
#endif

namespace engine::Resources {
namespace fs = std::filesystem;
namespace {

struct State {
  std::string root;
  std::map<std::string, std::string> registered;
};

std::string DefaultRoot() {
  if (const char* env = std::getenv("PINLOOP_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/bin/game this tries /opt/bin/assets, then /opt/share/pinloop/assets once the ".."
    // is folded away.
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/pinloop/assets"}) {
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
  }
  return PINLOOP_SOURCE_ASSETS;
}

State& S() {
  static State state;
  // A new process finds its root again (a test may have pointed it elsewhere).
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { state = State{}; });
  (void)registered;
  return state;
}

bool IsSafeRelative(const std::string& path) {
  // Asset paths come from code and tables; they never leave the asset folder.
  const fs::path p(path);
  if (p.is_absolute()) return false;
  // Whole elements are compared: "a..b" passes, while "a/../b" is refused although it stays
  // inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

const std::string& AssetRoot() {
  State& s = S();
  // Empty means not yet found, so setting an empty root brings the search back.
  if (s.root.empty()) s.root = DefaultRoot();
  return s.root;
}

void SetAssetRoot(std::string root) { S().root = std::move(root); }

std::optional<TextAsset> LoadText(const std::string& path) {
  const std::string name = fs::path(path).stem().string();
  // Keys match exactly, without trying extensions, and before the path check.
  if (const auto it = S().registered.find(path); it != S().registered.end()) return TextAsset{name, it->second};
  if (path.empty() || !IsSafeRelative(path)) return std::nullopt;
  const fs::path base = fs::path(AssetRoot()) / path;
  for (const char* ext : {"", ".txt", ".tsv", ".bytes"}) {
    fs::path candidate = base;
    // Appends to the last element, where / would add a new one: "levels/one" becomes
    // "levels/one.txt".
    candidate += ext;
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return TextAsset{name, text.str()};
  }
  return std::nullopt;
}

void RegisterText(const std::string& path, std::string text) { S().registered[path] = std::move(text); }
void UnregisterText(const std::string& path) { S().registered.erase(path); }

}  // namespace engine::Resources
