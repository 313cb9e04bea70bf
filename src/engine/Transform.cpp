#include "engine/Transform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Lanes.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = mOwner->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

namespace {

// Never reset: a stamp names one computation of one transform (or one state of
// a transform's children) for the whole process.
std::uint64_t gLastStamp = 0;

#ifdef ENGINE_HAS_LANES
using lanes::LoadRow;
using lanes::Row;
#endif

// Scale, then rotate, then translate, into the top three rows of a matrix:
// the same products and sums as Matrix4x4::TRS, so a kept matrix is the one
// built fresh to the bit. With vector types the nine products are three
// vector products and the sums three vector sums, each lane rounded as the
// single expression of TRS is.
[[gnu::always_inline]] inline void LocalRows(Vector3 t, Quaternion r, Vector3 s, float (*out)[4]) {
  const Quaternion q = r.Normalized();
#ifdef ENGINE_HAS_LANES
  const Row v{q.x, q.y, q.z, q.w};
  const Row squares = v * v;                                           // xx yy zz
  const Row cross = v * __builtin_shufflevector(v, v, 1, 2, 0, 3);    // xy yz zx
  const Row turns = v * __builtin_shufflevector(v, v, 3, 3, 3, 3);    // xw yw zw
  const Row diagonal = __builtin_shufflevector(squares, squares, 1, 0, 0, 3) +
                       __builtin_shufflevector(squares, squares, 2, 2, 1, 3);  // yy+zz xx+zz xx+yy
  const Row w = __builtin_shufflevector(turns, turns, 2, 0, 1, 3);    // wz wx wy
  const Row one{1, 1, 1, 1};
  const Row d = one - 2.0F * diagonal;  // 00 11 22
  const Row p = 2.0F * (cross + w);     // 10 21 02
  const Row m = 2.0F * (cross - w);     // 01 12 20
  const Row scale{s.x, s.y, s.z, 0};
  const Row dm = __builtin_shufflevector(d, m, 0, 4, 1, 5);            // 00 01 11 12
  const Row pm = __builtin_shufflevector(p, m, 0, 6, 1, 2);            // 10 20 21 02
  const Row row0 = __builtin_shufflevector(dm, pm, 0, 1, 7, 3) * scale;  // 00 01 02
  const Row row1 = __builtin_shufflevector(pm, dm, 0, 6, 7, 3) * scale;  // 10 11 12
  const Row row2 = __builtin_shufflevector(pm, d, 1, 2, 6, 3) * scale;   // 20 21 22
  std::memcpy(out[0], &row0, sizeof row0);
  std::memcpy(out[1], &row1, sizeof row1);
  std::memcpy(out[2], &row2, sizeof row2);
#else
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  out[0][0] = (1 - 2 * (yy + zz)) * s.x;
  out[0][1] = 2 * (xy - wz) * s.y;
  out[0][2] = 2 * (xz + wy) * s.z;
  out[1][0] = 2 * (xy + wz) * s.x;
  out[1][1] = (1 - 2 * (xx + zz)) * s.y;
  out[1][2] = 2 * (yz - wx) * s.z;
  out[2][0] = 2 * (xz - wy) * s.x;
  out[2][1] = 2 * (yz + wx) * s.y;
  out[2][2] = (1 - 2 * (xx + yy)) * s.z;
#endif
  out[0][3] = t.x;
  out[1][3] = t.y;
  out[2][3] = t.z;
}

// Row i of the product of two affine matrices, the bottom rows being 0 0 0 1:
// a[i][0] * b0 + a[i][1] * b1 + a[i][2] * b2 + a[i][3] * (0 0 0 1), summed in
// that order as the full product does, four columns at a time where the
// compiler has vector types.
#ifdef ENGINE_HAS_LANES
void AffineProduct(const float (&a)[4][4], const float (&b)[3][4], float (&out)[4][4]) {
  const Row b0 = LoadRow(b[0]), b1 = LoadRow(b[1]), b2 = LoadRow(b[2]);
  const Row e{0, 0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    const Row r = a[i][0] * b0 + a[i][1] * b1 + a[i][2] * b2 + a[i][3] * e;
    std::memcpy(out[i], &r, sizeof r);
  }
}
#else
void AffineProduct(const float (&a)[4][4], const float (&b)[3][4], float (&out)[4][4]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * (j == 3 ? 1.0F : 0.0F);
    }
  }
}
#endif

