/*
 * Holds the lookup keys as compile-time constants, which the ScriptLocalization getters hand to
 * the translator. Some keys are the English wording itself and others are plain identifiers. The
 * strings are what the lookup receives, so editing one changes the key and not just a displayed
 * text.
 */
#pragma once
// Term keys of the texts the game writes itself; the same names give their
// translations in ScriptLocalization.

namespace pinloop {

// A name is its key with spaces, braces and punctuation turned into underscores: "Add {0} Level
// Ball!" gives Add__0__Level_Ball_. This can't be undone from the name alone, as "App_Name" has a
// real underscore while Auto_Collect stands for "Auto Collect".
struct ScriptTerms {
  static constexpr const char* Add = "Add";
  static constexpr const char* Add__0__Level_Ball_ = "Add {0} Level Ball!";
  static constexpr const char* App_Name = "App_Name";
  static constexpr const char* Auto_Collect = "Auto Collect";
  static constexpr const char* Auto_Collect_For__0__Secs_ = "Auto Collect For {0} Secs!";
  // Case is part of the key: "BALL" and "Ball" are two entries, not one.
  static constexpr const char* BALL = "BALL";
  static constexpr const char* Ball = "Ball";
  static constexpr const char* Boost = "Boost";
  static constexpr const char* Cash = "Cash";
  static constexpr const char* Claim = "Claim";
  static constexpr const char* Collect_Coins = "Collect Coins";
  static constexpr const char* Do_you_like_this_game_ = "Do you like this game?";
  static constexpr const char* ENTER_NEXT_WORLD_ = "ENTER NEXT WORLD!";
  static constexpr const char* FREE = "FREE";
  static constexpr const char* Free_Cash = "Free Cash";
  static constexpr const char* INCOME = "INCOME";
  static constexpr const char* Income = "Income";
  static constexpr const char* Language = "Language";
  static constexpr const char* Legend = "Legend";
  static constexpr const char* MERGE = "MERGE";
  static constexpr const char* Msg_AdIsComing = "Msg_AdIsComing";
  static constexpr const char* Msg_AdNotLoadedd = "Msg_AdNotLoadedd";
  static constexpr const char* Msg_CheckFailed = "Msg_CheckFailed";
  static constexpr const char* Msg_ClickToSpeedUp = "Msg_ClickToSpeedUp";
  // The spelling is part of the key, so it has to change together with the translation entry or
  // not at all.
  static constexpr const char* Msg_NoEnoughtDiamond = "Msg_NoEnoughtDiamond";
  static constexpr const char* Msg_NoEnoughtGold = "Msg_NoEnoughtGold";
  static constexpr const char* No = "No";
  static constexpr const char* Normal = "Normal";
  static constexpr const char* O_K = "O K";
  static constexpr const char* OfflineTitle = "OfflineTitle";
  static constexpr const char* PROFIT = "PROFIT";
  // The {0} must survive in translations too, or the seconds have nowhere to go.
  static constexpr const char* PROFIT_X2_For__0__SEC_ = "PROFIT X2 For {0} SEC!";
  static constexpr const char* PickAgain = "PickAgain";
  static constexpr const char* Rare = "Rare";
  static constexpr const char* SIZE = "SIZE";
  static constexpr const char* SPEED_UP_FOR__0__SEC_ = "SPEED UP FOR {0} SEC!";
  static constexpr const char* SUPPORT_US = "SUPPORT US";
  static constexpr const char* Settings = "Settings";
  static constexpr const char* Speed = "Speed";
  static constexpr const char* UNLOCK_ = "UNLOCK!";
  static constexpr const char* Yes = "Yes";
};

}  // namespace pinloop
