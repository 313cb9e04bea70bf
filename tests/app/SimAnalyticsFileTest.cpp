/*
 * Runs the headless simulator binary as a child process on a temporary save folder and checks the
 * analytics lines it leaves there. The file is read after the child has ended.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The headless binary writes every analytics event of a run as one JSON line
// beside its save.
TEST(SimAnalyticsFileTest, FirstLaunchWritesTheWorldUnlockEventsBesideTheSave) {
  // Looks one level above the folder of the running test, so build/tests/x leads to
  // build/pinloop-sim.
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pinloop-sim";
  if (!fs::exists(binary)) GTEST_SKIP() << "no pinloop-sim at " << binary;
  const fs::path dir = fs::temp_directory_path() / ("pinloop-simanalytics-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = "'" + binary.string() + "' --save-dir '" + dir.string() +
                              "' --quiet --frames 5 --clock-start 1800000000 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::ifstream in(dir / "analytics.jsonl", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The lines are already in memory, so the folder goes before any check can end the test.
  fs::remove_all(dir);
  ASSERT_GE(lines.size(), 2U);
  // Stamped by the run's wall clock, which starts at --clock-start.
  const auto has = [&lines](const std::string& tail) {
    for (const std::string& line : lines) {
      // The prefix accepts any fraction of the first second, which the five frames fit into.
      if (line.starts_with(R"({"time":1800000000.)") && line.ends_with(tail)) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(R"(,"channel":"design","name":"FactoryUnlock:0001","fields":{}})")) << lines.front();
  EXPECT_TRUE(has(R"(,"channel":"design","name":"FloorUnlock:0001_001","fields":{}})"));
}

}  // namespace
