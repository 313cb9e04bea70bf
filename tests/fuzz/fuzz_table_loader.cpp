// Fuzz entry for the reference-table loader: arbitrary text through parsing
// and row objects. Not part of the default build; with clang, from the
// repository root (one command):
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -o fuzz_table_loader
//       tests/fuzz/fuzz_table_loader.cpp src/refdata/RefBase.cpp src/refdata/D2TableMgr.cpp
//       src/engine/Log.cpp src/engine/Format.cpp src/engine/NumberText.cpp src/engine/StaticReset.cpp
//   ./fuzz_table_loader -max_total_time=60 tests/fuzz/corpus
//
// An input starting with 0xFF takes its header and first data line numbers
// from the next two bytes (as signed values), so odd line settings are
// explored too; any other input is read with the loaders' settings (2, 3).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefRow.h"

namespace fuzz {

enum class Kind : int { None = 0, Small = 1, Large = 7, Negative = -3 };

inline std::string_view EnumName(Kind value) {
  switch (value) {
    case Kind::None:
      return "None";
    case Kind::Small:
      return "Small";
    case Kind::Large:
      return "Large";
    case Kind::Negative:
      return "Negative";
  }
  return {};
}

inline std::span<const Kind> EnumMembers(Kind) {
  static constexpr std::array<Kind, 4> kMembers{Kind::None, Kind::Small, Kind::Large, Kind::Negative};
  return kMembers;
}

class RefFuzzRow : public pinloop::RefRow<RefFuzzRow> {
 public:
  int mId = 0;
  float mValue = 0;
  std::string mName;
  bool mFlag = false;
  Kind mKind = Kind::None;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const pinloop::TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    mId = GetInt("Index");
    mValue = GetFloat("Value");
    mName = GetString("Name");
    mFlag = GetBool("Flag");
    mKind = GetEnum<Kind>("Kind");
  }
};

class RefFuzzNamed : public pinloop::RefRow<RefFuzzNamed, std::string> {
 public:
  std::string mName;
  std::string_view GetFirstKeyName() const override { return "Name"; }
  void LoadByLine(const pinloop::TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    mName = GetString("Name");
  }
};

class RefFuzzKind : public pinloop::RefRow<RefFuzzKind, Kind> {
 public:
  int mId = 0;
  std::string_view GetFirstKeyName() const override { return "Kind"; }
  void LoadByLine(const pinloop::TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    mId = GetInt("Index");
  }
};

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  int fieldLine = 2;
  int contentLine = 3;
  if (size >= 3 && data[0] == 0xFF) {
    fieldLine = static_cast<std::int8_t>(data[1]);
    contentLine = static_cast<std::int8_t>(data[2]);
    text.remove_prefix(3);
  }

  const pinloop::ParsedTable parsed = pinloop::D2TableMgr::LoadTableByText("fuzz", text, fieldLine, contentLine);
  pinloop::D2TableMgr::LoadByTable(fuzz::RefFuzzRow::cacheMap(), parsed);
  pinloop::D2TableMgr::LoadByTable(fuzz::RefFuzzNamed::cacheMap(), parsed);
  pinloop::D2TableMgr::LoadByTable(fuzz::RefFuzzKind::cacheMap(), parsed);

  // Every stored row can be looked up again, and nothing points at a gone row.
  for (const auto& [key, row] : fuzz::RefFuzzRow::cacheMap()) {
    if (row == nullptr || fuzz::RefFuzzRow::GetRef(key) != row.get()) __builtin_trap();
  }
  if (pinloop::RefBase::lineValue != nullptr) __builtin_trap();

  fuzz::RefFuzzRow::cacheMap().clear();
  fuzz::RefFuzzNamed::cacheMap().clear();
  fuzz::RefFuzzKind::cacheMap().clear();
  return 0;
}
