#include "framework/Subject.h"

#include <algorithm>

namespace pinloop {

Subject::Subject() : mAlive(std::make_shared<const Subject*>(this)) {}

void Subject::Register(Observer* observer) {
  if (observer != nullptr) mObservers.push_back(observer);
}

void Subject::UnRegister(Observer* observer) {
  const auto it = std::find(mObservers.begin(), mObservers.end(), observer);
  if (it == mObservers.end() || observer == nullptr) return;
  if (mNotifying > 0) {
    *it = nullptr;  // the walk below is by index; compacted when it ends
  } else {
    mObservers.erase(it);
  }
}

void Subject::Notify() {
  // A copy of the token: an observer may destroy this subject while it is called.
  const std::shared_ptr<const Subject*> alive = mAlive;
  ++mNotifying;
  const std::size_t count = mObservers.size();
  for (std::size_t i = 0; i < count; ++i) {
    Observer* observer = mObservers[i];
    if (observer != nullptr) observer->ReCompute();
    if (alive.use_count() == 1) return;  // this subject is gone
  }
  if (--mNotifying == 0) std::erase(mObservers, nullptr);
}

std::size_t Subject::Count() const {
  return static_cast<std::size_t>(std::count_if(mObservers.begin(), mObservers.end(), [](Observer* o) { return o != nullptr; }));
}

}  // namespace pinloop
