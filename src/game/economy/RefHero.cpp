/*
 * Finds the table row for a runner level in a world, falling back in steps when the exact row does
 * not exist. Folded rows are copied before their keys are changed, so the shared table stays as
 * loaded.
 */
#include "game/economy/RefHero.h"

#include <algorithm>
#include <cstdint>

#include "engine/Format.h"
#include "engine/Log.h"
#include "game/economy/RefFactory.h"

namespace pinloop {

namespace {
// Walks the whole table, since rows are matched by world and level rather than by the cache key.
// The pointer refers to a row the cache owns.
const RefHero* Find(int facID, int level) {
  for (const auto& [key, row] : RefHero::cacheMap()) {
    if (row->FactoryID == facID && row->Level == level) return row.get();
  }
  return nullptr;
}
}  // namespace

void RefHero::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  HeroID = GetInt("HeroID");
  FactoryID = GetInt("FactoryID");
  Level = GetInt("Level");
  Prefab = GetString("Prefab");
  ShowPrefab = GetString("ShowPrefab");
}

int RefHero::MaxRefHeroLevel() {
  int max = 0;
  for (const auto& [key, row] : cacheMap()) max = std::max(max, row->Level);
  return max;
}

int RefHero::LoopLevel(int level) {
  const std::int64_t max = MaxRefHeroLevel();
  if (max <= 0) return level;
  // Folds like the world number does: with a highest level of 10, level 23 becomes 3 and level 0
  // becomes 10.
  const std::int64_t r = ((static_cast<std::int64_t>(level) - 1) % max + max) % max;
  return static_cast<int>(r + 1);
}

std::optional<RefHero> RefHero::GetByKeys(int facID, int level) {
  if (const RefHero* row = Find(facID, level)) return *row;
  const int real = RefFactory::Loop2RealFacID(facID);
  if (const RefHero* row = Find(real, level)) {
    RefHero copy = *row;
    copy.FactoryID = facID;
    return copy;
  }
  // Last resort, after the exact row and the folded world at the true level. The highest level is
  // taken over all worlds, so a world with fewer levels can still miss here.
  if (const RefHero* row = Find(real, LoopLevel(level))) {
    RefHero copy = *row;
    copy.FactoryID = facID;
    copy.Level = level;
    return copy;
  }
  engine::Log::Error(engine::Format("error RefMergeHero key: facID {0} realFacID {1} level {2}", facID, real, level));
  return std::nullopt;
}

}  // namespace pinloop
