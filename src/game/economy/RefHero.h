#pragma once
// One row per runner level of a world. Worlds beyond the table reuse the
// looped world's rows; levels beyond the table reuse the rows from level 1 up.

#include <optional>
#include <string>
#include <string_view>

#include "refdata/RefRow.h"

namespace pinloop {

class RefHero : public RefRow<RefHero> {
 public:
  int HeroID = 0;
  int FactoryID = 0;
  int Level = 0;
  std::string Prefab;
  std::string ShowPrefab;

  std::string_view GetFirstKeyName() const override { return "HeroID"; }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The highest level of any row; 0 with an empty table.
  static int MaxRefHeroLevel();
  // 1..MaxRefHeroLevel for any level (the level itself with an empty table).
  static int LoopLevel(int level);
  // Rows of other worlds or looped levels come back as copies carrying the asked facID and level.
  static std::optional<RefHero> GetByKeys(int facID, int level);
};

}  // namespace pinloop
