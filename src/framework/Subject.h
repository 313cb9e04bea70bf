#pragma once
// Announces a change to its observers, in registration order. The same
// observer registered twice is notified twice. Observers may register or
// unregister while the subject notifies: one added then waits for the next
// Notify, one removed is not called again.

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/Observer.h"

namespace pinloop {

class Subject {
 public:
  // Expires when the subject goes, so an observer outliving it can tell.
  using AliveToken = std::weak_ptr<const Subject*>;

  Subject();
  virtual ~Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void Register(Observer* observer);
  // Removes its first occurrence.
  void UnRegister(Observer* observer);
  void Notify();

  std::size_t Count() const;
  AliveToken Alive() const { return mAlive; }

 private:
  std::vector<Observer*> mObservers;  // null: removed during a Notify
  std::shared_ptr<const Subject*> mAlive;
  int mNotifying = 0;
};

}  // namespace pinloop
