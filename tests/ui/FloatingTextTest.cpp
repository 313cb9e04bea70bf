/*
 * Follows floating earn texts, flat and 3D, from the pool to the screen and back. SetData fills a
 * text and starts its time; after two seconds, or on an earlier ClearData, it returns to the pool
 * and tells its owner through HideEarn. The Owner component stands for the world scene and records
 * these calls. Because the pool hands the same object out again, many tests check that nothing of
 * an earlier use, such as its timer, icon or callback, affects the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"
#include "ui/EffectTemplates.h"
#include "ui/FlyTxtBridge.h"
#include "ui/FxEarnProxy.h"
#include "ui/ObjectPool.h"
#include "ui/Txt3DModule.h"
#include "ui/WorldText.h"

namespace pinloop::test {
namespace {

// The world scene's side: the texts it shows and which of them cleared.
class Owner : public engine::Component, public IFlyTxtParent {
 public:
  void HideEarn(IFlyTxtChild* child) override {
    hidden.push_back(child);
    ++HiddenTotal();
  }
  std::vector<IFlyTxtChild*> hidden;
  // The total lives outside the component, so it can still be read after the owner has been
  // destroyed.
  static int& HiddenTotal() {
    static int total = 0;
    return total;
  }
};

class FloatingTextTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    RegisterEffectTemplates();
    DataMgr* data = DataMgr::Instance();
    data->Init("");
    data->Sprite_Coin = "coin";
    data->Sprite_Silver = "silver";
    owner = engine::CreateGameObject("Factory")->AddComponent<Owner>();
    // The static total outlives a test and has to be set back by hand.
    Owner::HiddenTotal() = 0;
  }
  static FxEarnProxy* FlatText() {
    return ObjectPool::Instance().Get("Particle", "CoinFlyTxt", nullptr, true)->GetComponent<FxEarnProxy>();
  }
  static Txt3DModule* Text3D() {
    return ObjectPool::Instance().Get("Particle", "CoinFly3DTxt", nullptr, true)->GetComponent<Txt3DModule>();
  }
  // A text counts as returned only when it is both inactive and parented under the pool.
  static bool Idle(const engine::Component* c) {
    return !c->gameObject()->activeSelf() && c->gameObject()->parent() == ObjectPool::Instance().GetTrans()->gameObject();
  }
  Owner* owner = nullptr;
};

TEST_F(FloatingTextTest, FlatTextByEarnType) {
  const struct {
    FxEarnType type;
    double gain;
    bool showDecimal;
    const char* text;
    bool iconShown;
    const char* sprite;  // when shown
  } cases[] = {
      // One pooled text goes through every row: Default leaves the icon as the model has it.
      {FxEarnType::Default, 2.5, false, "+2", false, ""},
      {FxEarnType::Gold, 1500, false, "+1.5K", true, "coin"},
      {FxEarnType::Silver, 250, false, "+250", true, "silver"},
      {FxEarnType::Default, 250, true, "+250", true, "silver"},
      {FxEarnType::Damage, 250, false, "-250", false, ""},
      {FxEarnType::HP, 2.5, false, "+2.5", false, ""},
  };
  // Clearing the text at the end of a row lets the next row get the same object. The fourth row
  // therefore still shows the silver icon of the third. Without decimals 2.5 becomes +2 for
  // Default, while HP shows +2.5 even with the flag off.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    FxEarnProxy* text = FlatText();
    ASSERT_NE(text->txtEarn, nullptr);
    ASSERT_NE(text->mImg, nullptr);
    text->SetData(c.gain, owner, c.type, c.showDecimal);
    EXPECT_EQ(text->txtEarn->text, c.text);
    EXPECT_EQ(text->mImg->gameObject()->activeSelf(), c.iconShown);
    if (c.iconShown) {
      EXPECT_EQ(text->mImg->sprite, c.sprite);
    }
    text->ClearData();
  }
}

// A text reused for the same amount keeps its made text; anything it was
// made from changing makes it anew.
TEST_F(FloatingTextTest, FlatTextReusedFollowsItsPrefixAndAmount) {
  FxEarnProxy* text = FlatText();
  const struct {
    const char* prefix;
    double gain;
    const char* text;
  } rows[] = {{"+", 1500, "+1.5K"}, {"+", 1500, "+1.5K"}, {"x", 1500, "x1.5K"}, {"x", 0.0, "x0"}, {"x", -0.0, "x0"}};
  // Negative zero must read x0 like plain zero, without a minus sign.
  for (const auto& row : rows) {
    text->mPreStr = row.prefix;
    text->SetData(row.gain, owner, FxEarnType::Default, false);
    EXPECT_EQ(text->txtEarn->text, row.text);
    // Spoiling the widget's text proves that the next SetData writes it again, even when prefix
    // and amount are unchanged and the made string can be kept.
    text->txtEarn->text = "overwritten";
  }
}

TEST_F(FloatingTextTest, FlatTextClearsItselfAfterTwoSeconds) {
  FxEarnProxy* text = FlatText();
  text->SetData(42, owner);
  EXPECT_EQ(text->txtEarn->text, "+42");
  Frames(114);  // 1.9 s
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_TRUE(owner->hidden.empty());
  // 121 frames in all, a little over the two seconds.
  Frames(7);
  EXPECT_TRUE(Idle(text));
  EXPECT_THAT(owner->hidden, ::testing::ElementsAre(text));
}

TEST_F(FloatingTextTest, Text3DPlacesOneCentredGlyphPerCharacter) {
  Txt3DModule* text = Text3D();
  text->SetData(1500, owner);
  EXPECT_EQ(text->mText, "+1.5K");
  // Advances: "+" 3, "1" 2.75, "." 1, "5" 3, "K" 3; centred by -1.5 x 5.
  const struct {
    const char* name;
    float x;
  } expected[] = {{"+(Clone)", -6}, {"1(Clone)", -3.125F}, {"dot(Clone)", -1.25F}, {"5(Clone)", 0.75F}, {"K(Clone)", 3.75F}};
  ASSERT_EQ(text->mDynamicTxtGOs.size(), std::size(expected));
  // A glyph sits at the sum of the advances before it plus half its own. For "5" that is 3 + 2.75
  // + 1 + 1.5 = 8.25, less 7.5 gives 0.75. The shift is 1.5 per character, not half of the real
  // width of 12.75.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    engine::GameObject* glyph = text->mDynamicTxtGOs[i].Get();
    ASSERT_NE(glyph, nullptr);
    SCOPED_TRACE(glyph->name());
    EXPECT_EQ(glyph->name(), expected[i].name);
    EXPECT_EQ(glyph->parent(), text->gameObject());
    EXPECT_TRUE(glyph->activeSelf());
    const engine::Transform& t = glyph->transform();
    EXPECT_NEAR(t.localPosition().x, expected[i].x, 1e-4);
    EXPECT_NEAR(t.localPosition().y, -1.5, 1e-4);
    EXPECT_EQ(t.localScale(), (engine::Vector3{9, 9, 1}));
    EXPECT_NEAR(t.localEulerAngles().y, 180, 1e-3);
  }
  // The dot's model goes by a word for its name, while the character it shows is still the dot
  // itself.
  EXPECT_EQ(text->mDynamicTxtGOs[2].Get()->GetComponent<WorldText>()->text, ".");
}

TEST_F(FloatingTextTest, Text3DSpaceAdvancesWithoutAGlyph) {
  Txt3DModule* text = Text3D();
  text->mPreStr = "+ ";
  text->SetData(7, owner);
  // "+" 3, " " 1, "7" 3: x = 1.5, 3.5, 5.5, less 1.5 x 3.
  ASSERT_EQ(text->mDynamicTxtGOs.size(), 2U);
  // The space has no glyph but still counts as one of the three characters in the centring.
  EXPECT_NEAR(text->mDynamicTxtGOs[0].Get()->transform().localPosition().x, -3, 1e-4);
  EXPECT_NEAR(text->mDynamicTxtGOs[1].Get()->transform().localPosition().x, 1, 1e-4);
}

TEST_F(FloatingTextTest, Text3DGivesItsGlyphsBackAndTheNextTextReusesThem) {
  Txt3DModule* text = Text3D();
  text->SetData(1500, owner);
  // Counted while all glyphs are in use, so the equal count at the end shows that the second text
  // made no new objects.
  const std::size_t objects = engine::CurrentScene().Objects().size();
  Frames(121);
  EXPECT_TRUE(Idle(text));
  EXPECT_TRUE(text->mDynamicTxtGOs.empty());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("K(Clone)"), 1U);
  EXPECT_THAT(owner->hidden, ::testing::ElementsAre(text));

  Txt3DModule* next = Text3D();
  EXPECT_EQ(next, text);
  next->SetData(1500, owner);
  EXPECT_EQ(engine::CurrentScene().Objects().size(), objects);
}

TEST_F(FloatingTextTest, EarlyClearAndReuseKeepTheNewTextItsFullTime) {
  FxEarnProxy* text = FlatText();
  text->SetData(1, owner);
  Frames(90);  // 1.5 s
  text->ClearData();
  FxEarnProxy* again = FlatText();
  ASSERT_EQ(again, text);
  again->SetData(2, owner);
  // Now 2.1 s after the first SetData but only 0.6 s after the second. A timer left from the first
  // use would have hidden the text here.
  Frames(36);  // past the first use's 2 s
  EXPECT_TRUE(again->gameObject()->activeSelf());
  // The one entry comes from the early ClearData; the old timer must not add another.
  EXPECT_EQ(owner->hidden.size(), 1U);
  // 126 frames since the second SetData make 2.1 s, so the new text has had its full time.
  Frames(90);
  EXPECT_TRUE(Idle(again));
  EXPECT_EQ(owner->hidden.size(), 2U);
}

TEST_F(FloatingTextTest, TextOutlivingItsOwnerOrDestroyedDoesNothingLater) {
  FxEarnProxy* flat = FlatText();
  Txt3DModule* deep = Text3D();
  flat->SetData(1, owner);
  deep->SetData(1, owner);
  // The texts lose their owner while they are showing. They must still return to the pool by
  // themselves, with nobody left to tell.
  engine::Destroy(owner->gameObject());
  Frames(130);
  EXPECT_EQ(Owner::HiddenTotal(), 0);
  EXPECT_TRUE(Idle(flat));
  EXPECT_TRUE(Idle(deep));

  auto* other = engine::CreateGameObject("Factory2")->AddComponent<Owner>();
  FxEarnProxy* doomed = FlatText();
  doomed->SetData(1, other);
  // The reverse case: the text goes and the owner stays, and the owner must not hear of a text
  // that no longer exists.
  engine::Destroy(doomed->gameObject());
  Frames(130);
  EXPECT_TRUE(other->hidden.empty());
}

TEST_F(FloatingTextTest, CallbackOwnerHearsOnlyTheTextEndingByItself) {
  for (const char* model : {"CoinFlyTxt", "CoinFly3DTxt"}) {
    SCOPED_TRACE(model);
    int ended = 0;
    engine::GameObject* text = ObjectPool::Instance().Get("Particle", model, nullptr, true);
    ASSERT_TRUE(SetEarnText(*text, 10, [&ended, text](engine::GameObject* ending) {
      EXPECT_EQ(ending, text);
      ++ended;
    }));
    // The text runs out by itself, so the callback comes once, with the text's own object.
    Frames(121);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(text->activeSelf());

    engine::GameObject* again = ObjectPool::Instance().Get("Particle", model, nullptr, true);
    ASSERT_TRUE(SetEarnText(*again, 10, [&ended](engine::GameObject*) { ++ended; }));
    // Here the caller ends the text itself. The callback must stay silent, also after the time the
    // text would have had, so the count remains 1.
    ClearEarnText(*again);
    Frames(121);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(again->activeSelf());
  }
  // An object with no earn text on it is refused with false.
  EXPECT_FALSE(SetEarnText(*engine::CreateGameObject("plain"), 1, [](engine::GameObject*) {}));
}

// The text's end callback lives on a component the text keeps after the
// first use; one destroyed in between must give way to a new one, whether
// its object has let go of it yet or not.
TEST_F(FloatingTextTest, EndCallbackReachesItsOwnerAfterItsComponentWasDestroyed) {
  for (const char* model : {"CoinFlyTxt", "CoinFly3DTxt"}) {
    for (const bool flushedFirst : {false, true}) {
      SCOPED_TRACE(std::string(model) + (flushedFirst ? " flushed" : " pending"));
      int first = 0;
      int second = 0;
      engine::GameObject* text = ObjectPool::Instance().Get("Particle", model, nullptr, true);
      ASSERT_TRUE(SetEarnText(*text, 10, [&first](engine::GameObject*) { ++first; }));
      // The component that holds the callback is found by its interface, so the test need not know
      // its type.
      for (const auto& c : text->components()) {
        if (dynamic_cast<IFlyTxtParent*>(c.get()) != nullptr) engine::Destroy(c.get());
      }
      // Running a frame carries out the pending destruction; without it the object still lists the
      // doomed component when the next callback is set.
      if (flushedFirst) Frames(1);
      ASSERT_TRUE(SetEarnText(*text, 10, [&second](engine::GameObject*) { ++second; }));
      Frames(121);
      // The callback of the destroyed component must never run, and the new one must run exactly
      // once.
      EXPECT_EQ(first, 0);
      EXPECT_EQ(second, 1);
    }
  }
}

}  // namespace
}  // namespace pinloop::test
