// Sprite pictures: the icons drawn here, and names that must not become paths.

#include <gtest/gtest.h>

#include <string>

#include "render/SpriteArt.h"
#include "support/PinloopTest.h"

namespace pinloop::test {
namespace {

std::uint8_t AlphaAt(const render::RgbaImage& image, int x, int y) {
  // Pixels lie row by row, four bytes each with alpha last; the index is unchecked, so x and y
  // must be inside the image. At width 64, pixel (2, 1) reads byte (64 + 2) * 4 + 3 = 267.
  return image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

TEST(SpriteArtTest, IconsAreDrawnOnAClearSquare) {
  for (const char* name : {"icon_coin", "fly_coin", "icon_diamond", "icon_ad", "icon_lock"}) {
    SCOPED_TRACE(name);
    const auto image = render::DrawnSpritePicture(name);
    ASSERT_TRUE(image.has_value());
    // Must pass before AlphaAt indexes the buffer, or a short one would be read past its end.
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
    EXPECT_EQ(AlphaAt(*image, 0, 0), 0) << "a clear corner";
    EXPECT_EQ(AlphaAt(*image, image->width / 2, image->height * 3 / 4), 255) << "solid in the lower middle";
  }
}

TEST(SpriteArtTest, OtherNamesHaveNoPictureAndNoneIsLookedUpOutsideTheSpriteFolder) {
  // One name starts with a real icon's name, so matching by prefix would fail here.
  for (const char* name : {"", "btn_green", "coin_bar_bg", "btn_unlock", "../Sounds/click", "/etc/passwd",
                           "icon_coin/../../x", "a b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(render::SpritePicture(name).has_value());
  }
}

}  // namespace
}  // namespace pinloop::test
