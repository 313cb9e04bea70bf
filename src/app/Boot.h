#pragma once
// Starting and quitting the game the way the platform does, for the hosts
// and for tests that boot the whole game.

namespace pinloop {

class GameLaunch;

// Before the first scene: the fixed random seed. Then the launcher's scene
// object; its start-up runs over the following frames.
GameLaunch* BootGame();

// The application quits: the launcher saves, then the store is flushed as
// the platform does on exit.
void QuitGame();

// The application loses or regains focus.
void SetGameFocus(bool focus);

}  // namespace pinloop
