#pragma once
// The colours of the interface, in one place so every window reads as one
// game. Shapes without a picture are drawn flat in these colours.

#include "engine/ui/Color.h"

namespace pinloop::Palette {

using engine::ui::Color;

// Cards and their contents.
inline constexpr Color kPanel = Color::Bytes(255, 248, 234);
inline constexpr Color kPanelEdge = Color::Bytes(226, 178, 110);
inline constexpr Color kRow = Color::Bytes(248, 232, 206);
inline constexpr Color kInk = Color::Bytes(84, 58, 40);
inline constexpr Color kInkSoft = Color::Bytes(150, 122, 98);
inline constexpr Color kWhite = Color::White();

// Buttons, by what they do.
inline constexpr Color kGreen = Color::Bytes(67, 181, 85);     // confirm, buy runners
inline constexpr Color kBlue = Color::Bytes(41, 128, 235);     // track, worlds, choices
inline constexpr Color kOrange = Color::Bytes(255, 145, 20);   // merge, claim
inline constexpr Color kPink = Color::Bytes(230, 62, 110);     // pins
inline constexpr Color kPurple = Color::Bytes(137, 72, 200);   // watch an advert
inline constexpr Color kRed = Color::Bytes(232, 76, 61);       // close
inline constexpr Color kGrey = Color::Bytes(150, 150, 162);    // decline
inline constexpr Color kGold = Color::Bytes(255, 193, 30);
inline constexpr Color kTeal = Color::Bytes(0, 168, 160);

// Strips over the world: dark and see-through, with white text.
inline constexpr Color kHud = Color::Bytes(20, 24, 44, 170);
inline constexpr Color kHudFaint = Color::Bytes(255, 255, 255, 110);
inline constexpr Color kShade = Color::Bytes(10, 12, 24, 166);

// Highlights of a chosen slot.
inline constexpr Color kSelected = Color::Bytes(255, 226, 90, 110);
inline constexpr Color kFinalSelected = Color::Bytes(255, 200, 40, 190);

// A disabled button's face: dimmed, not see-through, so the world does not
// show through a button the player cannot press.
inline constexpr Color kDisabledTint = Color::Bytes(140, 140, 150);

// The lip under a raised button: the face colour, darker.
constexpr Color Darker(Color c, float f = 0.7F) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace pinloop::Palette
