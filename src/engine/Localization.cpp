#include "engine/Localization.h"

#include "engine/StaticReset.h"

namespace engine::Localization {
namespace {
std::string& Current() {
  static std::string language = "English";
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { language = "English"; });
  (void)registered;
  return language;
}
}  // namespace

const std::string& CurrentLanguage() { return Current(); }
void SetCurrentLanguage(const std::string& language) { Current() = language; }

}  // namespace engine::Localization
