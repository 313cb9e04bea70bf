/*
 * Exercises the static access to the store by key name. It has to use the same encodings as the
 * key objects, so that a value written by one can be read by the other. No key object takes part,
 * so each Get reads the store afresh and no relaunch is needed between writing and reading.
 */
#include "persist/LocalSave.h"
#include "persist/TestEnum.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using test::Fruit;

class LocalSaveTest : public test::PinloopTest {};

TEST_F(LocalSaveTest, EncodingsMatchTheKeyObjects) {
  LocalSave::SetBool("b", true);
  LocalSave::SetDouble("d", 123456789012345678.0);
  LocalSave::SetLong("l", -5000000000);
  EXPECT_EQ(Store().GetInt("b"), 1);
  EXPECT_EQ(Store().GetString("d"), "1.23456789012346E+17");
  EXPECT_EQ(Store().GetString("l"), "-5000000000");
  EXPECT_TRUE(LocalSave::GetBool("b"));
  EXPECT_EQ(LocalSave::GetDouble("d"), 123456789012346000.0);
  EXPECT_EQ(LocalSave::GetLong("l"), -5000000000);

  Store().SetInt("b", 2);
  Store().SetString("d", "x");
  // Text with a fraction is not a valid long: the result is 0, neither a truncated 1 nor the
  // default 3.
  Store().SetString("l", "1.5");
  EXPECT_FALSE(LocalSave::GetBool("b", true));
  EXPECT_EQ(LocalSave::GetDouble("d", 3), 0.0);
  EXPECT_EQ(LocalSave::GetLong("l", 3), 0);

  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_EQ(LocalSave::GetDouble("absent", 2.5), 2.5);
  EXPECT_EQ(LocalSave::GetLong("absent", 9), 9);
}

// A number written over a key of another kind, or over a longer text, leaves only its own text.
TEST_F(LocalSaveTest, DoubleReplacesWhatTheKeyHeld) {
  Store().SetInt("d", 7);
  LocalSave::SetDouble("d", 2.5);
  EXPECT_EQ(Store().GetString("d"), "2.5");
  // The fallback -1 shows that the integer 7 is gone and not kept beside the new text.
  EXPECT_EQ(Store().GetInt("d", -1), -1);
  LocalSave::SetDouble("d", -1.23456789012345E-300);
  LocalSave::SetDouble("d", 4);
  EXPECT_EQ(Store().GetString("d"), "4");
}

TEST_F(LocalSaveTest, EnumValueNamesTheStoreKey) {
  LocalSave::SetInt(Fruit::Pear, 3);
  EXPECT_EQ(Store().GetInt("Pear"), 3);
  EXPECT_EQ(LocalSave::GetInt(Fruit::Pear), 3);
  EXPECT_EQ(LocalSave::GetInt(Fruit::Plum, 8), 8);
  // The value 2 has no name in the enum, so its number becomes the store key.
  LocalSave::SetInt(static_cast<Fruit>(2), 4);
  EXPECT_EQ(Store().GetInt("2"), 4);
}

TEST_F(LocalSaveTest, DeleteAllEmptiesTheStore) {
  LocalSave::SetInt("a", 1);
  LocalSave::SetString("b", "x");
  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey("a"));
  EXPECT_FALSE(LocalSave::HasKey("b"));
}

}  // namespace
}  // namespace pinloop
