#pragma once
// The player of --autoplay, beside the game's own automatic actions: a few
// times a second of game time it buys what a sensible player would, through
// the operations behind the main screen's buttons and with their checks.
// It saves for the next track while that costs a few minutes of income, and
// for a pin while the income it adds pays it back within a minute;
// otherwise it merges whenever it can and buys the cheapest affordable pin,
// runner or track. Once the current world's track is fully grown and all its
// pins are bought, it saves for the next world and moves there. Income here
// is what comes in: the shown world's and the background income of the
// others. Income upgrades are left to the game's automatic actions: the
// income level enters no price. No randomness: the same run buys the same
// things.

namespace pinloop {
class FactoryDataMgr;
class FactoryInfo;
}  // namespace pinloop

namespace pinloop::sim {

class AutoPlayer {
 public:
  // Seconds of game time between two looks at the shop.
  static constexpr double kLookInterval = 0.25;
  // The player saves for the next track, or the next world once this one is
  // complete, while it costs at most this many seconds of income.
  static constexpr double kSavingSeconds = 300;
  // The player saves for a pin while the income it adds pays it back within
  // this many seconds.
  static constexpr double kPinPaybackSeconds = 60;
  // Purchases in one look at most; each look buys until nothing more fits.
  static constexpr int kMaxBuysPerLook = 32;

  // Game time since the last call; looks when its moment has come.
  void Update(double deltaTime);
  // One look: buys until nothing more is worth buying.
  void Look();

  // Purchases made so far, by kind.
  struct Counts {
    int merges = 0;
    int layouts = 0;
    int pins = 0;
    int summons = 0;
    int unlocks = 0;
  };
  const Counts& Bought() const { return mBought; }

 private:
  enum class Purchase { None, Layout, Pin, Summon };

  static double Income(FactoryDataMgr& worlds);
  // One purchase, the best one for now; false when nothing is bought.
  bool BuyOne(FactoryDataMgr& worlds, FactoryInfo& world);
  bool Buy(Purchase what, FactoryInfo& world);

  double mUntilLook = 0;
  Counts mBought;
};

}  // namespace pinloop::sim
