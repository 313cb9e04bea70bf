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
    // What the frame pass reads of every routine comes first, packed
    // together, so a sleeping routine costs it little memory traffic.
    bool finished = false;     // gone; the place is dropped when the list is next compacted
    bool running = false;
    bool hasOwner = false;
    bool stopRequested = false;
    bool sleepCounted = false;  // counted in the owner object's mSleepingRoutines
    // The wait it suspended at last, copied from its frame so the checks of
    // every frame stay in this list (the condition of a WaitUntil stays there).
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    std::uint64_t waitFrame = 0;
    double waitUntil = 0;
    std::uint64_t id = 0;
    Handle<Component> owner;
    GameObject* ownerObject = nullptr;  // the owner's, read only while the owner is there
    std::uint64_t waitOther = 0;
    std::uint64_t parent = 0;  // the routine this one is nested in (awaited as a Routine)
    Routine::Handle coroutine;
    std::string name;
    const char* literalName = nullptr;  // the name instead, when started under a literal
    std::string_view Name() const { return literalName != nullptr ? std::string_view(literalName) : name; }
  };

  friend struct Routine::promise_type;
  RoutineHandle StartOwned(Routine routine, Entry entry, Component* owner);
  RoutineHandle StartNested(Routine routine, std::uint64_t parentId);
  RoutineHandle Add(Routine routine, Entry entry);

  bool Ready(const Entry& entry) const;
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
  // The unfinished entry with that id, or null. Valid until the next routine
  // starts (the list may grow) or the list is compacted.
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  // Drops finished entries, unless a pass or a routine is under way (they hold places in the list).
  void Compact();
  bool WorthCompacting() const;

  std::vector<Entry> mEntries;  // in id order, which is start order
  std::size_t mLive = 0;        // entries not finished
  // Unfinished entries nested in another, and those waiting for a routine:
  // while both are none, a finishing routine has nobody to tell.
  std::size_t mNested = 0;
  std::size_t mRoutineWaiters = 0;
  std::size_t mEndOfFrameWaiters = 0;  // entries whose last wait is the end of the frame
  int mBusy = 0;                // passes and resumes under way
  // The GameObject::goneVersion at which a frame pass found the owners of all
  // routines there; owners only go by a move of it or by a lone component's
  // destruction.
  static constexpr std::uint64_t kOwnersNotFound = ~std::uint64_t{0};
  std::uint64_t mOwnersFoundAt = kOwnersNotFound;
  bool mForeignOwners = false;  // an owner outside the engine's scene, whose destroys are not seen
  // The list in blocks, each with what lets the frame pass go by it: while no
  // owner can be gone, a block whose unfinished routines all wait out game
  // time, none before minWake, has nothing to resume before then. Only a
  // start or a resume changes a routine's wait: a start clears `passable`;
  // the pass sets it from what it sees as it walks a block; and a routine
  // resumed elsewhere waited for something else, so its block was not passable.
  static constexpr std::size_t kBlock = 32;
  struct Block {
    double minWake = 0;
    bool passable = false;
  };
  std::vector<Block> mBlocks;
  std::uint64_t mResumes = 0;  // resumes begun, to tell whether a walk saw all that changed
  void Unpass(const Entry* entry) {
    const auto index = static_cast<std::size_t>(entry - mEntries.data());
    if (index / kBlock < mBlocks.size()) mBlocks[index / kBlock].passable = false;
  }
  std::uint64_t mNextId = 1;
};

}  // namespace engine
