#pragma once
// An audio output that is there at once while the real one opens on a
// thread: opening a device probes sound servers and drivers, which takes
// longer than starting the rest of the game. Until it is open, the sounds
// each source loops (the music) are remembered and start on the device as
// soon as it is there; short sounds asked for before then are dropped, as
// they would come late. Without a device it stays silent and says why once.
// Calls come from the game's thread; the opener runs on its own.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"

namespace pinloop::desktop {

class DeferredAudioOutput : public engine::AudioOutput {
 public:
  // Null from `open` (with a reason in its argument) means no device.
  using Opener = std::function<std::unique_ptr<engine::AudioOutput>(std::string& problem)>;

  explicit DeferredAudioOutput(Opener open);
  // Waits for the opener.
  ~DeferredAudioOutput() override;
  DeferredAudioOutput(const DeferredAudioOutput&) = delete;
  DeferredAudioOutput& operator=(const DeferredAudioOutput&) = delete;

  void Play(const engine::AudioPlay& play) override;
  void Stop(std::uint64_t source) override;
  void SetVolume(std::uint64_t source, float volume) override;

  // Blocks until the opener has finished; true when a device is open.
  bool WaitOpened();

 private:
  void Adopt(std::unique_ptr<engine::AudioOutput> output, std::string problem);
  // Under the lock: logs the reason there is no device, once, on the game's thread.
  void ReportLocked();

  std::mutex mMutex;
  std::unique_ptr<engine::AudioOutput> mOutput;
  bool mDone = false;
  bool mReported = false;
  std::string mProblem;
  // Looping sounds by source, while nothing is open yet.
  std::map<std::uint64_t, engine::AudioPlay> mLoops;
  std::thread mOpener;
};

}  // namespace pinloop::desktop
