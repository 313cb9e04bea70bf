/*
 * Writes a translated, filled-in term into the Text beside it. Refresh does the writing and
 * records the translation version; OnEnable listens for changes and compares versions to catch up
 * on missed ones.
 */
#include "engine/ui/LocalizedText.h"


#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The placeholders filled as engine::Format fills them.
std::string Filled(const std::string& format, const std::vector<std::string>& a) {
  switch (a.size()) {
    // Without arguments the translation is not formatted, so placeholders stay as written.
    case 0: return format;
    case 1: return FormatList(format, {a[0]});
    case 2: return FormatList(format, {a[0], a[1]});
    case 3: return FormatList(format, {a[0], a[1], a[2]});
    default: return FormatList(format, {a[0], a[1], a[2], a[3]});
  }
}

}  // namespace

// The listener id and written version stay at their defaults, as the id belongs to a callback
// bound to the other object.
LocalizedText::LocalizedText(const LocalizedText& other)
    : ComponentOf(other), onWritten(other.onWritten), mTerm(other.mTerm), mArguments(other.mArguments) {}

// The callback holds this, so it must be removed before the object goes.
LocalizedText::~LocalizedText() { StopListening(); }

void LocalizedText::SetTerm(std::string key, std::vector<std::string> arguments) {
  mTerm = std::move(key);
  mArguments = std::move(arguments);
  Refresh();
}

void LocalizedText::Refresh() {
  Text* text = gameObject() != nullptr ? gameObject()->GetComponent<Text>() : nullptr;
  if (text == nullptr) return;
  text->text = Filled(Localization::Translate(mTerm), mArguments);
  mWrittenVersion = Localization::Version();
  if (onWritten) onWritten(*text);
}

void LocalizedText::OnEnable() {
  // Zero means not listening, which prevents a second registration.
  if (mListener == 0) mListener = Localization::AddChangeListener([this] { Refresh(); });
  if (mWrittenVersion != Localization::Version()) Refresh();
}

void LocalizedText::OnDisable() { StopListening(); }

void LocalizedText::StopListening() {
  if (mListener == 0) return;
  Localization::RemoveChangeListener(mListener);
  mListener = 0;
}

}  // namespace engine::ui
