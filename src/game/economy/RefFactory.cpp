/*
 * Loads the world rows and answers lookups for any world number. GetRef tries the exact number
 * first, then the number folded into the table by Loop2RealFacID, which the runner and layout
 * tables also use to find their rows.
 */
#include "game/economy/RefFactory.h"

#include <array>
#include <cstdint>

#include "engine/Log.h"

namespace pinloop {

namespace {
constexpr std::array<FactoryType, 3> kMembers{FactoryType::A, FactoryType::B, FactoryType::C};
}  // namespace

std::string_view EnumName(FactoryType value) {
  switch (value) {
    case FactoryType::A:
      return "A";
    case FactoryType::B:
      return "B";
    case FactoryType::C:
      return "C";
  }
  return {};
}
std::span<const FactoryType> EnumMembers(FactoryType) { return kMembers; }

void RefFactory::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  PrefabName = GetString("PrefabName");
  FactoryType = GetEnum<pinloop::FactoryType>("FactoryType");
}

int RefFactory::Loop2RealFacID(int facID) {
  const auto n = static_cast<std::int64_t>(cacheMap().size());
  // An empty table would make the modulo below divide by zero.
  if (n == 0) return facID;
  // Wide and floored, so neither the largest world number nor a number below 1 leaves 1..N.
  const std::int64_t r = ((static_cast<std::int64_t>(facID) - 1) % n + n) % n;
  // With three rows, world 7 maps to 1 and world 0 maps to 3.
  return static_cast<int>(r + 1);
}

std::optional<RefFactory> RefFactory::GetRef(int facID) {
  const Cache& cache = cacheMap();
  if (const auto it = cache.find(facID); it != cache.end()) return *it->second;
  // Folding counts rows, so it relies on table worlds being numbered 1..N without gaps.
  if (const auto it = cache.find(Loop2RealFacID(facID)); it != cache.end()) {
    RefFactory copy = *it->second;
    copy.Index = facID;
    return copy;
  }
  engine::Log::Error("error RefMap key:" + engine::ToText(facID));
  return std::nullopt;
}

}  // namespace pinloop
