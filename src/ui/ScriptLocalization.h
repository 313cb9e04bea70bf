/*
 * Declares one static getter per text, so a mistyped term fails to compile instead of missing at
 * run time. The getters hold no state and return strings by value, which the caller may change or
 * keep freely.
 */
#pragma once
// The game's terms in the current language. A text with "{0}" is filled by
// the caller after the translation:
//   engine::Format(ScriptLocalization::SPEED_UP_FOR__0__SEC_(), seconds)

#include <string>

namespace pinloop {

// Method names must match the constants in ScriptTerms, since the definitions pair them by name.
// Names that differ only in case, such as BALL and Ball, are different terms.
class ScriptLocalization {
 public:
  static std::string Add();
  static std::string Add__0__Level_Ball_();
  static std::string App_Name();
  static std::string Auto_Collect();
  // The __0__ in a name marks a text with a placeholder to fill; names without it are ready to
  // show.
  static std::string Auto_Collect_For__0__Secs_();
  static std::string BALL();
  static std::string Ball();
  static std::string Boost();
  static std::string Cash();
  static std::string Claim();
  static std::string Collect_Coins();
  static std::string Do_you_like_this_game_();
  static std::string ENTER_NEXT_WORLD_();
  static std::string FREE();
  static std::string Free_Cash();
  static std::string INCOME();
  static std::string Income();
  static std::string Language();
  static std::string Legend();
  static std::string MERGE();
  static std::string Msg_AdIsComing();
  static std::string Msg_AdNotLoadedd();
  static std::string Msg_CheckFailed();
  static std::string Msg_ClickToSpeedUp();
  static std::string Msg_NoEnoughtDiamond();
  static std::string Msg_NoEnoughtGold();
  static std::string No();
  static std::string Normal();
  static std::string O_K();
  static std::string OfflineTitle();
  static std::string PROFIT();
  static std::string PROFIT_X2_For__0__SEC_();
  static std::string PickAgain();
  static std::string Rare();
  static std::string SIZE();
  static std::string SPEED_UP_FOR__0__SEC_();
  static std::string SUPPORT_US();
  static std::string Settings();
  static std::string Speed();
  static std::string UNLOCK_();
  static std::string Yes();
};

}  // namespace pinloop
