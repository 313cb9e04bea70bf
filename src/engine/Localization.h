#pragma once
// The localization component's language state: the current language, by name.

#include <string>

namespace engine::Localization {

const std::string& CurrentLanguage();
void SetCurrentLanguage(const std::string& language);

}  // namespace engine::Localization
