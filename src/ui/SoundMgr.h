#pragma once
// The game's sounds: one looping music source and one source for effects,
// where a sound started again within playCD seconds of game time is
// skipped. The data manager decides whether sounds and music are wanted at
// all; switching music off while it plays mutes it, and the game's music
// cued while music was off starts when it is switched on.

#include <map>
#include <string>

#include "framework/Events.h"
#include "framework/QvSingleton.h"

namespace engine {
class AudioSource;
}

namespace pinloop {

class SoundMgr : public QvSingletonMonoBehavior<SoundMgr> {
 public:
  engine::AudioSource* soundSource = nullptr;
  engine::AudioSource* bgSource = nullptr;
  // Game time each sound last started.
  std::map<std::string, double> playRecord;
  float playCD = 0.1F;

  // Also makes this the data manager's sound and music output.
  void Init(float cd);
  void PlayMusic(const std::string& name);
  // The game's music, through the data manager's music entry (so by a path
  // in the project folder): plays now when music is on, else as soon as
  // music is switched on.
  void CueMusic(const std::string& name);
  double GetMusicLength() const;
  void PlaySound(const std::string& name);
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateSources();
  void OnSettingChange(const LGEventSettingChange& e);
  bool mListening = false;
  std::string mCuedMusic;
};

}  // namespace pinloop
