/*
 * Hands the game's sound calls over to a device that a worker thread opens. The game's calls and
 * the worker's Adopt meet under one mutex: before Adopt, loops gather in mLoops; after it, calls
 * go straight to mOutput, or nowhere if it is null.
 */
#include "DeferredAudioOutput.h"

#include "engine/Log.h"

namespace pinloop::desktop {

DeferredAudioOutput::DeferredAudioOutput(Opener open) {
  mOpener = std::thread([this, open = std::move(open)] {
    std::string problem;
    std::unique_ptr<engine::AudioOutput> output = open(problem);
    Adopt(std::move(output), std::move(problem));
  });
}

DeferredAudioOutput::~DeferredAudioOutput() {
  // The worker writes to the members through Adopt, so it must end before they are destroyed.
  if (mOpener.joinable()) mOpener.join();
}

bool DeferredAudioOutput::WaitOpened() {
  // Join before taking the lock: Adopt needs the same mutex, so waiting with it held would never
  // end.
  if (mOpener.joinable()) mOpener.join();
  const std::lock_guard lock(mMutex);
  return mOutput != nullptr;
}

void DeferredAudioOutput::Adopt(std::unique_ptr<engine::AudioOutput> output, std::string problem) {
  const std::lock_guard lock(mMutex);
  mDone = true;
  mProblem = output ? std::string() : (problem.empty() ? std::string("no reason given") : std::move(problem));
  mOutput = std::move(output);
  if (mOutput) {
    // Replayed under the lock, so no Play or Stop from the game can fall between the handover and
    // these loops.
    for (const auto& [source, play] : mLoops) mOutput->Play(play);
  }
  mLoops.clear();
}

void DeferredAudioOutput::ReportLocked() {
  if (!mDone || mOutput || mReported) return;
  mReported = true;
  engine::Log::Info("No audio device, the game plays without sound: " + mProblem);
}

void DeferredAudioOutput::Play(const engine::AudioPlay& play) {
  const std::lock_guard lock(mMutex);
  ReportLocked();
  if (mOutput) {
    mOutput->Play(play);
    return;
  }
  if (mDone || play.oneShot) return;
  // A plain play takes the source's place: the loop it had ends.
  if (play.loop) mLoops[play.source] = play;
  else mLoops.erase(play.source);
}

void DeferredAudioOutput::Stop(std::uint64_t source) {
  const std::lock_guard lock(mMutex);
  ReportLocked();
  if (mOutput) mOutput->Stop(source);
  else mLoops.erase(source);
}

void DeferredAudioOutput::SetVolume(std::uint64_t source, float volume) {
  const std::lock_guard lock(mMutex);
  ReportLocked();
  if (mOutput) {
    mOutput->SetVolume(source, volume);
  } else if (const auto found = mLoops.find(source); found != mLoops.end()) {
    // Kept with the remembered loop, which then starts at the latest volume.
    found->second.volume = volume;
  }
}

}  // namespace pinloop::desktop
