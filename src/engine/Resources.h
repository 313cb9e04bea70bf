#pragma once
// Assets by path. Text assets are files under the asset folder, found by
// their path with or without an extension (.txt, .tsv, .bytes); tests and
// tools may also register text under a path, which takes precedence.

#include <optional>
#include <string>

namespace engine {

struct TextAsset {
  std::string name;  // last path element, without extension
  std::string text;
};

namespace Resources {
// The asset folder: --assets of a host, else $PINLOOP_ASSETS, else the
// assets installed beside the executable, else the source tree's.
const std::string& AssetRoot();
void SetAssetRoot(std::string root);

std::optional<TextAsset> LoadText(const std::string& path);
void RegisterText(const std::string& path, std::string text);
void UnregisterText(const std::string& path);
}  // namespace Resources

}  // namespace engine
