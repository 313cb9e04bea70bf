/*
 * Looks up a sprite's texture by name, and on the first request gets its picture from
 * SpritePicture and uploads it. The map owns the textures until the destructor deletes them, which
 * needs the GL context still current.
 */
#include "render/SpritePictures.h"

#include "render/Gl.h"
#include "render/SpriteArt.h"

namespace pinloop::render {

SpritePictures::~SpritePictures() {
  for (auto& [name, picture] : mPictures) {
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
  }
}

// The pointer stays valid across later calls, as the map never erases and does not move its
// elements. A first lookup leaves the new texture bound.
const SpritePictures::Picture* SpritePictures::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto found = mPictures.find(std::string(name));
  if (found == mPictures.end()) {
    Picture picture;
    if (const auto image = SpritePicture(name)) {
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image->pixels.data());
      // There are no mipmaps, which GL's default minifying filter would require.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      picture = {texture, image->width, image->height};
    }
    // A miss is stored too, with texture 0, so the file is not looked for again.
    found = mPictures.emplace(std::string(name), picture).first;
  }
  return found->second.texture != 0 ? &found->second : nullptr;
}

}  // namespace pinloop::render
