#pragma once
// The publisher bundle's log: the engine log behind a level set from the
// bundle settings.

#include <string_view>

#include "engine/Log.h"

namespace pinloop::PelLog {

// Lines below the level are not written; None writes nothing.
enum class Level { Info = 0, Warning = 1, Error = 2, None = 3 };

void SetLevel(Level level);
Level GetLevel();
// "Info", "Warning", "Error" or "None" in any letter case; Info otherwise.
Level ParseLevel(std::string_view text);

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

}  // namespace pinloop::PelLog
