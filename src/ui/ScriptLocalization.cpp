/*
 * Looks up each of the game's own texts by passing its key from ScriptTerms to
 * engine::Localization::Translate. Each method pairs with the constant of the same name, so a new
 * text needs a key there, a declaration in the header and a definition here. Nothing is cached:
 * every call translates again and returns its own string. A caller that keeps the string must ask
 * again after a language change, because the kept copy doesn't follow it.
 */
#include "ui/ScriptLocalization.h"

#include "engine/Localization.h"
#include "ui/ScriptTerms.h"

namespace pinloop {

std::string ScriptLocalization::Add() { return engine::Localization::Translate(ScriptTerms::Add); }
// The result still holds its placeholder. Filled with 5, the key's own wording would read "Add 5
// Level Ball!".
std::string ScriptLocalization::Add__0__Level_Ball_() {
  return engine::Localization::Translate(ScriptTerms::Add__0__Level_Ball_);
}
// The key here is an identifier, not the English wording, so it says nothing of the text to
// expect.
std::string ScriptLocalization::App_Name() { return engine::Localization::Translate(ScriptTerms::App_Name); }
std::string ScriptLocalization::Auto_Collect() {
  return engine::Localization::Translate(ScriptTerms::Auto_Collect);
}
// The placeholder takes the number of seconds: with 30, the key's wording reads "Auto Collect For
// 30 Secs!".
std::string ScriptLocalization::Auto_Collect_For__0__Secs_() {
  return engine::Localization::Translate(ScriptTerms::Auto_Collect_For__0__Secs_);
}
// BALL and Ball are separate terms whose keys differ only in case, so a translation can word them
// differently. INCOME and Income are paired the same way.
std::string ScriptLocalization::BALL() { return engine::Localization::Translate(ScriptTerms::BALL); }
std::string ScriptLocalization::Ball() { return engine::Localization::Translate(ScriptTerms::Ball); }
std::string ScriptLocalization::Boost() { return engine::Localization::Translate(ScriptTerms::Boost); }
std::string ScriptLocalization::Cash() { return engine::Localization::Translate(ScriptTerms::Cash); }
std::string ScriptLocalization::Claim() { return engine::Localization::Translate(ScriptTerms::Claim); }
std::string ScriptLocalization::Collect_Coins() {
  return engine::Localization::Translate(ScriptTerms::Collect_Coins);
}
std::string ScriptLocalization::Do_you_like_this_game_() {
  return engine::Localization::Translate(ScriptTerms::Do_you_like_this_game_);
}
std::string ScriptLocalization::ENTER_NEXT_WORLD_() {
  return engine::Localization::Translate(ScriptTerms::ENTER_NEXT_WORLD_);
}
std::string ScriptLocalization::FREE() { return engine::Localization::Translate(ScriptTerms::FREE); }
std::string ScriptLocalization::Free_Cash() {
  return engine::Localization::Translate(ScriptTerms::Free_Cash);
}
std::string ScriptLocalization::INCOME() { return engine::Localization::Translate(ScriptTerms::INCOME); }
std::string ScriptLocalization::Income() { return engine::Localization::Translate(ScriptTerms::Income); }
std::string ScriptLocalization::Language() { return engine::Localization::Translate(ScriptTerms::Language); }
std::string ScriptLocalization::Legend() { return engine::Localization::Translate(ScriptTerms::Legend); }
std::string ScriptLocalization::MERGE() { return engine::Localization::Translate(ScriptTerms::MERGE); }
// The Msg_ terms use identifiers as keys, so their wording lives only in the translations.
std::string ScriptLocalization::Msg_AdIsComing() {
  return engine::Localization::Translate(ScriptTerms::Msg_AdIsComing);
}
std::string ScriptLocalization::Msg_AdNotLoadedd() {
  return engine::Localization::Translate(ScriptTerms::Msg_AdNotLoadedd);
}
std::string ScriptLocalization::Msg_CheckFailed() {
  return engine::Localization::Translate(ScriptTerms::Msg_CheckFailed);
}
std::string ScriptLocalization::Msg_ClickToSpeedUp() {
  return engine::Localization::Translate(ScriptTerms::Msg_ClickToSpeedUp);
}
std::string ScriptLocalization::Msg_NoEnoughtDiamond() {
  return engine::Localization::Translate(ScriptTerms::Msg_NoEnoughtDiamond);
}
std::string ScriptLocalization::Msg_NoEnoughtGold() {
  return engine::Localization::Translate(ScriptTerms::Msg_NoEnoughtGold);
}
std::string ScriptLocalization::No() { return engine::Localization::Translate(ScriptTerms::No); }
std::string ScriptLocalization::Normal() { return engine::Localization::Translate(ScriptTerms::Normal); }
// The key has a space between the letters, "O K", which the underscore in the name stands for.
std::string ScriptLocalization::O_K() { return engine::Localization::Translate(ScriptTerms::O_K); }
std::string ScriptLocalization::OfflineTitle() {
  return engine::Localization::Translate(ScriptTerms::OfflineTitle);
}
std::string ScriptLocalization::PROFIT() { return engine::Localization::Translate(ScriptTerms::PROFIT); }
// Only {0} is a placeholder. The X2 is fixed text, so a different multiplier would need another
// term.
std::string ScriptLocalization::PROFIT_X2_For__0__SEC_() {
  return engine::Localization::Translate(ScriptTerms::PROFIT_X2_For__0__SEC_);
}
std::string ScriptLocalization::PickAgain() {
  return engine::Localization::Translate(ScriptTerms::PickAgain);
}
std::string ScriptLocalization::Rare() { return engine::Localization::Translate(ScriptTerms::Rare); }
std::string ScriptLocalization::SIZE() { return engine::Localization::Translate(ScriptTerms::SIZE); }
// Takes one argument, the seconds: 10 turns the key's wording into "SPEED UP FOR 10 SEC!".
std::string ScriptLocalization::SPEED_UP_FOR__0__SEC_() {
  return engine::Localization::Translate(ScriptTerms::SPEED_UP_FOR__0__SEC_);
}
std::string ScriptLocalization::SUPPORT_US() {
  return engine::Localization::Translate(ScriptTerms::SUPPORT_US);
}
std::string ScriptLocalization::Settings() { return engine::Localization::Translate(ScriptTerms::Settings); }
std::string ScriptLocalization::Speed() { return engine::Localization::Translate(ScriptTerms::Speed); }
// The trailing underscore stands for the exclamation mark in the key "UNLOCK!".
std::string ScriptLocalization::UNLOCK_() { return engine::Localization::Translate(ScriptTerms::UNLOCK_); }
std::string ScriptLocalization::Yes() { return engine::Localization::Translate(ScriptTerms::Yes); }

}  // namespace pinloop
