#include "game/scene/SceneModels.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene3d/Animation.h"
#include "engine/scene3d/AnimationClip.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleEffect.h"
#include "engine/scene3d/TrailRenderer.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefHero.h"
#include "game/economy/RefLayout.h"
#include "game/scene/CheckPoint.h"
#include "game/scene/Factory.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "game/scene/ModelLook.h"
#include "game/scene/ScenePaths.h"

namespace pinloop {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPi = 3.14159265358979F;
// The spline's length before the level's scale: 0.8 of it at level 1 is the
// table's 9.6, each level 1.15 times more.
constexpr float kBaseSplineLength = 12;
constexpr int kSplinePoints = 16;
constexpr float kInitSplineScale = 0.8F;
constexpr float kSizeUpMul = 1.15F;

// One colour per table world, repeated for the looped worlds.
constexpr std::array<LookColor, 5> kWorldColors{{
    {0.36F, 0.70F, 0.30F, 1},  // meadow
    {0.90F, 0.78F, 0.50F, 1},  // dunes
    {0.70F, 0.88F, 0.97F, 1},  // glacier
    {0.75F, 0.22F, 0.12F, 1},  // volcano
    {0.45F, 0.25F, 0.70F, 1},  // nebula
}};
// The seven pin skins.
constexpr std::array<LookColor, CheckPoint::kSkinCount> kSkinColors{{
    {0.95F, 0.26F, 0.21F, 1},
    {1.00F, 0.60F, 0.00F, 1},
    {1.00F, 0.92F, 0.23F, 1},
    {0.30F, 0.69F, 0.31F, 1},
    {0.13F, 0.59F, 0.95F, 1},
    {0.25F, 0.32F, 0.71F, 1},
    {0.61F, 0.15F, 0.69F, 1},
}};

LookColor WorldColor(int facID) {
  const int row = ((facID - 1) % static_cast<int>(kWorldColors.size()) + static_cast<int>(kWorldColors.size())) %
                  static_cast<int>(kWorldColors.size());
  return kWorldColors[static_cast<std::size_t>(row)];
}

// Higher levels are brighter.
LookColor LevelColor(int facID, int level) {
  const LookColor base = WorldColor(facID);
  const float t = std::clamp(static_cast<float>(level - 1) / 14.0F, 0.0F, 1.0F) * 0.6F;
  return {base.r + (1 - base.r) * t, base.g + (1 - base.g) * t, base.b + (1 - base.b) * t, 1};
}

engine::PrimitiveKind MeshKind(LookPrimitive primitive) {
  switch (primitive) {
    case LookPrimitive::Sphere:
      return engine::PrimitiveKind::Sphere;
    case LookPrimitive::Box:
      return engine::PrimitiveKind::Box;
    case LookPrimitive::Cylinder:
      return engine::PrimitiveKind::Cylinder;
    case LookPrimitive::Capsule:
      return engine::PrimitiveKind::Capsule;
  }
  return engine::PrimitiveKind::Box;
}

// The look, and the engine's shape beside it so a host's renderer draws it.
ModelLook* Look(GameObject& object, LookPrimitive primitive, LookColor color, Vector3 size) {
  auto* look = object.AddComponent<ModelLook>();
  look->mPrimitive = primitive;
  look->mColor = color;
  look->mSize = size;
  auto* mesh = object.AddComponent<engine::MeshRenderer>();
  mesh->primitive = MeshKind(primitive);
  mesh->color = {color.r, color.g, color.b, color.a};
  mesh->size = size;
  return look;
}

GameObject* Child(GameObject& parent, const std::string& name, Vector3 localPosition = {}) {
  GameObject* child = engine::CreateGameObject(name, &parent);
  child->transform().SetLocalPosition(localPosition);
  return child;
}

float SplineScale(int level) { return kInitSplineScale * std::pow(kSizeUpMul, static_cast<float>(level) - 1.0F); }

// The base radius of the spline circle: its length before scaling is kBaseSplineLength.
float BaseSplineRadius() { return kBaseSplineLength / (2.0F * kPi); }

GameObject* BuildWorld(GameObject* parent, const RefFactory& row) {
  GameObject* root = engine::CreateGameObject(row.PrefabName, parent);
  // Thin, so the track standing on the same origin shows above it.
  Look(*root, LookPrimitive::Cylinder, WorldColor(row.Index), {24, 0.04F, 24});
  auto* factory = root->AddComponent<Factory>();
  GameObject* ball = Child(*root, "MergeBallPos", {0, 1.5F, 0});
  Look(*ball, LookPrimitive::Sphere, {1, 0.85F, 0.2F, 1}, {0.6F, 0.6F, 0.6F});
  GameObject* effect = Child(*root, "MergeEffect");
  auto* particles = effect->AddComponent<engine::ParticleEffect>();
  particles->playOnAwake = false;
  particles->loop = false;
  particles->duration = 0.5F;
  particles->burst = 24;
  particles->rate = 0;
  particles->startSpeed = 3;
  particles->coneAngle = 90;
  particles->startLifetime = 0.6F;
  GameObject* heroes = Child(*root, "AllHeroes");
  factory->mMergeBallPos = ball;
  factory->mMergeEffect = particles;
  factory->mAllHeroes = heroes;
  factory->mBackGroundTex = "Bg_" + row.PrefabName;
  return root;
}

std::shared_ptr<const engine::AnimationClip> PinPassClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Pass", 0.3F);
  clip->Scale({{0, {1, 1, 1}}, {0.12F, {1.25F, 1.5F, 1.25F}}, {0.3F, {1, 1, 1}}}, "Model");
  return clip;
}

