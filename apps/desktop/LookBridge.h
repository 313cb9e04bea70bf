#pragma once
// Gives every scene object that describes its look with the game's
// ModelLook an engine MeshRenderer that says the same, so the renderer,
// which knows only the engine, draws the world's models. Objects that carry
// a MeshRenderer of their own are left alone.

namespace pinloop::desktop {

// Once per frame, before drawing.
void SyncModelLooks();

}  // namespace pinloop::desktop
