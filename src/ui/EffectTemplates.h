#pragma once
// The effect models this layer ships, registered under the paths the game
// asks the pool for: the floating texts ("Particle/CoinFlyTxt",
// "Particle/CoinFly3DTxt"), their glyphs ("Num/<character>", "Num/dot") and
// the flying coin ("Particle/FxFly").

namespace pinloop {

void RegisterEffectTemplates();

}  // namespace pinloop
