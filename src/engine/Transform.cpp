#include "engine/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = mOwner->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
  const Transform* p = parent();
  return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  mLocalPosition = p != nullptr ? p->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p != nullptr ? (p->rotation() * mLocalRotation).Normalized() : mLocalRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = parent();
  mLocalRotation = (p != nullptr ? Inverse(p->rotation()) * rotation : rotation).Normalized();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  // Undo the world rotation; what is left on the diagonal is the scale along the own axes.
  const Matrix4x4 unrotated = Matrix4x4::TRS({}, Inverse(rotation()), Vector3::One()) * localToWorldMatrix();
  return {unrotated.m[0][0], unrotated.m[1][1], unrotated.m[2][2]};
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
