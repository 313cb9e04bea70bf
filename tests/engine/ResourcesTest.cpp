/*
 * Runs text asset lookup against a real temporary folder, with the asset root pointed at its
 * "assets" subfolder. Each test writes files or registers text, then loads by a path relative to
 * that root. Files written beside "assets" serve as targets that lookups must not reach.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Resources.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders.
    mDir = fs::temp_directory_path() / ("pinloop-resources-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(mDir);
    fs::create_directories(mDir / "assets" / "Refdata");
    Resources::SetAssetRoot((mDir / "assets").string());
  }
  void TearDown() override {
    PinloopTest::TearDown();
    fs::remove_all(mDir);
  }
  // Paths are relative to mDir, not to the asset root, so a test can also place files outside the
  // root. The parent folder must already exist.
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream(mDir / relative, std::ios::binary) << text;
  }
  fs::path mDir;
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutExtension) {
  Write("assets/Refdata/World.txt", "world");
  Write("assets/Refdata/Hero.tsv", "hero");
  Write("assets/Refdata/Blob.bytes", "blob\0x");
  Write("assets/Refdata/Exact", "exact");
  // An exact file name wins over one found by adding an extension, so "Refdata/Exact" must not
  // load this text.
  Write("assets/Refdata/Exact.txt", "not this one");
  struct Case {
    const char* path;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"Refdata/World", "World", "world"},
      {"Refdata/World.txt", "World", "world"},
      {"Refdata/Hero", "Hero", "hero"},
      {"Refdata/Blob", "Blob", "blob"},
      {"Refdata/Exact", "Exact", "exact"},
  };
  for (const Case& c : cases) {
    const auto asset = Resources::LoadText(c.path);
    ASSERT_TRUE(asset.has_value()) << c.path;
    EXPECT_EQ(asset->name, c.name);
    EXPECT_EQ(asset->text, c.text);
  }
  EXPECT_FALSE(Resources::LoadText("Refdata/Missing").has_value());
  EXPECT_FALSE(Resources::LoadText("Refdata").has_value()) << "a folder is not a text asset";
  EXPECT_FALSE(Resources::LoadText("").has_value());
}

TEST_F(ResourcesTest, RegisteredTextComesFirstUntilUnregistered) {
  Write("assets/Refdata/World.txt", "file");
  // The key has no extension and hides World.txt without changing it, so the file's text returns
  // after unregistering.
  Resources::RegisterText("Refdata/World", "registered");
  EXPECT_EQ(Resources::LoadText("Refdata/World")->text, "registered");
  EXPECT_EQ(Resources::LoadText("Refdata/World")->name, "World");
  Resources::UnregisterText("Refdata/World");
  EXPECT_EQ(Resources::LoadText("Refdata/World")->text, "file");

  Resources::RegisterText("Only/Registered", "r");
  Relaunch();
  EXPECT_FALSE(Resources::LoadText("Only/Registered").has_value());
}

TEST_F(ResourcesTest, PathsLeavingTheAssetFolderAreRefused) {
  // This file really exists, so a null result below comes from the refusal and not from a missing
  // file.
  Write("secret.txt", "outside");
  Write("assets/Refdata/Inside.txt", "inside");
  for (const std::string& path : {std::string("../secret"), std::string("Refdata/../../secret"),
                                  (mDir / "secret.txt").string(), std::string("/etc/hostname")}) {
    EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
  }
  // A dot segment that stays inside the root is still accepted.
  EXPECT_TRUE(Resources::LoadText("./Refdata/Inside").has_value());
}

TEST_F(ResourcesTest, ResetGoesBackToTheDefaultRoot) {
  Relaunch();
  EXPECT_NE(Resources::AssetRoot(), (mDir / "assets").string());
  EXPECT_FALSE(Resources::AssetRoot().empty());
}

}  // namespace
}  // namespace engine
