#pragma once
// The templates of the game's popups over the world (new world, new runner
// level, offline earnings, the flying bonus's overlay and reward window),
// registered as "ui/Win_<Name>". Each widget is named like the art holder
// field that holds it.

namespace pinloop {

void RegisterPopupTemplates();

}  // namespace pinloop
