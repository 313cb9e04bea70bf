#pragma once
// Starting and quitting the game the way the platform does, for the hosts
// and for tests that boot the whole game.

namespace pinloop {

class GameLaunch;

// Before the first scene: the fixed random seed. Then the scene: the window
// templates, the interface root and the launcher's object; its start-up runs
// over the following frames.
GameLaunch* BootGame();

// BootGame, then frames of `dt` until the launcher's start-up has finished, at
// most `maxFrames` of them. Null when it did not finish in that time.
GameLaunch* BootGameUntilReady(int maxFrames = 600, double dt = 1.0 / 60.0);

// The application quits: the launcher saves, then the store is flushed as
// the platform does on exit.
void QuitGame();

// The application loses or regains focus.
void SetGameFocus(bool focus);

}  // namespace pinloop