// By the bits, which is cheaper than comparing floats: a zero of the other
// sign only sends the transform the full way, which gives the same numbers.
bool IsOneAndNoTurn(Quaternion r, Vector3 s) {
  static_assert(sizeof(Quaternion) == 4 * sizeof(std::uint32_t) && sizeof(Vector3) == 3 * sizeof(std::uint32_t));
  std::uint32_t rotation[4];
  std::uint32_t scale[3];
  std::memcpy(rotation, &r, sizeof rotation);
  std::memcpy(scale, &s, sizeof scale);
  constexpr std::uint32_t kOne = 0x3F800000U;  // 1.0F
  return (rotation[0] | rotation[1] | rotation[2] | (rotation[3] ^ kOne) | (scale[0] ^ kOne) | (scale[1] ^ kOne) |
          (scale[2] ^ kOne)) == 0;
}

bool MovesOnly(const Matrix4x4& m, Quaternion r) {
  return r == Quaternion::Identity() && m.m[0][0] == 1 && m.m[0][1] == 0 && m.m[0][2] == 0 && m.m[1][0] == 0 &&
         m.m[1][1] == 1 && m.m[1][2] == 0 && m.m[2][0] == 0 && m.m[2][1] == 0 && m.m[2][2] == 1;
}

}  // namespace

// Products with exact ones and zeros give the same numbers as the short ways
// used with placements that only move (a zero result may differ in its sign
// only), so taking them changes no result.
[[gnu::always_inline]] inline bool Transform::WorldCache::MovesOnly() {
  if (movesOnly < 0) movesOnly = engine::MovesOnly(matrix, rotation) ? 1 : 0;
  return movesOnly != 0;
}

[[gnu::always_inline]] inline void Transform::KeepLocalRows() const {
  LocalRows(mLocalPosition, mLocalRotation, mLocalScale, mLocalRows);
  mLocalMovesOnly = -1;
  mLocalKept = true;
}

// A new scale always comes with a mark (or a new transform): a follower placed every frame keeps its answer.
[[gnu::always_inline]] inline bool Transform::LocalSquare() const {
  if (mLocalSquare < 0) mLocalSquare = mLocalScale.x > 0 && mLocalScale.y > 0 && mLocalScale.z > 0 ? 1 : 0;
  return mLocalSquare != 0;
}

// Looked at when first needed: a follower's object gets new local rows every frame, but only
// its children under it ask whether they are merely set off.
[[gnu::always_inline]] inline bool Transform::LocalMovesOnly() const {
  if (mLocalMovesOnly < 0) mLocalMovesOnly = IsOneAndNoTurn(mLocalRotation, mLocalScale) ? 1 : 0;
  return mLocalMovesOnly != 0;
}

void Transform::MarkStale() {
  if (GameObject* p = mOwner->parent()) p->transform().mChildrenVersion = ++gLastStamp;
  mLocalKept = false;
  mLocalSquare = -1;
  MarkSubtreeStale();
}

void Transform::MarkSubtreeStale() {
  if (mStale) return;
  mStale = true;
  MarkChildrenStale();
}

void Transform::MarkChildrenStale() {
  // A moving object's children are mostly stale already, or have no children of their own.
  for (GameObject* child : mOwner->children()) {
    Transform& t = child->transform();
    if (t.mStale) continue;
    t.mStale = true;
    if (!child->children().empty()) t.MarkChildrenStale();
  }
}

[[gnu::always_inline]] inline void Transform::PlaceUnderMover(const WorldCache& up) const {
  WorldCache& w = mWorld;
  std::memcpy(w.matrix.m, mLocalRows, sizeof(float[3][4]));
  w.position = mLocalPosition + up.position;
  w.matrix.m[0][3] = w.position.x;
  w.matrix.m[1][3] = w.position.y;
  w.matrix.m[2][3] = w.position.z;
  w.rotation = mLocalRotation;
  w.squareAxes = LocalSquare();
  FinishWorld();
}

[[gnu::always_inline]] inline void Transform::PlaceSetOff(const WorldCache& up) const {
  // Only set off from its parent: the parent's axes, a point of the parent.
  WorldCache& w = mWorld;
  std::memcpy(w.matrix.m, up.matrix.m, sizeof(float[3][4]));
  w.position = up.matrix.MultiplyPoint(mLocalPosition);
  w.matrix.m[0][3] = w.position.x;
  w.matrix.m[1][3] = w.position.y;
  w.matrix.m[2][3] = w.position.z;
  w.rotation = up.rotation;
  w.squareAxes = up.squareAxes;
  FinishWorld();
}

// Children read since the last placement are mostly read again (a runner's
// collider by physics): one merely set off, with nothing below it, is placed at
// once from the new placement at hand; the rest are marked.
[[gnu::always_inline]] inline void Transform::PlaceOrMarkChildren() const {
  for (GameObject* child : mOwner->children()) {
    Transform& t = child->transform();
    if (t.mStale) continue;
    if (child->children().empty() && t.mLocalKept && t.LocalMovesOnly()) {
      t.PlaceSetOff(mWorld);
    } else {
      t.mStale = true;
      if (!child->children().empty()) t.MarkChildrenStale();
    }
  }
}

