#pragma once
// Loading routines of the reference tables: one per table, each reading its
// asset completely in its first step.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "refdata/D2TableMgr.h"

namespace pinloop {

class BaseRefDataMgr {
 public:
  // Table loads started and not yet finished, over all tables.
  static int& pendings();

  // The text asset at filePath, given to `callback` at once; null (with an error) when missing.
  static void Load_RefData(const std::string& filePath, const std::function<void(const engine::TextAsset*)>& callback);

  // "refdata/" + the row class's short name.
  template <typename TValue>
  static std::string DefaultPath() {
    return "refdata/" + RefShortName<TValue>();
  }

  // Fills `_table` from the asset at filePath (empty: the default path), then
  // waits frame by frame while other table loads are pending.
  template <typename TKey, typename TValue>
  static engine::Routine Co_LoadGeneric(std::map<TKey, std::unique_ptr<TValue>>& _table, std::string filePath = {});
};

template <typename TKey, typename TValue>
engine::Routine BaseRefDataMgr::Co_LoadGeneric(std::map<TKey, std::unique_ptr<TValue>>& _table, std::string filePath) {
  pendings() += 1;
  const std::string path = filePath.empty() ? DefaultPath<TValue>() : filePath;
  Load_RefData(path, [&_table](const engine::TextAsset* asset) {
    const ParsedTable parsed = D2TableMgr::LoadTable(asset, 2, 3);
    if (D2TableMgr::LoadByTable(_table, parsed)) pendings() -= 1;
  });
  while (pendings() > 0) co_await engine::NextFrame{};
}

}  // namespace pinloop
