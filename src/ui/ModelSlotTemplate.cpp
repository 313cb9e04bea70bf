/*
 * Builds the node tree that ModelShowView drives. Both highlights are left as built here;
 * ModelShowView::SetData switches them off.
 */
#include "ui/ModelSlotTemplate.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/ModelShowArtView.h"
#include "ui/Palette.h"
#include "ui/QvButton.h"
#include "ui/WindowBuilder.h"

namespace pinloop::WindowBuilder {

QvArt::ModelShowArtView* ModelSlot(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                   engine::Vector2 size, float modelDrop, float modelScale) {
  engine::GameObject* slot = Node(parent, name, pos, size);
  auto* art = slot->AddComponent<QvArt::ModelShowArtView>();
  Flat(slot, "bgSlot", {0, 0}, size, Palette::kRow);
  art->mSelectedEffect = Flat(slot, "mSelectedEffect", {0, 0}, size, Palette::kSelected)->gameObject();
  art->mFinalSelectEffect = Frame(slot, "mFinalSelectEffect", size, Palette::kGold, 12);
  art->mMainBtn = Button(slot, "mMainBtn", {0, 0}, size, "");
  // A clear image leaves the plate and highlights visible through a button as large as the slot.
  art->mMainBtn->gameObject()->GetComponent<engine::ui::Image>()->color = engine::ui::Color::Clear();
  // A modelDrop of 0.25 in a slot 200 high puts the container at y = -50. ModelShowView sets each
  // model's own scale to one, so this container's scale sizes it.
  art->mModelRotateContainer = Node(slot, "mModelRotateContainer", {0, -size.y * modelDrop}, {0, 0});
  art->mModelRotateContainer->transform().SetLocalScale({modelScale, modelScale, modelScale});
  return art;
}

}  // namespace pinloop::WindowBuilder
