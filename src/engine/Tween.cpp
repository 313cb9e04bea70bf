/*
 * Moves values from a start to an end over time, one pass per frame, and hands out small handles
 * to steer each move. A start function builds a core for its kind of value, and the runner stores
 * it in a slot and returns a handle made of slot and serial. Each handle call looks the core up
 * again, so a handle whose tween has ended does nothing. A pass adds frame time to each running
 * core, reads its start value once the delay is over, then eases, writes and calls back. Ending a
 * tween only marks it; its memory goes when the pass closes, because callbacks may start, kill or
 * rewind tweens midway.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/StaticReset.h"
#include "engine/Transform.h"

namespace engine {

// Bridge between the public handle and the slot table: Runner::Add packs a slot and serial into a
// handle, Runner::Find takes them apart again.
struct TweenAccess {
  static Tween Make(std::uint32_t slot, std::uint64_t serial) { return {slot, serial}; }
  static std::uint32_t Slot(const Tween& t) { return t.mSlot; }
  static std::uint64_t Serial(const Tween& t) { return t.mSerial; }
};

namespace {

// Summed frame steps drift by a few ulps (60 steps of 1/60 s are not exactly
// 1 s); a tween whose end is closer than this is at its end.
constexpr double kTimeEpsilon = 1e-7;

// EnumMembers returns spans over these arrays, so they must live as long as the process.
constexpr std::array kLoopTypes{LoopType::Restart, LoopType::Yoyo, LoopType::Incremental};
constexpr std::array kRotateModes{RotateMode::Fast, RotateMode::Beyond360};

// A handle finds its object in its slot, without the search by id: every live
// tween asks this of its object every frame.
[[gnu::always_inline]] inline bool Alive(const Handle<const Object>& h) { return h.Id() == 0 || h.Get() != nullptr; }

// What every tween shares; the kinds differ in what they read and write.
class Core {
 public:
  virtual ~Core() = default;
  // Reads the start values from the target.
  virtual void Begin() = 0;
  // Writes the value at eased fraction e; `loop` counts the increments of incremental loops.
  virtual void Apply(double e, int loop) = 0;

  // An id of 0 counts as alive, so a value tween with no link and no target is never stopped by
  // this test.
  bool TargetAlive() const { return Alive(link) && Alive(target); }
  // Killing by scene object therefore also reaches a tween whose SetTarget named a component on
  // that object.
  bool Matches(InstanceId id) const { return id == link.Id() || id == target.Id() || id == owner; }

  // 0 until Runner::Add numbers it; Find refuses 0, so no handle can name an unnumbered core.
  std::uint64_t serial = 0;
  Handle<const Object> link;    // the scene object a transform tween writes to; never changes
  Handle<const Object> target;  // set by SetTarget; none by default
  InstanceId owner = 0;   // the target's scene object when the target is a component
  int rewinds = 0;        // counts Restart/Rewind calls, so a step can tell it was restarted
  double duration = 0;
  double delay = 0;
  double elapsed = 0;  // since creation, delay included
  Ease ease = kDefaultEase;
  // -1 repeats without end; otherwise at least 1, as SetLoops enforces.
  int loops = 1;
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  // Set just before Begin. From then on SetDelay, SetLoops and SetRelative are ignored, since the
  // start and end values are already fixed.
  bool begun = false;
  bool paused = false;
  // Never cleared once set. Find, Step and ForTarget skip a killed core, and Compact frees it
  // later.
  bool killed = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
};

// Interpolation per value type; both ends are exact. Inline: every live tween mixes every frame.
[[gnu::always_inline]] inline float Mix(float a, float b, double e) {
  if (e == 0) return a;
  // The sum below can miss b by a rounding step; returning b itself lands a finished tween exactly
  // on its end.
  if (e == 1) return b;
  return a + (b - a) * static_cast<float>(e);
}
[[gnu::always_inline]] inline Vector3 Mix(Vector3 a, Vector3 b, double e) {
  if (e == 0) return a;
  if (e == 1) return b;
  return a + (b - a) * static_cast<float>(e);
}
// Along the shorter arc; unlike Slerp it is not clamped, so overshooting eases overshoot.
Quaternion Mix(Quaternion a, Quaternion b, double e) {
  if (e == 0) return a;
  if (e == 1) return b;
  double dot = Dot(a, b);
  Quaternion c = b;
  // q and -q are the same rotation. A negative dot means b lies the long way round, so its negated
  // twin is used instead.
  if (dot < 0) {
    dot = -dot;
    c = {-b.x, -b.y, -b.z, -b.w};
  }
  double wa = 1 - e;
  double wc = e;
  // Near a dot of 1 the sine gets close to zero and the division loses precision, so the plain
  // linear weights stay. For rotations 90 degrees apart, dot is 0.7071 and theta 0.7854; at e =
  // 0.5 both weights are 0.3827 / 0.7071 = 0.5412.
  if (dot < 0.9995) {
    const double theta = std::acos(dot);
    const double s = std::sin(theta);
    wa = std::sin((1 - e) * theta) / s;
    wc = std::sin(e * theta) / s;
  }
  const auto fa = static_cast<float>(wa);
  const auto fc = static_cast<float>(wc);
  return Quaternion{a.x * fa + c.x * fc, a.y * fa + c.y * fc, a.z * fa + c.z * fc, a.w * fa + c.w * fc}.Normalized();
}

float Offset(float from, float by) { return from + by; }
Vector3 Offset(Vector3 from, Vector3 by) { return from + by; }
// Multiplied on the right, so `by` turns about the start rotation's own axes.
Quaternion Offset(Quaternion from, Quaternion by) { return (from * by).Normalized(); }

// The value after `count` whole changes from `from` to `to`.
float Repeat(float from, float to, int count) { return from + (to - from) * static_cast<float>(count); }
Vector3 Repeat(Vector3 from, Vector3 to, int count) { return from + (to - from) * static_cast<float>(count); }
// Scales the turn's angle rather than multiplying quaternions repeatedly. A 90 degree change has w
// = 0.7071 and half = 0.7854; with count 3 the angle is 2 * 0.7854 * 3 radians, or 270 degrees.
Quaternion Repeat(Quaternion from, Quaternion to, int count) {
  Quaternion delta = (to * Inverse(from)).Normalized();
  // Picks the shorter of the two equal turns, matching the arc Mix takes.
  if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  // Rounding can push w slightly past 1, where acos would give NaN.
  const double half = std::acos(std::clamp(static_cast<double>(delta.w), -1.0, 1.0));
  const Vector3 axis{delta.x, delta.y, delta.z};
  // With no turn between the two there is no axis to normalise, and any count of it leaves the
  // start as it is.
  if (half < 1e-7 || axis.SqrMagnitude() <= 0) return from;
  const auto degrees = static_cast<float>(2 * half * count * kRad2Deg);
  return (Quaternion::AngleAxis(degrees, axis.Normalized()) * from).Normalized();
}

// The value at eased progress `e` of loop `loop` of a change from `from` to `end`.
template <typename V>
[[gnu::always_inline]] inline V ValueAt(V from, V end, double e, int loop) {
  if (loop == 0) return Mix(from, end, e);
  // Both ends move on by whole changes. From 2 to 5 in loop 2, the ends are 8 and 11, so e = 0.5
  // gives 9.5.
  return Mix(Repeat(from, end, loop), Repeat(from, end, loop + 1), e);
}

// Core for a value reached through function objects, with its start either read by a getter or
// given up front.
template <typename V>
class ValueCore final : public Core {
 public:
  ValueCore(std::function<V()> getter, std::function<void(V)> setter, V to)
      : mGetter(std::move(getter)), mSetter(std::move(setter)), mTo(to) {}
  ValueCore(V from, std::function<void(V)> setter, V to) : mSetter(std::move(setter)), mTo(to), mFrom(from) {}

  void Begin() override {
    // Read when the delay has passed, not at creation, so changes made to the value meanwhile are
    // picked up.
    if (mGetter) mFrom = mGetter();
    // With a start of 3 and a `to` of 4, a relative tween ends at 7 and an absolute one at 4.
    mEnd = relative ? Offset(mFrom, mTo) : mTo;
  }
  void Apply(double e, int loop) override { mSetter(ValueAt(mFrom, mEnd, e, loop)); }

 private:
  std::function<V()> mGetter;  // empty: the start was given
  std::function<void(V)> mSetter;
  V mTo;
  V mFrom{};
  V mEnd{};
};

// A transform's value, read and written through the transform itself rather
// than through function objects; the values are those of ValueCore.
template <typename V, typename Get, typename Set>
class TransformCore final : public Core {
 public:
  // Getter and setter are kept under their own lambda types, so calls to them can be inlined into
  // the virtual Begin and Apply.
  TransformCore(Get getter, Set setter, V to) : mGetter(getter), mSetter(setter), mTo(to) {}

  void Begin() override {
    mFrom = mGetter();
    mEnd = relative ? Offset(mFrom, mTo) : mTo;
  }
  void Apply(double e, int loop) override { mSetter(ValueAt(mFrom, mEnd, e, loop)); }

 private:
  Get mGetter;
  Set mSetter;
  V mTo;
  V mFrom{};
  V mEnd{};
};

// Moves a transform along a curve through its position at Begin and the given points, optionally
// facing the way it goes.
class PathCore final : public Core {
 public:
  PathCore(Transform* transform, bool local, std::vector<Vector3> points, PathOptions options)
      : mTransform(transform), mLocal(local), mPoints(std::move(points)), mOptions(options) {}

  void Begin() override {
    const Vector3 start = mLocal ? mTransform->localPosition() : mTransform->position();
    std::vector<Vector3> all;
    all.reserve(mPoints.size() + 1);
    all.push_back(start);
    // Relative points are each measured from the start, not from the point before: start x = 1
    // with points 2 and 5 gives 3 and 6.
    for (const Vector3& p : mPoints) all.push_back(relative ? start + p : p);
    // The whole path's displacement, taken before `all` is moved away below. Incremental loop n
    // runs the same curve n displacements further on.
    mShift = all.back() - start;
    mPath = TweenPath(std::move(all), mOptions.type, mOptions.resolution);
  }
  void Apply(double e, int loop) override {
    const Vector3 shift = mShift * static_cast<float>(loop);
    const Vector3 p = mPath.PointAt(e) + shift;
    if (mLocal) {
      mTransform->SetLocalPosition(p);
    } else {
      mTransform->SetPosition(p);
    }
    if (!mOptions.orientToPath) return;
    // Look-ahead distance as a share of path progress. At e = 1 the direction is PointAt(1) minus
    // PointAt(0.99).
    constexpr double kLook = 0.01;
    // Face the way the path goes: a little ahead, or from a little behind at the very end.
    const Vector3 direction =
        e + kLook <= 1 ? mPath.PointAt(e + kLook) + shift - p : p - (mPath.PointAt(e - kLook) + shift);
    // Two equal points give no direction, so the last rotation is kept.
    if (direction.SqrMagnitude() <= 1e-12F) return;
    const Quaternion facing = Quaternion::LookRotation(direction);
    if (mLocal) {
      mTransform->SetLocalRotation(facing);
    } else {
      mTransform->SetRotation(facing);
    }
  }

 private:
  // Not owned. The runner checks the link to this transform's scene object before it calls Begin
  // or Apply.
  Transform* mTransform;
  bool mLocal;
  std::vector<Vector3> mPoints;
  PathOptions mOptions;
  TweenPath mPath;
  Vector3 mShift;
};

// Jolts a transform about its starting world position. Begin draws a list of offsets that starts
// and ends at zero, and Apply walks along it in straight segments of equal progress.
class ShakeCore final : public Core {
 public:
  ShakeCore(Transform* transform, float strength, int vibrato, float randomness, bool snapping, bool fadeOut)
      : mTransform(transform),
        mStrength(strength),
        mVibrato(std::max(vibrato, 1)),
        mRandomness(randomness),
        mSnapping(snapping),
        mFadeOut(fadeOut) {}

  void Begin() override {
    mStart = mTransform->position();
    // Needs `duration`, which Start sets before the core is added. A vibrato of 10 over 0.5 s
    // gives 5 moves; at least two are needed to go out and come back.
    const int moves = std::max(2, static_cast<int>(std::lround(mVibrato * duration)));
    mOffsets.assign(1, Vector3::Zero());
    Vector3 direction = RandomDirection();
    for (int i = 0; i < moves - 1; ++i) {
      // Fading with 5 moves and strength 1 gives sizes 0.8, 0.6, 0.4 and 0.2. With the zero at
      // each end that is six offsets, or five segments.
      const float size = mFadeOut ? mStrength * static_cast<float>(moves - 1 - i) / static_cast<float>(moves) : mStrength;
      mOffsets.push_back(direction * size);
      // Back the other way, turned by up to the randomness about a random perpendicular.
      Vector3 axis = Cross(direction, RandomDirection()).Normalized();
      // The cross product vanishes when the random direction is parallel to the current one. Up is
      // tried next, then right for a direction that is itself vertical.
      if (axis.SqrMagnitude() <= 0) axis = Cross(direction, Vector3::Up()).Normalized();
      if (axis.SqrMagnitude() <= 0) axis = Vector3::Right();
      direction = (Quaternion::AngleAxis(Random::Range(-mRandomness, mRandomness), axis) * -direction).Normalized();
    }
    // The closing zero brings the transform back to where it began when e reaches 1.
    mOffsets.push_back(Vector3::Zero());
  }
  void Apply(double e, int /*loop*/) override {
    const double moves = static_cast<double>(mOffsets.size() - 1);
    const double at = e * moves;
    // With 5 moves, e = 0.5 gives at = 2.5: halfway from offset 2 to offset 3. A negative value
    // must be raised to 0 before the cast, which is undefined for it, and the upper bound keeps i
    // + 1 inside the list at e = 1.
    const auto i = std::clamp(static_cast<std::size_t>(std::max(at, 0.0)), std::size_t{0}, mOffsets.size() - 2);
    Vector3 offset = Mix(mOffsets[i], mOffsets[i + 1], std::clamp(at - static_cast<double>(i), 0.0, 1.0));
    if (mSnapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    // Written from the stored start, so offsets don't add up, but anything else that moves the
    // object during the shake is overwritten.
    mTransform->SetPosition(mStart + offset);
  }

 private:
  // Uniform over the sphere: equal steps in height cover equal areas, so z and the angle can be
  // drawn independently. The max keeps rounding from putting a negative number under the root.
  static Vector3 RandomDirection() {
    const float z = Random::Range(-1.0F, 1.0F);
    const float angle = Random::Range(0.0F, 360.0F) * kDeg2Rad;
    const float r = std::sqrt(std::max(0.0F, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
  }

  Transform* mTransform;
  float mStrength;
  int mVibrato;
  float mRandomness;
  bool mSnapping;
  bool mFadeOut;
  Vector3 mStart;
  std::vector<Vector3> mOffsets;
};

// Owns every tween. Slots keep their tween until the end of a pass, so a
// killed tween's memory stays valid while callbacks of the same pass run.
class Runner {
 public:
  // The first use builds the runner and hooks it into the frame and the reset. Both hooks keep the
  // raw pointer, which is why the runner is never deleted.
  static Runner& Get() {
    static Runner* runner = [] {
      auto* r = new Runner();  // lives for the process; reset, never torn down
      RegisterReset(ResetPhase::Scene, [r] { r->Clear(); });
      Engine::Get().AddStage(FrameStage::Tweens, [r] { r->Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
      return r;
    }();
    return *runner;
  }

  Tween Add(std::unique_ptr<Core> core) {
    core->serial = mNextSerial++;
    std::uint32_t slot = 0;
    if (mFree.empty()) {
      slot = static_cast<std::uint32_t>(mSlots.size());
      mSlots.push_back(nullptr);
    } else {
      slot = mFree.back();
      mFree.pop_back();
    }
    // Copied out first, because `core` is empty after the move below.
    const std::uint64_t serial = core->serial;
    mSlots[slot] = std::move(core);
    mOrder.push_back(slot);
    return TweenAccess::Make(slot, serial);
  }

  // A slot is reused after its tween is freed, so the serial must match too: an old handle to slot
  // 3 doesn't find the newer tween there. Killed tweens count as gone even before their memory is
  // freed.
  Core* Find(const Tween& tween) const {
    const std::uint32_t slot = TweenAccess::Slot(tween);
    const std::uint64_t serial = TweenAccess::Serial(tween);
    if (serial == 0 || slot >= mSlots.size()) return nullptr;
    Core* core = mSlots[slot].get();
    return core != nullptr && core->serial == serial && !core->killed ? core : nullptr;
  }

  void Step(double dt, double unscaledDt) {
    // A callback that steps the tweens again returns here, so no tween advances twice and Compact
    // can't free cores still in use by the outer pass.
    if (mStepping) return;
    mStepping = true;
    // Tweens added by callbacks of this pass wait for the next one.
    const std::size_t count = mOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
      // The reference survives callbacks that add tweens: mSlots may reallocate, but the cores it
      // points to stay put.
      Core& core = *mSlots[mOrder[i]];
      if (core.killed || core.paused) continue;
      Advance(core, core.unscaled ? unscaledDt : dt);
    }
    mStepping = false;
    Compact();
  }

  // Calls `action` on every live tween bound to `id` that existed when the call began.
  template <typename F>
  int ForTarget(InstanceId id, F&& action) {
    int affected = 0;
    const std::size_t count = mOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
      Core& core = *mSlots[mOrder[i]];
      // An id of 0 selects every live tween.
      if (core.killed || (id != 0 && !core.Matches(id))) continue;
      action(core);
      ++affected;
    }
    return affected;
  }

  int ActiveCount() const {
    int n = 0;
    // Killed tweens stay in the order list until Compact, so they have to be left out here.
    for (const std::uint32_t slot : mOrder) n += mSlots[slot]->killed ? 0 : 1;
    return n;
  }

  static void Kill(Core& core, bool complete) {
    // Without `complete`, or with a dead target, the tween stops where it is and onComplete
    // doesn't run.
    if (!complete || !core.TargetAlive()) {
      core.killed = true;
      return;
    }
    // Completing a tween still in its delay must read the start first, or there would be no end
    // value to write.
    if (!core.begun) {
      core.begun = true;
      core.Begin();
    }
    // Finite tweens jump to the end of their last loop, endless ones to the end of the current
    // loop. A Yoyo with 4 loops ends in loop 3, which runs backwards, so it finishes on its start
    // value.
    const int loop = core.loops < 0 ? CurrentLoop(core) : core.loops - 1;
    ApplyAt(core, 1.0, loop);
    core.completedLoops = loop + 1;
    Finish(core);
  }

  // Back to the start values; the tween plays again from its beginning.
  static void Rewind(Core& core, bool includeDelay) {
    if (!core.TargetAlive()) {
      core.killed = true;
      return;
    }
    // Before Begin nothing has been written, so there is nothing to put back. `begun` stays set,
    // so a replay uses the start and end values already read.
    if (core.begun) ApplyAt(core, 0.0, 0);
    ++core.rewinds;
    // Starting at the delay makes the played time 0 and skips the wait.
    core.elapsed = includeDelay ? 0 : core.delay;
    core.completedLoops = 0;
  }

 private:
  static int CurrentLoop(const Core& core) {
    const double played = std::max(0.0, core.elapsed - core.delay);
    if (core.duration <= 0) return 0;
    // The epsilon counts a played time of 1.99999999 with duration 1 as loop 2. The cap keeps a
    // long endless tween inside int range, with room for loop + 1.
    return static_cast<int>(std::min(std::floor((played + kTimeEpsilon) / core.duration), 1e9));
  }

  static void ApplyAt(Core& core, double t, int loop) {
    // Odd Yoyo loops mirror time before easing, so the way back retraces the way there instead of
    // easing afresh.
    const bool backwards = core.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double e = Evaluate(core.ease, backwards ? 1 - t : t);
    // Other loop types pass 0, which keeps ValueAt on the original start and end.
    core.Apply(e, core.loopType == LoopType::Incremental ? loop : 0);
  }

  static void Finish(Core& core) {
    // Marked before the action runs, so inside onComplete the tween's own handle already finds
    // nothing.
    core.killed = true;
    // Moved out first: the action may kill or restart anything, this tween included.
    const std::function<void()> action = std::move(core.onComplete);
    if (action) action();
  }

  static void Advance(Core& core, double dt) {
    if (!core.TargetAlive()) {
      core.killed = true;
      return;
    }
    core.elapsed += dt;
    // During the delay nothing is read or written and onUpdate isn't called.
    if (core.elapsed + kTimeEpsilon < core.delay) return;
    if (!core.begun) {
      core.begun = true;
      core.Begin();
    }
    const double played = std::max(0.0, core.elapsed - core.delay);
    bool finished = false;
    int loop = 0;
    double t = 1;
    // A zero duration finishes on the first step after the delay, even with endless loops: loops =
    // -1 gives loop 0.
    if (core.duration <= 0) {
      finished = true;
      loop = std::max(core.loops, 1) - 1;
    } else if (core.loops > 0 && played + kTimeEpsilon >= core.duration * core.loops) {
      finished = true;
      loop = core.loops - 1;
    } else {
      // A single loop not yet at its end is in its first loop; no division needed to tell.
      loop = core.loops == 1 ? 0 : CurrentLoop(core);
      // With duration 2 and 5 seconds played, loop is 2 and t = (5 - 4) / 2 = 0.5. When the
      // epsilon has already moved the loop on, the difference is slightly negative and is clamped
      // to 0.
      t = std::clamp((played - loop * core.duration) / core.duration, 0.0, 1.0);
    }
    // Stored before the value is written, so the setter and onUpdate see the current count.
    core.completedLoops = finished ? loop + 1 : loop;
    ApplyAt(core, t, loop);
    const int rewinds = core.rewinds;
    if (core.onUpdate) {
      // A copy: the action may replace its own callback.
      const std::function<void()> update = core.onUpdate;
      update();
    }
    // onUpdate may have killed or restarted this tween; finishing it then would end a replay that
    // has just begun.
    if (!finished || core.killed || core.rewinds != rewinds) return;
    // onUpdate may also have destroyed the target, in which case the tween ends without
    // onComplete.
    if (!core.TargetAlive()) {
      core.killed = true;
      return;
    }
    Finish(core);
  }

  // Squeezes finished tweens out of the order list in place, keeping creation order. For slots 4,
  // 7, 2 with 7 finished, 2 moves to index 1, the list shrinks to two and slot 7 becomes free.
  void Compact() {
    std::vector<std::unique_ptr<Core>> dead;
    // By hand rather than erase_if: this runs over every live tween every frame.
    std::size_t kept = 0;
    for (const std::uint32_t slot : mOrder) {
      if (!mSlots[slot]->killed) {
        // Nothing moves until the first finished one.
        if (dead.empty()) {
          ++kept;
        } else {
          mOrder[kept++] = slot;
        }
        continue;
      }
      dead.push_back(std::move(mSlots[slot]));
      mFree.push_back(slot);
    }
    mOrder.resize(kept);
    // Freed last: a callback's captures may run code that reaches the tweens again.
    dead.clear();
  }

  void Clear() {
    // Taken out of the table before being destroyed, so code run by a callback's captures finds no
    // tween through an old handle.
    std::vector<std::unique_ptr<Core>> all = std::move(mSlots);
    mSlots.clear();
    mOrder.clear();
    mFree.clear();
    mStepping = false;
    all.clear();
  }

  // Indexed by a handle's slot; null while that slot waits in mFree.
  std::vector<std::unique_ptr<Core>> mSlots;
  std::vector<std::uint32_t> mFree;
  std::vector<std::uint32_t> mOrder;  // creation order
  std::uint64_t mNextSerial = 1;      // never reset, so an old handle never names a new tween
  bool mStepping = false;
};

// NaN fails the comparison as well, so it becomes 0 like a negative duration.
double SafeDuration(double duration) { return duration > 0 ? duration : 0.0; }

// `link`: the scene object whose transform the tween writes, or null.
Tween Start(std::unique_ptr<Core> core, double duration, const GameObject* link) {
  core->duration = SafeDuration(duration);
  if (link != nullptr) core->link = Handle<const Object>(link);
  return Runner::Get().Add(std::move(core));
}

// A transform tween is bound to its scene object; none is made for a dead one.
template <typename V, typename Get, typename Set>
Tween StartOn(Transform& transform, Get getter, Set setter, V to, double duration) {
  const GameObject* object = transform.gameObject();
  // A dead object gets an empty handle, and no core is made.
  if (!IsAlive(object)) return {};
  return Start(std::make_unique<TransformCore<V, Get, Set>>(getter, setter, to), duration, object);
}

}  // namespace

std::string_view EnumName(LoopType type) {
  switch (type) {
    case LoopType::Restart: return "Restart";
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
  }
  // Reached only by a value outside the enum.
  return "";
}
// The argument's value is unused; its type picks the overload.
std::span<const LoopType> EnumMembers(LoopType) { return kLoopTypes; }

std::string_view EnumName(RotateMode mode) {
  switch (mode) {
    case RotateMode::Fast: return "Fast";
    case RotateMode::Beyond360: return "Beyond360";
  }
  return "";
}
std::span<const RotateMode> EnumMembers(RotateMode) { return kRotateModes; }

// Handle operations.

Tween& Tween::SetEase(Ease ease) {
  // The ease is looked up at each step, so a change in mid-play can make the value jump.
  if (Core* c = Runner::Get().Find(*this)) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (Core* c = Runner::Get().Find(*this); c && !c->begun) c->delay = seconds > 0 ? seconds : 0.0;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (Core* c = Runner::Get().Find(*this)) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Core* c = Runner::Get().Find(*this); c && !c->begun) {
    // Any negative count means endless, and 0 is raised to a single loop.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Core* c = Runner::Get().Find(*this); c && !c->begun) c->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Adds a second lifetime and a further id to be found by; a transform tween keeps its link to
  // the scene object as well.
  if (Core* c = Runner::Get().Find(*this)) {
    c->target = Handle<const Object>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    c->owner = component != nullptr && component->gameObject() != nullptr ? component->gameObject()->GetInstanceId() : 0;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  // There is one action per tween, so a second call replaces the first.
  if (Core* c = Runner::Get().Find(*this)) c->onComplete = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  if (Core* c = Runner::Get().Find(*this)) c->onUpdate = std::move(action);
  return *this;
}

void Tween::Pause() {
  if (Core* c = Runner::Get().Find(*this)) c->paused = true;
}

void Tween::Play() {
  if (Core* c = Runner::Get().Find(*this)) c->paused = false;
}

void Tween::Restart(bool includeDelay) {
  // Also resumes a paused tween. A finished tween can't be restarted, because Find no longer
  // returns it.
  if (Core* c = Runner::Get().Find(*this)) {
    Runner::Rewind(*c, includeDelay);
    c->paused = false;
  }
}

void Tween::Rewind() {
  if (Core* c = Runner::Get().Find(*this)) {
    // Goes back to before the delay, which therefore runs again after Play.
    Runner::Rewind(*c, true);
    c->paused = true;
  }
}

void Tween::Kill(bool complete) {
  if (Core* c = Runner::Get().Find(*this)) Runner::Kill(*c, complete);
}

bool Tween::IsActive() const { return Runner::Get().Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const Core* c = Runner::Get().Find(*this);
  // True during the delay as well.
  return c != nullptr && !c->paused;
}

double Tween::Elapsed() const {
  const Core* c = Runner::Get().Find(*this);
  // Time across all loops, without the delay; 0 while the delay runs or once the tween has ended.
  return c != nullptr ? std::max(0.0, c->elapsed - c->delay) : 0.0;
}

int Tween::CompletedLoops() const {
  const Core* c = Runner::Get().Find(*this);
  // Gives 0 once the tween has ended, even inside its own onComplete, since Finish marks it killed
  // first.
  return c != nullptr ? c->completedLoops : 0;
}

// Transform tweens.

Tween TweenMove(Transform& target, Vector3 to, double duration) {
  // The lambdas copy this pointer. The world position is set at each step, so a moving parent
  // doesn't carry the end point along.
  Transform* t = &target;
  return StartOn<Vector3>(
      target, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween TweenLocalMove(Transform& target, Vector3 to, double duration) {
  Transform* t = &target;
  return StartOn<Vector3>(
      target, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween TweenLocalMoveX(Transform& target, float to, double duration) {
  Transform* t = &target;
  return StartOn<float>(
      target, [t] { return t->localPosition().x; },
      [t](float x) {
        // The current position is read back at each write, so another tween or code can drive y
        // and z meanwhile.
        Vector3 p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
      },
      to, duration);
}

Tween TweenLocalMoveY(Transform& target, float to, double duration) {
  Transform* t = &target;
  return StartOn<float>(
      target, [t] { return t->localPosition().y; },
      [t](float y) {
        // Changes y alone, so it can run beside TweenLocalMoveX on the same object.
        Vector3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
      },
      to, duration);
}

Tween TweenScale(Transform& target, float to, double duration) {
  return TweenScale(target, Vector3{to, to, to}, duration);
}

Tween TweenScale(Transform& target, Vector3 to, double duration) {
  Transform* t = &target;
  return StartOn<Vector3>(
      target, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween TweenRotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode) {
  // Fast takes the shorter arc: from 0 to 270 degrees about one axis it turns 90 the other way.
  // The other mode mixes the angles as numbers, so 720 makes two full turns.
  if (mode == RotateMode::Fast) return TweenRotateQuaternion(target, Quaternion::Euler(eulerTo), duration);
  Transform* t = &target;
  return StartOn<Vector3>(
      target, [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, eulerTo, duration);
}

Tween TweenLocalRotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode) {
  // Same choice as in TweenRotate, on the rotation relative to the parent.
  if (mode == RotateMode::Fast) return TweenLocalRotateQuaternion(target, Quaternion::Euler(eulerTo), duration);
  Transform* t = &target;
  return StartOn<Vector3>(
      target, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, eulerTo,
      duration);
}

Tween TweenRotateQuaternion(Transform& target, Quaternion to, double duration) {
  Transform* t = &target;
  return StartOn<Quaternion>(
      target, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, to, duration);
}

Tween TweenLocalRotateQuaternion(Transform& target, Quaternion to, double duration) {
  Transform* t = &target;
  return StartOn<Quaternion>(
      target, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, to, duration);
}

Tween TweenMovePath(Transform& target, std::vector<Vector3> points, double duration, PathOptions options) {
  if (!IsAlive(target.gameObject())) return {};
  return Start(std::make_unique<PathCore>(&target, false, std::move(points), options), duration, target.gameObject());
}

Tween TweenLocalMovePath(Transform& target, std::vector<Vector3> points, double duration, PathOptions options) {
  if (!IsAlive(target.gameObject())) return {};
  return Start(std::make_unique<PathCore>(&target, true, std::move(points), options), duration, target.gameObject());
}

Tween TweenShakePosition(Transform& target, double duration, float strength, int vibrato, float randomness,
                         bool snapping, bool fadeOut) {
  if (!IsAlive(target.gameObject())) return {};
  auto core = std::make_unique<ShakeCore>(&target, strength, vibrato, randomness, snapping, fadeOut);
  // Linear progress gives each move the same time; a later SetEase can still replace it.
  core->ease = Ease::Linear;
  return Start(std::move(core), duration, target.gameObject());
}

// Value tweens.

Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, double duration) {
  // Calling an empty std::function throws, so it is refused here rather than in the middle of a
  // pass.
  if (!getter || !setter) return {};
  // Without a link the tween outlives whatever its functions touch unless SetTarget binds it to an
  // object.
  return Start(std::make_unique<ValueCore<float>>(std::move(getter), std::move(setter), to), duration, nullptr);
}

Tween TweenVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                   double duration) {
  if (!getter || !setter) return {};
  return Start(std::make_unique<ValueCore<Vector3>>(std::move(getter), std::move(setter), to), duration, nullptr);
}

Tween TweenValue(float from, float to, double duration, std::function<void(float)> onValue) {
  if (!onValue) return {};
  // The start is fixed by the caller; SetRelative still makes `to` an offset from it.
  return Start(std::make_unique<ValueCore<float>>(from, std::move(onValue), to), duration, nullptr);
}

Tween TweenValue(Vector3 from, Vector3 to, double duration, std::function<void(Vector3)> onValue) {
  if (!onValue) return {};
  return Start(std::make_unique<ValueCore<Vector3>>(from, std::move(onValue), to), duration, nullptr);
}

// By target.

int KillTweens(const Object* target, bool complete) {
  // Null reaches no tween at all; acting on all of them is left to KillAllTweens.
  if (target == nullptr) return 0;
  return Runner::Get().ForTarget(target->GetInstanceId(), [complete](Core& c) { Runner::Kill(c, complete); });
}

int KillTweens(const Transform& target, bool complete) { return KillTweens(target.gameObject(), complete); }

int PauseTweens(const Object* target) {
  if (target == nullptr) return 0;
  return Runner::Get().ForTarget(target->GetInstanceId(), [](Core& c) { c.paused = true; });
}

int PlayTweens(const Object* target) {
  if (target == nullptr) return 0;
  return Runner::Get().ForTarget(target->GetInstanceId(), [](Core& c) { c.paused = false; });
}

bool IsTweening(const Object* target) {
  if (target == nullptr) return false;
  // The empty action is there only for the count, which includes paused and delayed tweens.
  return Runner::Get().ForTarget(target->GetInstanceId(), [](Core&) {}) > 0;
}

int KillAllTweens(bool complete) {
  // Tweens started by an onComplete during this call lie past the count taken at its start and
  // survive.
  return Runner::Get().ForTarget(0, [complete](Core& c) { Runner::Kill(c, complete); });
}

int ActiveTweenCount() { return Runner::Get().ActiveCount(); }

// Does the same work as the frame stage, so calling it as well as running frames advances the
// tweens twice.
void StepTweens(double deltaTime, double unscaledDeltaTime) { Runner::Get().Step(deltaTime, unscaledDeltaTime); }

}  // namespace engine
