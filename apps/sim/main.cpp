// pinloop-sim: the game without a window, at a fixed time step.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "app/Boot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/SaveLocation.h"
#include "engine/SqlitePrefStore.h"

int main(int argc, char** argv) {
  using namespace pinloop;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const sim::ParseResult parsed = sim::ParseSimOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const sim::SimOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(sim::SimUsage().c_str(), stdout);
    return 0;
  }
  if (options.quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  if (!options.assetDir.empty()) engine::Resources::SetAssetRoot(options.assetDir);

  std::optional<std::filesystem::path> saveDir;
  if (!options.saveDir.empty()) saveDir = options.saveDir;
  const std::filesystem::path saveFile = engine::SaveFilePath(saveDir);
  auto store = engine::SqlitePrefStore::Open(saveFile);
  if (!store) {
    std::fprintf(stderr, "pinloop-sim: cannot open a save file at %s\n", saveFile.c_str());
    return 1;
  }
  engine::Prefs::Install(std::move(store));

  BootGame();
  const double dt = 1.0 / options.fps;
  for (int i = 0; i < options.frames; ++i) engine::Engine::Get().Tick(dt);
  QuitGame();
  engine::Engine::Get().Reset();
  engine::Prefs::Uninstall();
  return 0;
}
