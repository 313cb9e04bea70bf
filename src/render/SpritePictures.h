#pragma once
// Sprite pictures as GL textures, made the first time a sprite is drawn and
// kept while the renderer lives (a name without a picture is remembered as
// such). Needs a current GL ES 3 context.

#include <string>
#include <string_view>
#include <unordered_map>

namespace pinloop::render {

class SpritePictures {
 public:
  struct Picture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
  };

  SpritePictures() = default;
  ~SpritePictures();
  SpritePictures(const SpritePictures&) = delete;
  SpritePictures& operator=(const SpritePictures&) = delete;

  // Null for an empty name or one without a picture.
  const Picture* Find(std::string_view name);

 private:
  std::unordered_map<std::string, Picture> mPictures;
};

}  // namespace pinloop::render
