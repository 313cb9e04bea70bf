#pragma once
// Shows a term of the localization component in the Text on the same object,
// and writes it again whenever the translations change while it is enabled;
// one that was disabled through a change catches up when enabled again.
// Nothing happens per frame: it is told of changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Localization.h"

namespace engine::ui {

class Text;

class LocalizedText : public ComponentOf<LocalizedText> {
 public:
  LocalizedText() = default;
  // A copy listens on its own once enabled, and writes its text afresh then.
  LocalizedText(const LocalizedText& other);
  ~LocalizedText() override;

  // Shows `key` translated, with "{0}" to "{3}" filled from `arguments`
  // after the translation (further arguments are not used). Written at once, also while inactive.
  void SetTerm(std::string key, std::vector<std::string> arguments = {});
  const std::string& term() const { return mTerm; }
  const std::vector<std::string>& arguments() const { return mArguments; }

  // Runs after every write, e.g. to fit the font size to the new text.
  std::function<void(Text&)> onWritten;

  // Writes the translation now.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();

  std::string mTerm;
  std::vector<std::string> mArguments;
  std::optional<std::uint64_t> mWrittenVersion;
  Localization::ListenerId mListener = 0;
};

}  // namespace engine::ui