[[gnu::always_inline]] inline void Transform::FinishWorld() const {
  static_assert(offsetof(Transform, mWorld) + offsetof(WorldCache, matrix) + sizeof(float[3][4]) <= 3 * 64,
                "a placement's fields fill more than three lines");
  WorldCache& w = mWorld;
  // The bottom row is never written: it stays the 0 0 0 1 the matrix was made with.
  w.hasInverse = false;
  w.hasLossyScale = false;
  w.movesOnly = -1;
  w.stamp = ++gLastStamp;
  mStale = false;
}

const Transform::WorldCache& Transform::Recompute() const {
  WorldCache& w = mWorld;
  if (!mLocalKept) KeepLocalRows();
  if (const GameObject* p = mOwner->parent()) {
    WorldCache& up = p->transform().WorldToUpdate();
    if (LocalMovesOnly()) {
      PlaceSetOff(up);
      return w;
    } else if (up.MovesOnly()) {
      PlaceUnderMover(up);
      return w;
    } else {
      AffineProduct(up.matrix.m, mLocalRows, w.matrix.m);
      w.position = {w.matrix.m[0][3], w.matrix.m[1][3], w.matrix.m[2][3]};
      // A product of two unit rotations is unit to float rounding: no normalising.
      w.rotation = up.rotation * mLocalRotation;
      // A product may skew (a parent's uneven scale under a turn): not looked into.
      w.squareAxes = false;
    }
  } else {
    std::memcpy(w.matrix.m, mLocalRows, sizeof(float[3][4]));
    w.position = mLocalPosition;
    w.rotation = mLocalRotation;
    w.squareAxes = LocalSquare();
  }
  FinishWorld();
  return w;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  const WorldCache& w = World();
  if (!w.hasInverse) {
    mWorld.inverse = w.matrix.Inverse();
    mWorld.hasInverse = true;
  }
  return w.inverse;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  mLocalPosition = p != nullptr ? p->InverseTransformPoint(position) : position;
  MarkStale();
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = parent();
  mLocalRotation = (p != nullptr ? Inverse(p->rotation()) * rotation : rotation).Normalized();
  MarkStale();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  GameObject* po = mOwner->parent();
  if (po == nullptr) {
    mLocalPosition = position;
    mLocalRotation = rotation.Normalized();
    MarkStale();
    return;
  }
  Transform& p = po->transform();
  WorldCache& up = p.WorldToUpdate();
  if (!up.MovesOnly()) {
    SetUnderParent(p, position, rotation);
    return;
  }
  // What the inverse and the inverse rotation come to for a parent that only moves.
  mLocalPosition = position - up.position;
  mLocalRotation = rotation.Normalized();
  // MarkStale, and then the world placement made at once while the parent's
  // is at hand: a moved object is mostly read in the same frame.
  p.mChildrenVersion = ++gLastStamp;
  // Below a stale transform all are stale.
  const bool childrenCurrent = !mStale;
  // The rows go straight into the world matrix, not kept: an object placed in the world anew
  // every frame needs none, and a product with a parent that moved makes them again.
  mLocalKept = false;
  mLocalMovesOnly = -1;
  WorldCache& w = mWorld;
  w.position = mLocalPosition + up.position;
  LocalRows(w.position, mLocalRotation, mLocalScale, w.matrix.m);
  w.rotation = mLocalRotation;
  w.squareAxes = LocalSquare();
  FinishWorld();
  if (childrenCurrent) PlaceOrMarkChildren();
}

// Out of the line above, which a follower under a parent that only moves takes every frame.
[[gnu::noinline]] void Transform::SetUnderParent(const Transform& p, Vector3 position, Quaternion rotation) {
  const WorldCache& up = p.World();
  mLocalPosition = (up.hasInverse ? up.inverse : p.worldToLocalMatrix()).MultiplyPoint(position);
  mLocalRotation = (Inverse(up.rotation) * rotation).Normalized();
  MarkStale();
}

Vector3 Transform::lossyScale() const {
  const WorldCache& w = World();
  if (!w.hasLossyScale) {
    // Undo the world rotation; what is left on the diagonal is the scale along the own axes.
    const Quaternion back = Inverse(w.rotation);
    mWorld.lossyScale = {(back * w.matrix.GetColumn(0)).x, (back * w.matrix.GetColumn(1)).y,
                         (back * w.matrix.GetColumn(2)).z};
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
  const int from = static_cast<int>(it - siblings.begin());
  siblings.erase(it);
  const int place = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + place, mOwner);
  // A new order of the children is a new state of them (a spline's points are in sibling order).
  if (place != from) {
    if (GameObject* p = mOwner->parent()) p->transform().mChildrenVersion = ++gLastStamp;
  }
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
