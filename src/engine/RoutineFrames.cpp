#include "engine/RoutineFrames.h"

#include <new>

#include "engine/StaticReset.h"

namespace engine::routine_frames {
namespace {

// A kept frame's first bytes link it to the next one of its class.
struct FreeFrame {
  FreeFrame* next;
};

struct Bin {
  FreeFrame* head = nullptr;
  std::size_t count = 0;
};

// Frames are kept in classes of 16 bytes, each class's frames made at its
// full size, so a class holds frames of several bodies and is found by index.
// The rare larger ones use the heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBins = kLargest / kGranule;
// A burst of routines does not pin its peak memory for good.
constexpr std::size_t kKeepPerBin = 256;

constexpr std::size_t BinOf(std::size_t size) { return (size - 1) / kGranule; }
constexpr std::size_t SizeOf(std::size_t bin) { return (bin + 1) * kGranule; }

// Plain data, so it is there before any routine starts and after the
// program's other statics are gone.
struct Pool {
  Bin bins[kBins];
  bool registered = false;
  bool closed = false;  // the end of the program: frames go straight back
};
constinit Pool gPool;

// Routines ended by the statics destroyed after this one give their frames
// straight back.
struct Closer {
  ~Closer() {
    Release();
    gPool.closed = true;
  }
};
Closer gCloser;

}  // namespace

void* Take(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  Bin& bin = gPool.bins[BinOf(size)];
  if (FreeFrame* frame = bin.head) {
    bin.head = frame->next;
    --bin.count;
    return frame;
  }
  // Every kept frame was taken here first: the reset is set up by then.
  if (!gPool.registered) gPool.registered = RegisterReset(ResetPhase::Statics, [] { Release(); });
  return ::operator new(SizeOf(BinOf(size)));
}

void Give(void* frame, std::size_t size) noexcept {
  if (size == 0 || size > kLargest) {
    ::operator delete(frame, size);
    return;
  }
  Bin& bin = gPool.bins[BinOf(size)];
  if (gPool.closed || bin.count == kKeepPerBin) {
    ::operator delete(frame, SizeOf(BinOf(size)));
    return;
  }
  bin.head = ::new (frame) FreeFrame{bin.head};
  ++bin.count;
}

void Release() noexcept {
  for (std::size_t i = 0; i < kBins; ++i) {
    Bin& bin = gPool.bins[i];
    while (bin.head != nullptr) {
      FreeFrame* frame = bin.head;
      bin.head = frame->next;
      ::operator delete(static_cast<void*>(frame), SizeOf(i));
    }
    bin.count = 0;
  }
}

std::size_t Kept() {
  std::size_t kept = 0;
  for (const Bin& bin : gPool.bins) kept += bin.count;
  return kept;
}

}  // namespace engine::routine_frames
