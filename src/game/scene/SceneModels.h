#pragma once
// The world scene's models, built in code and registered as templates under
// the paths the scene asks for: a world model per world row ("Factory/…"), a
// track with its spline and pins per track row ("Layout/…"), a runner per
// runner row ("Hero/…") and its gallery model ("ShowHero/…"). Every object
// carries a ModelLook, so a renderer can draw it.

namespace pinloop {

// For the rows of the tables loaded so far; again after a table load adds rows
// (a second registration of a path replaces the first).
void RegisterSceneModels();

}  // namespace pinloop