GameObject* BuildPin(GameObject& pins, int index, float angle, float radius,
                     const std::shared_ptr<const engine::AnimationClip>& clip) {
  GameObject* pin =
      Child(pins, "Pin_" + std::to_string(index), {radius * std::cos(angle), 0, radius * std::sin(angle)});
  // Facing the centre, so the box is thin along the track and deep across it.
  pin->transform().SetLocalRotation(engine::Quaternion::LookRotation({-std::cos(angle), 0, -std::sin(angle)}));
  pin->SetTag(CheckPoint::kTag);
  auto* box = pin->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.5F, 2, 1.6F});
  box->SetCenter({0, 1, 0});
  auto* point = pin->AddComponent<CheckPoint>();
  GameObject* model = Child(*pin, "Model");
  model->transform().SetLocalEulerAngles({0, 180, 0});
  for (int s = 0; s < CheckPoint::kSkinCount; ++s) {
    GameObject* skin = Child(*model, "Skin_" + std::to_string(s), {0, 0.6F, 0});
    Look(*skin, LookPrimitive::Cylinder, kSkinColors[static_cast<std::size_t>(s)], {0.3F, 1.2F, 0.3F});
    skin->SetActive(s == 0);
    point->mSkin.emplace_back(skin);
  }
  GameObject* vfx = Child(*pin, "GenVfx");
  auto* gen = vfx->AddComponent<engine::ParticleEffect>();
  gen->playOnAwake = false;
  gen->burst = 12;
  gen->rate = 0;
  gen->duration = 0.4F;
  auto* anim = pin->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(clip);
  point->mModel = model;
  point->mAnim = anim;
  point->mGenVfx = gen;
  return pin;
}

