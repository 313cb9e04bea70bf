#include "engine/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = mOwner->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

namespace {

// Never reset: a stamp names one computation of one transform for the whole process.
std::uint64_t gLastStamp = 0;

}  // namespace

void Transform::MarkStale() {
  if (mStale) return;
  mStale = true;
  for (GameObject* child : mOwner->children()) child->transform().MarkStale();
}

const Transform::WorldCache& Transform::World() const {
  WorldCache& w = mWorld;
  if (!mStale) return w;
  const Transform* p = parent();
  const WorldCache* up = p != nullptr ? &p->World() : nullptr;
  const Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
  if (up != nullptr) {
    w.matrix = up->matrix * local;
    w.position = up->matrix.MultiplyPoint(mLocalPosition);
    w.rotation = (up->rotation * mLocalRotation).Normalized();
  } else {
    w.matrix = local;
    w.position = mLocalPosition;
    w.rotation = mLocalRotation;
  }
  w.hasInverse = false;
  w.hasLossyScale = false;
  w.stamp = ++gLastStamp;
  mStale = false;
  return w;
}

Matrix4x4 Transform::localToWorldMatrix() const { return World().matrix; }

Matrix4x4 Transform::worldToLocalMatrix() const {
  const WorldCache& w = World();
  if (!w.hasInverse) {
    mWorld.inverse = w.matrix.Inverse();
    mWorld.hasInverse = true;
  }
  return w.inverse;
}

Vector3 Transform::position() const { return World().position; }

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  mLocalPosition = p != nullptr ? p->InverseTransformPoint(position) : position;
  MarkStale();
}

Quaternion Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = parent();
  mLocalRotation = (p != nullptr ? Inverse(p->rotation()) * rotation : rotation).Normalized();
  MarkStale();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  const WorldCache& w = World();
  if (!w.hasLossyScale) {
    // Undo the world rotation; what is left on the diagonal is the scale along the own axes.
    const Matrix4x4 unrotated = Matrix4x4::TRS({}, Inverse(w.rotation), Vector3::One()) * w.matrix;
    mWorld.lossyScale = {unrotated.m[0][0], unrotated.m[1][1], unrotated.m[2][2]};
    mWorld.hasLossyScale = true;
  }
  return w.lossyScale;
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    SetLocalRotation(mLocalRotation * turn);
  } else {
    const Quaternion world = rotation();
    SetRotation(turn * world);
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  if (direction.SqrMagnitude() < 1e-12F) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  return mOwner->SetParent(parent != nullptr ? parent->mOwner : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
  GameObject* o = mOwner;
  while (o->parent() != nullptr) o = o->parent();
  return &o->transform();
}

int Transform::childCount() const { return static_cast<int>(mOwner->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = mOwner->children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  const std::vector<GameObject*>& siblings = mOwner->Siblings();
  const auto it = std::find(siblings.begin(), siblings.end(), mOwner);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<GameObject*>& siblings = mOwner->Siblings();
  const auto it = std::find(siblings.begin(), siblings.end(), mOwner);
  if (it == siblings.end()) return;
  siblings.erase(it);
  const int place = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + place, mOwner);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(mOwner->Siblings().size())); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  if (ancestor == nullptr) return false;
  for (const GameObject* o = mOwner; o != nullptr; o = o->parent()) {
    if (o == ancestor->mOwner) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = mOwner;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    GameObject* next = nullptr;
    for (GameObject* child : at->children()) {
      if (child->IsAlive() && child->name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    if (slash == std::string_view::npos) return &next->transform();
    at = next;
    path.remove_prefix(slash + 1);
  }
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (GameObject* child : mOwner->children()) {
    if (!child->IsAlive()) continue;
    if (child->name() == name) return &child->transform();
    if (Transform* found = child->transform().FindDeep(name)) return found;
  }
  return nullptr;
}

}  // namespace engine
