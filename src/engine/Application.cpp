/*
 * Keeps the process settings in one resettable state behind plain getters and setters. SetCulture
 * also puts number formatting back on the classic locale.
 */
#include "engine/Application.h"

#include <clocale>
#include <locale>

#include "engine/StaticReset.h"

#ifndef PINLOOP_VERSION
#define PINLOOP_VERSION "0.0.0"
#endif

namespace engine::Application {
namespace {

struct State {
  std::string version = PINLOOP_VERSION;
  int targetFrameRate = -1;
  int sleepTimeout = -2;  // the platform's "system setting"
  std::string culture;
};

State& S() { return ResettableStatic<State>(); }

}  // namespace

// The reference is to the stored string, so a later SetVersion changes what its holder reads.
const std::string& Version() { return S().version; }
void SetVersion(std::string version) { S().version = std::move(version); }

int TargetFrameRate() { return S().targetFrameRate; }
void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

int SleepTimeout() { return S().sleepTimeout; }
void SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }

const std::string& Culture() { return S().culture; }
void SetCulture(std::string culture) {
  S().culture = std::move(culture);
  // Whatever the culture, C and C++ number formatting stay on the classic locale.
  std::setlocale(LC_NUMERIC, "C");
  // The classic locale has a name, so this resets every C locale category as well, not just the
  // numeric one; streams that already exist keep their own locale.
  std::locale::global(std::locale::classic());
}

}  // namespace engine::Application
