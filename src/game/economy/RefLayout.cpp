/*
 * Finds the track row for a world and layout level. An exact match wins, then the same level in
 * the folded world; the level itself is never folded, so one beyond the table yields an error and
 * no row.
 */
#include "game/economy/RefLayout.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "game/economy/RefFactory.h"

namespace pinloop {

namespace {
// A linear search by world and level; null when no row has both.
const RefLayout* Find(int facID, int level) {
  for (const auto& [key, row] : RefLayout::cacheMap()) {
    if (row->FactoryID == facID && row->Level == level) return row.get();
  }
  return nullptr;
}
}  // namespace

void RefLayout::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  LayoutID = GetInt("LayoutID");
  FactoryID = GetInt("FactoryID");
  Level = GetInt("Level");
  PrefabName = GetString("PrefabName");
  HeroMaxNum = GetInt("HeroMaxNum");
  PinMaxNum = GetInt("PinMaxNum");
  SplineLength = GetFloat("SplineLength");
}

int RefLayout::MaxRefLayoutLevel() {
  int max = 0;
  for (const auto& [key, row] : cacheMap()) max = std::max(max, row->Level);
  return max;
}

std::optional<RefLayout> RefLayout::GetByKeys(int facID, int level) {
  if (const RefLayout* row = Find(facID, level)) return *row;
  const int real = RefFactory::Loop2RealFacID(facID);
  if (const RefLayout* row = Find(real, level)) {
    // Changes a copy, because the found row belongs to the shared cache and still serves its own
    // world.
    RefLayout copy = *row;
    copy.FactoryID = facID;
    return copy;
  }
  engine::Log::Error(engine::Format("error RefBallLayout key: facID {0} realFacID {1} level {2}", facID, real, level));
  return std::nullopt;
}

}  // namespace pinloop
