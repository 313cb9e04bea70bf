/*
 * Passes log lines on to the engine log when their severity reaches one shared level, which is
 * read at each call, so SetLevel acts from the next line on.
 */
#include "services/ads/PelLog.h"

#include "engine/NumberText.h"
#include "engine/StaticReset.h"

namespace pinloop::PelLog {

namespace {
Level& Current() {
  struct Tag {};
  return engine::ResettableStatic<Level, Tag>();
}
// Relies on the numeric order of Level: with Warning (1) set, Info (0) is dropped and Error (2)
// passes.
bool Writes(Level level) { return static_cast<int>(level) >= static_cast<int>(Current()); }
}  // namespace

void SetLevel(Level level) { Current() = level; }
Level GetLevel() { return Current(); }

Level ParseLevel(std::string_view text) {
  text = engine::TrimSpaces(text);
  if (engine::EqualsIgnoreCase(text, "Warning")) return Level::Warning;
  if (engine::EqualsIgnoreCase(text, "Error")) return Level::Error;
  if (engine::EqualsIgnoreCase(text, "None")) return Level::None;
  return Level::Info;
}

void Info(std::string_view text) {
  if (Writes(Level::Info)) engine::Log::Info(text);
}
void Warning(std::string_view text) {
  if (Writes(Level::Warning)) engine::Log::Warning(text);
}
void Error(std::string_view text) {
  if (Writes(Level::Error)) engine::Log::Error(text);
}

}  // namespace pinloop::PelLog
