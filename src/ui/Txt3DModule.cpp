/*
 * Builds a floating amount from pooled glyph models, with spaces as bare gaps. SetData formats the
 * number, restarts the timer and places the glyphs; ClearData gives them back to the pool and ends
 * the text's life. Between the two, mDynamicTxtGOs records which glyphs are on loan.
 */
#include "ui/Txt3DModule.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/ObjectPool.h"

namespace pinloop {

namespace {
constexpr float kLineOffset = 1.5F;
constexpr float kGlyphScale = 9;
constexpr float kSpaceWidth = 1;
}  // namespace

std::string Txt3DModule::GlyphName(char c) { return c == '.' ? std::string("dot") : std::string(1, c); }

void Txt3DModule::SetData(double gain, IFlyTxtParent* clearAction) {
  // Glyphs of an earlier use that was never cleared go back first.
  ReleaseGlyphs();
  SetOwner(clearAction);
  DataMgr* data = DataMgr::Instance();
  mText = mPreStr + Util::ShortStr(gain, data->mShowDecimal, false);
  StopTimer();
  if (gameObject()->activeInHierarchy()) StartTimer("Txt3DModule.Clear");

  const float n = static_cast<float>(mText.size());
  float x = 0;
  float prev = 0;
  ObjectPool& pool = ObjectPool::Instance();
  for (const char c : mText) {
    float w = kSpaceWidth;
    engine::GameObject* glyph = nullptr;
    if (c != ' ') {
      glyph = pool.Get(kGlyphPath, GlyphName(c), nullptr, false);
      if (glyph != nullptr) glyph->SetParent(gameObject(), true);
      w = data->GetSpace(c);
    }
    // x is the centre of the current character: half the previous width plus half its own further
    // on. Widths 1 and 2 give centres 0.5 and 2.
    x = x + prev * 0.5F + w * 0.5F;
    prev = w;
    // A character without a model has still advanced x, so it leaves a gap of its width.
    if (glyph == nullptr) continue;
    engine::Transform& t = glyph->transform();
    t.SetLocalEulerAngles({0, 180, 0});
    // The row shifts left by 1.5 per character, so two characters move it by 3.
    t.SetLocalPosition({x - kLineOffset * n, -kLineOffset, 0});
    t.SetLocalScale({kGlyphScale, kGlyphScale, 1});
    mDynamicTxtGOs.emplace_back(glyph);
  }
}

void Txt3DModule::ReleaseGlyphs() {
  ObjectPool& pool = ObjectPool::Instance();
  for (const auto& glyph : mDynamicTxtGOs) pool.Recycle(glyph.Get(), true);
  mDynamicTxtGOs.clear();
}

void Txt3DModule::ClearData() {
  ReleaseGlyphs();
  EndLife();
}

}  // namespace pinloop
