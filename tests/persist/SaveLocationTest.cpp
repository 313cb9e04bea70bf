/*
 * Checks the order in which the save file's directory is chosen: the override, the XDG directory,
 * the home directory, then a relative path. The candidates are passed in as arguments, so the
 * cases do not depend on the environment of the test run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/SaveLocation.h"

namespace {

// An override is used as it is, even when relative, and gets no pinloop subdirectory. An XDG value
// counts only when it is absolute.
TEST(SaveLocationTest, OverrideThenXdgThenHome) {
  using std::filesystem::path;
  struct Case {
    const char* name;
    std::optional<path> overrideDir;
    const char* xdg;
    const char* home;
    path expected;
  } cases[] = {
      {"override wins", path("/saves"), "/xdg", "/home/p", "/saves/pinloop.db"},
      {"relative override kept", path("saves"), nullptr, "/home/p", "saves/pinloop.db"},
      {"empty override ignored", path(""), "/xdg", "/home/p", "/xdg/pinloop/pinloop.db"},
      {"xdg", std::nullopt, "/xdg", "/home/p", "/xdg/pinloop/pinloop.db"},
      {"empty xdg", std::nullopt, "", "/home/p", "/home/p/.local/share/pinloop/pinloop.db"},
      {"relative xdg ignored", std::nullopt, "data", "/home/p", "/home/p/.local/share/pinloop/pinloop.db"},
      {"no xdg", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/pinloop/pinloop.db"},
      {"nothing", std::nullopt, nullptr, nullptr, "pinloop/pinloop.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::SaveFilePathFrom(c.overrideDir, c.xdg, c.home), c.expected);
  }
  EXPECT_EQ(engine::SaveFilePath(path("/given")), path("/given/pinloop.db"));
}

}  // namespace
