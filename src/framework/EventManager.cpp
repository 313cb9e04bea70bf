/*
 * Keeps one listener list per record type in a function-local static bus and calls the listeners
 * synchronously. Registering appends to a channel's entries, and Deliver walks them by index while
 * listeners may add, remove or broadcast again. A removal during a broadcast only marks the entry;
 * the outermost delivery on that channel erases marked entries when it ends. Clear destroys the
 * channels and raises the generation, so the typed Broadcast looks its cached channel up again.
 */
#include "framework/EventManager.h"

#include <unordered_map>
#include <vector>

#include "engine/StaticReset.h"

namespace pinloop {

struct EventManager::Channel {
  struct Entry {
    Key key;
    std::shared_ptr<void> storage;  // a closure's callable; kept until the entry is compacted away
    std::uint64_t removedAt = 0;    // serial of the removal, 0 while registered
  };
  std::vector<Entry> entries;
  // Entries whose removedAt is 0; marked ones still sit in the list but no longer count.
  std::size_t live = 0;
  std::uint64_t serial = 0;
  int depth = 0;  // broadcasts of this type now running
  bool needsCompaction = false;
};

namespace {

struct BusState {
  // Channels are created once per type and kept; an empty one counts as no entry.
  std::unordered_map<std::type_index, std::unique_ptr<EventManager::Channel>> channels;
  // Starts at 1 because a cached channel starts at generation 0, which forces a lookup on its
  // first use.
  std::uint64_t generation = 1;
  // Starts at 1 because 0 marks a member-function key and an empty handle.
  std::uint64_t nextClosure = 1;
};

BusState& Bus() {
  static BusState state;
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { EventManager::Clear(); });
  (void)registered;
  return state;
}

void Compact(EventManager::Channel& channel) {
  std::erase_if(channel.entries, [](const EventManager::Channel::Entry& e) { return e.removedAt != 0; });
  channel.needsCompaction = false;
}

}  // namespace

std::uint64_t EventManager::Generation() { return Bus().generation; }
std::uint64_t EventManager::NextClosureId() { return Bus().nextClosure++; }

EventManager::Channel* EventManager::ChannelFor(const std::type_info& type) {
  // The map owns channels through unique_ptr, so a rehash does not move them and cached pointers
  // hold until Clear.
  auto& slot = Bus().channels[std::type_index(type)];
  if (!slot) slot = std::make_unique<Channel>();
  return slot.get();
}

std::size_t EventManager::ListenerCount(const std::type_info& type) {
  const auto& channels = Bus().channels;
  const auto it = channels.find(std::type_index(type));
  return it == channels.end() ? 0 : it->second->live;
}

std::size_t EventManager::TotalListenerCount() {
  std::size_t total = 0;
  for (const auto& [type, channel] : Bus().channels) total += channel->live;
  return total;
}

void EventManager::Add(const std::type_info& type, Key key, std::shared_ptr<void> storage) {
  Channel* channel = ChannelFor(type);
  for (const Channel::Entry& e : channel->entries) {
    if (e.removedAt == 0 && e.key == key) return;  // already registered
  }
  channel->entries.push_back({key, std::move(storage), 0});
  ++channel->live;
}

void EventManager::Remove(Key key) {
  for (auto& [type, channel] : Bus().channels) {
    for (Channel::Entry& e : channel->entries) {
      if (e.removedAt != 0 || !(e.key == key)) continue;
      --channel->live;
      if (channel->depth > 0) {
        // Running broadcasts still call it; the entry goes once they are done.
        e.removedAt = ++channel->serial;
        channel->needsCompaction = true;
      } else {
        e.removedAt = 1;
        Compact(*channel);
      }
      return;
    }
  }
}

void EventManager::RemoveListener(ListenerHandle handle) {
  if (!handle) return;
  for (auto& [type, channel] : Bus().channels) {
    for (const Channel::Entry& e : channel->entries) {
      if (e.removedAt == 0 && e.key.closure == handle.id) {
        // The key is passed by value, since compaction may erase the entry that e refers to.
        Remove(e.key);
        return;
      }
    }
  }
}

void EventManager::Deliver(Channel* channel, const GameEvent& event) {
  if (channel == nullptr || channel->live == 0) return;
  struct Depth {
    Channel* c;
    explicit Depth(Channel* ch) : c(ch) { ++c->depth; }
    ~Depth() {
      if (--c->depth == 0 && c->needsCompaction) Compact(*c);
    }
  } depth(channel);
  // Entries added during the walk land past this count; none are erased while depth is above 0, so
  // the indexes hold.
  const std::size_t count = channel->entries.size();
  const std::uint64_t startSerial = channel->serial;
  for (std::size_t i = 0; i < count; ++i) {
    // Copy out: a listener may append and reallocate the list.
    const Channel::Entry& e = channel->entries[i];
    // Skips what was removed before this walk began: with a starting serial of 4, a mark of 4 is
    // skipped, while 5, set during the walk, is still called. Marks exist at the start only in a
    // nested broadcast.
    if (e.removedAt != 0 && e.removedAt <= startSerial) continue;
    void* target = e.key.target;
    const Thunk thunk = e.key.thunk;
    thunk(target, event);
  }
}

void EventManager::Broadcast(const GameEvent& event) {
  const auto& channels = Bus().channels;
  const auto it = channels.find(std::type_index(typeid(event)));
  if (it != channels.end()) Deliver(it->second.get(), event);
}

void EventManager::Clear() {
  BusState& bus = Bus();
  bus.channels.clear();
  ++bus.generation;
}

}  // namespace pinloop