GameObject* BuildTrack(GameObject* parent, const RefLayout& row) {
  GameObject* root = engine::CreateGameObject(row.PrefabName, parent);
  auto* layout = root->AddComponent<Layout>();
  const float scale = SplineScale(row.Level);
  const float splineRadius = BaseSplineRadius() * scale;
  // The runner models sit beside the spline, on the outer side.
  const float laneRadius = splineRadius - Hero::kModelOffset.x;
  const LookColor color = LevelColor(row.FactoryID, row.Level);
  Look(*root, LookPrimitive::Cylinder, {color.r * 0.6F, color.g * 0.6F, color.b * 0.6F, 1},
       {2 * laneRadius + 2, 0.1F, 2 * laneRadius + 2});

  // The turning part carries the spline itself: its children are the control points.
  GameObject* model = Child(*root, "Model");
  Look(*model, LookPrimitive::Cylinder, color, {2 * splineRadius, 0.15F, 2 * splineRadius});
  auto* spline = model->AddComponent<engine::Spline>();
  spline->SetClosed(true);
  // Points go round clockwise seen from above, so a runner's right points in
  // and its model, offset to the left, runs on the outer lane.
  const float baseRadius = BaseSplineRadius();
  for (int i = 0; i < kSplinePoints; ++i) {
    const float a = -2.0F * kPi * static_cast<float>(i) / kSplinePoints;
    Child(*model, "Point_" + std::to_string(i), {baseRadius * std::cos(a), 0, baseRadius * std::sin(a)});
  }

  GameObject* pins = Child(*root, "AllPins");
  const auto clip = PinPassClip();
  const int count = std::max(row.PinMaxNum, 0) + 1;
  for (int i = 0; i < count; ++i) {
    // Half a step off the runner places' start, so no pin stands where a runner is placed at 0.
    const float a = 2.0F * kPi * (static_cast<float>(i) + 0.5F) / static_cast<float>(count);
    BuildPin(*pins, i, a, laneRadius, clip);
  }
  layout->mModel = model;
  layout->mMoveSpline = spline;
  layout->mAllPins = pins;
  return root;
}

Vector3 RunnerSize(int level) {
  const float w = 0.35F + 0.03F * static_cast<float>(level);
  return {w, w, 2 * w};
}

GameObject* BuildRunner(GameObject* parent, const RefHero& row) {
  GameObject* root = engine::CreateGameObject(row.Prefab, parent);
  auto* hero = root->AddComponent<Hero>();
  auto* follower = root->AddComponent<engine::SplineFollower>();
  follower->SetFollowSpeed(0);
  follower->SetSpeedUnit(engine::SplineSpeedUnit::UnitsPerSecond);
  GameObject* model = Child(*root, "Model", Hero::kModelOffset);
  model->transform().SetLocalEulerAngles(Hero::kModelEuler);
  Look(*model, LookPrimitive::Capsule, LevelColor(row.FactoryID, row.Level), RunnerSize(row.Level));
  // The collider sits with the model but outside its growing scale, so it
  // stays the same small sphere at every level and neighbours never touch.
  GameObject* body = Child(*root, "Body", Hero::kModelOffset);
  auto* collider = body->AddComponent<engine::SphereCollider>();
  collider->SetIsTrigger(true);
  collider->SetRadius(0.3F);
  auto* trail = model->AddComponent<engine::TrailRenderer>();
  trail->SetEmitting(false);
  const LookColor c = LevelColor(row.FactoryID, row.Level);
  trail->startColor = {c.r, c.g, c.b, 0.8F};
  hero->mModel = model;
  hero->mSplineController = follower;
  hero->mCollider = collider;
  hero->mTrail = trail;
  return root;
}

GameObject* BuildShowRunner(GameObject* parent, const RefHero& row) {
  GameObject* root = engine::CreateGameObject(row.ShowPrefab, parent);
  GameObject* model = Child(*root, "Model");
  const Vector3 size = RunnerSize(row.Level);
  Look(*model, LookPrimitive::Capsule, LevelColor(row.FactoryID, row.Level), size * 2.0F);
  return root;
}

}  // namespace

void RegisterSceneModels() {
  for (const auto& [key, row] : RefFactory::cacheMap()) {
    const RefFactory copy = *row;
    engine::Prefabs::Register(SceneResPath(WorldModelPath(copy.PrefabName)),
                              [copy](GameObject* parent) { return BuildWorld(parent, copy); });
  }
  for (const auto& [key, row] : RefLayout::cacheMap()) {
    const RefLayout copy = *row;
    engine::Prefabs::Register(SceneResPath(TrackModelPath(copy.PrefabName)),
                              [copy](GameObject* parent) { return BuildTrack(parent, copy); });
  }
  for (const auto& [key, row] : RefHero::cacheMap()) {
    const RefHero copy = *row;
    engine::Prefabs::Register(SceneResPath(RunnerModelPath(copy.Prefab)),
                              [copy](GameObject* parent) { return BuildRunner(parent, copy); });
    engine::Prefabs::Register(SceneResPath(ShowModelPath(copy.ShowPrefab)),
                              [copy](GameObject* parent) { return BuildShowRunner(parent, copy); });
  }
}

}  // namespace pinloop
