#pragma once
// A sound asset as the game sees it: a name and a length. The samples stay
// with the output back-end, which opens the clip by its file.

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;  // last path element, without extension
  std::string path;  // the resource path it was loaded by
  std::string file;  // the file found for it; empty for a registered clip
  double length = 0; // seconds
  int frequency = 0; // samples per second, 0 when unknown
  int channels = 0;  // 0 when unknown
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
