#pragma once
// Process-level settings of the platform: the application version, the
// target frame rate, screen sleep and the process culture.

#include <string>

namespace engine::Application {

inline constexpr int kSleepNever = -1;

// The version the build was made with, unless a test replaced it.
const std::string& Version();
void SetVersion(std::string version);

int TargetFrameRate();  // -1: the platform default
void SetTargetFrameRate(int fps);

int SleepTimeout();
void SetSleepTimeout(int timeout);

// Number formatting never follows the locale; the culture is kept for callers that ask.
const std::string& Culture();
void SetCulture(std::string culture);

}  // namespace engine::Application
