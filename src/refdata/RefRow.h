#pragma once
// What every row class shares, so a row class only declares its fields, its
// key column (GetFirstKeyName) and its LoadByLine:
//
//   class RefTip : public RefRow<RefTip> {
//    public:
//     int mId = 0;
//     std::string_view GetFirstKeyName() const override { return "Index"; }
//     void LoadByLine(const TableRow& _value, int _line) override {
//       RefBase::LoadByLine(_value, _line);
//       mId = GetInt("Index");
//     }
//   };

#include <map>
#include <memory>
#include <string_view>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/TypeName.h"
#include "refdata/RefBase.h"

namespace pinloop {

template <typename Row, typename Key = int>
class RefRow : public RefBase {
 public:
  using KeyType = Key;
  using Cache = std::map<Key, std::unique_ptr<Row>>;

  // The keyed cache of this row class; emptied by engine::ResetAll.
  static Cache& cacheMap() {
    static Cache cache;
    static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { cache.clear(); });
    (void)registered;
    return cache;
  }

  // The cached row, or null with the key error logged.
  static const Row* GetRef(const Key& id) {
    const Cache& cache = cacheMap();
    if (const auto it = cache.find(id); it != cache.end()) return it->second.get();
    engine::Log::Error("error " + engine::TypeName<Row>() + " key:" + engine::ToText(id));
    return nullptr;
  }

  std::string_view GetFullTypeName() const override { return engine::FullTypeName<Row>(); }
};

}  // namespace pinloop
