#pragma once
// The window templates this layer ships, registered as "ui/Win_<Name>" at
// start-up: each builds its window's tree (window, WindowInfo, art holder and
// widgets, every widget named like the art holder field that holds it), and
// the effect models the windows and the world take from the pool.

namespace pinloop {

void RegisterWindowTemplates();

}  // namespace pinloop
