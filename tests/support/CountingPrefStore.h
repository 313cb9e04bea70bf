#pragma once
// An in-memory preference store that counts the writes and deletes a
// file-backed store would mark for its next flush.

#include <string>

#include "engine/MemoryPrefStore.h"

namespace pinloop::test {

class CountingPrefStore : public engine::MemoryPrefStore {
 public:
  int writes = 0;
  int deletes = 0;

 protected:
  void OnWritten(const std::string&) override { ++writes; }
  void OnDeleted(const std::string&) override { ++deletes; }
};

}  // namespace pinloop::test
