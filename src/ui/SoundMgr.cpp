#include "ui/SoundMgr.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "framework/EventManager.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"

namespace pinloop {

namespace {
// Summed frame times fall a hair short of round values: 30 frames of 1/60 s
// count as the 0.5 s they are meant to be.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void SoundMgr::Init(float cd) {
  if (cd != 0) playCD = cd;
  const engine::Handle<SoundMgr> self(this);
  DataMgr* data = DataMgr::Instance();
  data->mSoundOutput = [self](const std::string& name) {
    if (SoundMgr* mgr = self.Get()) mgr->PlaySound(name);
  };
  data->mMusicOutput = [self](const std::string& name) {
    if (SoundMgr* mgr = self.Get()) mgr->PlayMusic(name);
  };
  if (!mListening) {
    EventManager::AddListener<&SoundMgr::OnSettingChange>(this);
    mListening = true;
  }
}

void SoundMgr::Start() { CreateSources(); }

void SoundMgr::OnDestroy() {
  if (mListening) EventManager::RemoveListener<&SoundMgr::OnSettingChange>(this);
  mListening = false;
}

// Also on first use: a sound asked for before the first frame still plays.
void SoundMgr::CreateSources() {
  if (bgSource == nullptr) {
    bgSource = engine::CreateGameObject("musicBg", gameObject())->AddComponent<engine::AudioSource>();
    bgSource->loop = true;
  }
  if (soundSource == nullptr) {
    soundSource = engine::CreateGameObject("soundGo", gameObject())->AddComponent<engine::AudioSource>();
  }
}

void SoundMgr::PlayMusic(const std::string& name) {
  engine::AudioClipRef clip = engine::Audio::LoadClip(name);
  if (!clip) return;
  CreateSources();
  bgSource->clip = std::move(clip);
  bgSource->Play();
}

void SoundMgr::CueMusic(const std::string& name) {
  mCuedMusic = name;
  DataMgr::Instance()->PlayMusic(name);
}

double SoundMgr::GetMusicLength() const { return bgSource != nullptr && bgSource->clip ? bgSource->clip->length : 0; }

void SoundMgr::PlaySound(const std::string& name) {
  const double now = engine::Time::time();
  if (const auto it = playRecord.find(name); it != playRecord.end() && now - it->second + kTimeSlack < playCD) return;
  // Stamped before loading, so a missing clip is not looked up again at once either.
  playRecord[name] = now;
  const engine::AudioClipRef clip = engine::Audio::LoadClip(name);
  if (!clip) return;
  CreateSources();
  soundSource->PlayOneShot(clip);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  CreateSources();
  bgSource->SetVolume(close ? 0 : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  CreateSources();
  soundSource->SetVolume(close ? 0 : vol);
}

void SoundMgr::OnSettingChange(const LGEventSettingChange& e) {
  DataMgr* data = DataMgr::Instance();
  if (e.mSettingType != data->mKeyMusic->Key()) return;
  CreateSources();
  const bool on = data->mMusic();
  bgSource->SetMute(!on);
  // Music asked for while switched off never reached the source: unmuting
  // alone would leave it silent.
  if (on && !bgSource->clip && !mCuedMusic.empty()) data->PlayMusic(mCuedMusic);
}

}  // namespace pinloop
