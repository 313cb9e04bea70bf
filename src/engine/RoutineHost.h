#pragma once
// Runs routines from the frame loop. A started routine runs at once up to its
// first wait; afterwards it is resumed when its wait is over: after Update
// for frame, time and condition waits, at the end of the frame for
// end-of-frame waits, and at once when a routine it waits for finishes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

// A routine name that lives as long as the program (a string literal): kept
// as the pointer, so starting a routine under it copies no text.
struct LiteralName {
  const char* text;
};

class RoutineHost {
 public:
  RoutineHost() = default;
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // With an owner, the routine stops when the owner is destroyed or inactive;
  // it does not start (a warning, an empty handle) when the owner is so already.
  RoutineHandle Start(Routine routine, std::string name = {}, Component* owner = nullptr);
  RoutineHandle Start(Routine routine, LiteralName name, Component* owner = nullptr);
  bool Stop(RoutineHandle handle);
  int StopByName(const std::string& name);
  void StopAll();
  // Stops the routines whose owner was destroyed or deactivated.
  void StopOrphaned();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const { return mLive; }

  // Frame passes, run by Engine::Tick.
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    std::uint64_t id = 0;  // 0 while the place is free
    bool running = false;
    bool hasOwner = false;
    bool stopRequested = false;
    bool sleepCounted = false;  // counted in the owner object's mSleepingRoutines
    bool queued = false;        // its game-time wait is in mSleepers
    bool awakeListed = false;   // in mAwake
    // The wait it suspended at last, copied from its frame so the checks of
    // a pass stay in this record (the condition of a WaitUntil stays there).
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    std::uint64_t waitFrame = 0;
    double waitUntil = 0;
    std::uint64_t waitOther = 0;
    std::uint64_t parent = 0;  // the routine this one is nested in (awaited as a Routine)
    Handle<Component> owner;
    GameObject* ownerObject = nullptr;  // the owner's, read only while the owner is there
    Routine::Handle coroutine;
    std::string name;
    const char* literalName = nullptr;  // the name instead, when started under a literal
    std::string_view Name() const { return literalName != nullptr ? std::string_view(literalName) : name; }
  };
  // The clocks of a frame pass: nothing a routine does moves them.
  struct Clocks {
    std::uint64_t frame;
    double now;
    double unscaledNow;
  };
  // A game-time wait in the queue: the routine is due once `wake` has come.
  struct Sleeper {
    double wake;
    std::uint64_t id;
    // Soonest first, ties in start order.
    bool operator<(const Sleeper& o) const { return wake < o.wake || (wake == o.wake && id < o.id); }
  };

  friend struct Routine::promise_type;
  // A routine is started in place: Open or Place gives it a free place
  // (null, logged, when it cannot start), Launch runs it to its first wait.
  Entry* Open(const Routine& routine, std::string_view name, Component* owner);
  Entry* Place(const Routine& routine, std::string_view name);
  RoutineHandle Launch(Routine routine, Entry& entry);
  RoutineHandle StartNested(Routine routine, std::uint64_t parentId);

  bool Ready(const Entry& entry, const Clocks& clocks) const;
  void SetWaitKind(Entry& entry, RoutineWait::Kind kind);
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);
  bool OwnerGone(const Entry& entry) const;
  // The owner object's count of sleeping routines, as the entry starts and stops waiting.
  void CountSleeping(Entry& entry);
  void UncountSleeping(Entry& entry);
  // False while no owner can have gone since a frame pass last found every
  // sleeping routine's owner there, so the pass need not ask each one again.
  bool OwnersMayBeGone() const;
  // The ways an owner goes that GameObject::goneVersion does not show.
  bool OwnersGoneUnseen() const;

  // Where a frame pass looks: a routine that has just suspended goes into the
  // game-time queue or the awake list by its wait, and leaves its queue place
  // when that wait ends otherwise.
  void List(Entry& entry);
  void Unqueue(Entry& entry);
  // The routines a pass without owner checks must look at, in start order:
  // the awake ones and the game-time sleepers now due.
  void CollectDue(const Clocks& clocks, std::vector<std::uint64_t>& due);
  // Takes the routines that wait otherwise now off the awake list.
  void DropAsleep();
  // A queue place whose wait ended otherwise or whose routine finished.
  bool Stale(const Sleeper& sleeper) const;
  // The ids of the unfinished routines that pass `take`, in start order.
  template <typename Take>
  std::vector<std::uint64_t> Collect(Take take) const;

  // The unfinished entry with that id, or null. Valid until the next routine
  // starts (the places may grow).
  Entry* Find(std::uint64_t id) {
    const std::size_t slot = id & kSlotMask;
    return id != 0 && slot < mSlots.size() && mSlots[slot].id == id ? &mSlots[slot] : nullptr;
  }
  const Entry* Find(std::uint64_t id) const { return const_cast<RoutineHost*>(this)->Find(id); }
  // Drops what finished routines left in the lists, unless a pass or a
  // routine is under way (a pass walks mOrder by place).
  void Tidy();

  // An id is its routine's start number above its place in mSlots: ids grow
  // in start order, and a place taken again never brings an old id back.
  static constexpr unsigned kSlotBits = 24;
  static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
  std::vector<Entry> mSlots;
  std::vector<std::uint32_t> mFreeSlots;
  std::vector<std::uint64_t> mOrder;  // ids in start order; finished ones until tidied
  std::uint64_t mNextStart = 1;
  std::size_t mLive = 0;  // unfinished routines
  // Routines waiting out game time, in order from mSleepersHead on (those
  // before it have woken); an entry whose wait ended otherwise stays until it
  // comes up or the queue is tidied.
  std::vector<Sleeper> mSleepers;
  std::size_t mSleepersHead = 0;
  std::size_t mQueued = 0;  // entries with `queued`
  // Ids in start order of the routines whose wait is checked every frame
  // (neither game time nor the end of the frame); others until the next pass.
  std::vector<std::uint64_t> mAwake;
  std::vector<std::uint64_t> mDue;  // a pass's list, kept for its storage
  // Finishes and wakes since the lists were last looked over: each leaves
  // one gap in them at most, so they are not looked over before a few.
  std::size_t mLitter = 0;
  // Unfinished entries nested in another, and those waiting for a routine:
  // while both are none, a finishing routine has nobody to tell.
  std::size_t mNested = 0;
  std::size_t mRoutineWaiters = 0;
  std::size_t mEndOfFrameWaiters = 0;  // entries whose last wait is the end of the frame
  int mBusy = 0;                        // passes and resumes under way
  // The GameObject::goneVersion at which a frame pass found the owners of all
  // routines there; owners only go by a move of it or by a lone component's
  // destruction.
  static constexpr std::uint64_t kOwnersNotFound = ~std::uint64_t{0};
  std::uint64_t mOwnersFoundAt = kOwnersNotFound;
  bool mForeignOwners = false;  // an owner outside the engine's scene, whose destroys are not seen
};

}  // namespace engine
