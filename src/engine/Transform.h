#pragma once
// Placement of a scene object: position, rotation and scale relative to its
// parent, the world values computed through the hierarchy, and the hierarchy
// itself as seen from the transform (parent, children in sibling order,
// lookup by name). Every scene object has exactly one, for its whole life.

#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;
struct InstantiateAccess;

enum class Space { Self, World };

// On a line of its own: what a placement reads and writes (the local values,
// the flags, the world stamp, position, rotation and the matrix's rows) fills
// the first three lines, the rest comes after.
class alignas(64) Transform {
 public:
  explicit Transform(GameObject* owner) : mOwner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return mOwner; }

  // Relative to the parent.
  Vector3 localPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vector3 position) {
    mLocalPosition = position;
    MarkStale();
  }
  Quaternion localRotation() const { return mLocalRotation; }
  void SetLocalRotation(Quaternion rotation) {
    mLocalRotation = rotation.Normalized();
    MarkStale();
  }
  Vector3 localEulerAngles() const { return mLocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) {
    mLocalRotation = Quaternion::Euler(degrees);
    MarkStale();
  }
  Vector3 localScale() const { return mLocalScale; }
  void SetLocalScale(Vector3 scale) {
    mLocalScale = scale;
    MarkStale();
  }

  // In the world.
  // Inline, like the reads below: most reads of a frame find the placement still current.
  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 position);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // The world scale as far as a vector can tell it: exact unless a parent
  // with a non-uniform scale holds a rotated child (then the object is skewed).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  // Valid until this transform or one above it changes.
  const Matrix4x4& localToWorldMatrix() const { return World().matrix; }
  // Names the current world placement: unchanged while it stays, never the
  // same number again once it changed (on any transform), so a reader can
  // keep what it derived from the placement under this number.
  std::uint64_t worldVersion() const { return World().stamp; }
  // True when the world axes are known to be the object's own axes turned, each
  // with a positive scale of its own: square to each other and not mirrored
  // (so at the root, or under parents that only move or hold it merely set off).
  // False says nothing either way.
  bool worldAxesSquare() const { return World().squareAxes; }
  // Valid until this transform or one above it changes.
  const Matrix4x4& worldToLocalMatrix() const;
  // Names the state of the children: changes whenever one of them gets new
  // local values, comes, leaves, changes place among them or has its
  // destruction asked, so a reader can keep what it derived from them.
  std::uint64_t childrenVersion() const { return mChildrenVersion; }
  // Points get position, rotation and scale; directions rotation only; vectors rotation and scale.
  Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint(point); }
  Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint(point); }
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return Inverse(rotation()) * direction; }
  Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
  Vector3 InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  // Turns forward towards the point, up as close to worldUp as it can be.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());

  // Hierarchy.
  Transform* parent() const;
  // Keeps the world placement by default; with false the local values stay
  // and the object moves with its new parent. Refused (false) for a parent
  // inside the object's own subtree.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  // Null when out of range.
  Transform* GetChild(int index) const;
  // Place among the parent's children (or among the scene's root objects).
  int GetSiblingIndex() const;
  // Clamped to the range of places.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True for the transform itself and for anything below `ancestor`.
  bool IsChildOf(const Transform* ancestor) const;

  // A child by name, or a path of names "a/b/c" where each is a direct child
  // of the previous; inactive children count, destroyed ones do not.
  Transform* Find(std::string_view path) const;
  // The first descendant with that name, depth first, children in sibling order.
  Transform* FindDeep(std::string_view name) const;

 private:
  friend class GameObject;
  friend struct InstantiateAccess;

  // The world placement, kept until its inputs change: every change of the
  // local values or of the parent marks this transform and everything below
  // it stale (MarkStale), and the next read computes it again from the
  // parent's. A transform is stale from birth, so code that fills a new one's
  // local values directly (a copy being built) needs no mark.
  struct WorldCache {
    std::uint64_t stamp = 0;  // unique per computation; 0: none yet
    Vector3 position;
    // Made on first use only.
    bool hasInverse = false;
    bool hasLossyScale = false;
    // Whether the placement only moves (rotation and the matrix's 3x3 part
    // exactly the identity): then products with it are additions and copies.
    // -1: not looked at yet.
    signed char movesOnly = -1;
    bool MovesOnly();
    // The 3x3 part is a transform's own local rows, made from a unit rotation and
    // positive scales, copied without a product.
    bool squareAxes = false;
    Quaternion rotation;
    Matrix4x4 matrix;
    Matrix4x4 inverse;
    Vector3 lossyScale;
  };
  const WorldCache& World() const { return mStale ? Recompute() : mWorld; }
  const WorldCache& Recompute() const;
  // The same, for filling in what is made on first use.
  WorldCache& WorldToUpdate() const {
    if (mStale) Recompute();
    return mWorld;
  }
  // After new local values or a new parent: the parent's childrenVersion
  // moves on, and this one and everything below it compute their world
  // placement again at the next read.
  void MarkStale();
  // Stops at a stale transform: below a stale one all are stale.
  void MarkSubtreeStale();
  void MarkChildrenStale();
  void SetUnderParent(const Transform& parent, Vector3 position, Quaternion rotation);
  void KeepLocalRows() const;
  bool LocalSquare() const;
  bool LocalMovesOnly() const;
  // The world placement from the local rows under a parent that only moves.
  void PlaceUnderMover(const WorldCache& up) const;
  // The world placement of a transform only set off from its parent.
  void PlaceSetOff(const WorldCache& up) const;
  // After a new world placement made at once, in place of MarkChildrenStale.
  void PlaceOrMarkChildren() const;
  // Ends every computation of the world placement.
  void FinishWorld() const;

  GameObject* mOwner;
  Vector3 mLocalPosition;
  Quaternion mLocalRotation;
  Vector3 mLocalScale = Vector3::One();
  mutable bool mStale = true;
  // mLocalRows holds the local values as matrix rows. Most transforms that
  // move in the world (a child of a moving object) keep their local values,
  // so their world placement is one product with the parent's. Cleared with
  // every MarkStale, which every change of the local values makes, and by a
  // world placement made at once, which writes its rows into the world matrix.
  mutable bool mLocalKept = false;
  // With mLocalKept: no local rotation and a scale of one. -1: not looked at
  // yet (only a child under a parent that turns needs to know).
  mutable signed char mLocalMovesOnly = -1;
  // Every local scale positive; -1: not looked at since the last mark.
  mutable signed char mLocalSquare = -1;
  mutable WorldCache mWorld;
  std::uint64_t mChildrenVersion = 0;
  mutable float mLocalRows[3][4] = {};
};

}  // namespace engine
