/*
 * Finds clips by resource path, measures them from their file headers and records output requests
 * when no other back-end is installed. LoadClip tries the cache, then registered clips, then
 * files, where ReadClipInfo picks the WAV or Ogg reader by the leading bytes. The cache, the
 * registrations and the output live in one State reached through S(), which a Statics reset
 * replaces with an empty one.
 */
#include "engine/audio/Audio.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"

namespace engine {

namespace fs = std::filesystem;

std::string_view EnumName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "Play";
    case AudioEventKind::PlayOneShot: return "PlayOneShot";
    case AudioEventKind::Stop: return "Stop";
    case AudioEventKind::SetVolume: return "SetVolume";
  }
  return "";
}

void RecordingAudioOutput::Record(AudioEvent event) {
  // At 4096 events the first 2048 go in one erase, so the cost of shifting the rest is not paid on
  // every request. The order is kept.
  if (mEvents.size() >= kMaxEvents) mEvents.erase(mEvents.begin(), mEvents.begin() + kMaxEvents / 2);
  mEvents.push_back(std::move(event));
}

void RecordingAudioOutput::Play(const AudioPlay& play) {
  // A request without a clip is still recorded, under an empty name, and PlayedClips returns that
  // empty name too.
  Record({play.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play, play.source,
          play.clip ? play.clip->name : std::string{}, play.volume, play.loop, Time::unscaledTime()});
}

void RecordingAudioOutput::Stop(std::uint64_t source) {
  Record({AudioEventKind::Stop, source, {}, 0, false, Time::unscaledTime()});
}

void RecordingAudioOutput::SetVolume(std::uint64_t source, float volume) {
  Record({AudioEventKind::SetVolume, source, {}, volume, false, Time::unscaledTime()});
}

std::vector<std::string> RecordingAudioOutput::PlayedClips() const {
  std::vector<std::string> names;
  for (const AudioEvent& e : mEvents) {
    if (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::PlayOneShot) names.push_back(e.clip);
  }
  return names;
}

namespace {

struct State {
  std::unique_ptr<AudioOutput> output;
  std::map<std::string, AudioClipRef> clips;  // misses are remembered as null
  std::map<std::string, double> registered;
};

State& S() {
  static State state;
  // A static initializer runs once, so repeated calls to S() do not register the reset again.
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { state = State{}; });
  (void)registered;
  return state;
}

// Judges the path text alone, without touching the disk. Any ".." part is refused, even in
// "a/../b", which would stay inside.
bool IsSafeRelative(const std::string& path) {
  const fs::path p(path);
  if (path.empty() || p.is_absolute()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// Builds a little-endian value byte by byte, independent of host byte order and alignment: 44 AC
// 00 00 gives 44100.
std::uint32_t U32(const unsigned char* b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8U) |
         (static_cast<std::uint32_t>(b[2]) << 16U) | (static_cast<std::uint32_t>(b[3]) << 24U);
}
std::uint16_t U16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8U)); }
std::uint64_t U64(const unsigned char* b) {
  return static_cast<std::uint64_t>(U32(b)) | (static_cast<std::uint64_t>(U32(b + 4)) << 32U);
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t count) {
  // An earlier short read leaves the stream in a failed state, and seeking would fail until that
  // is cleared.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return in.gcount() == static_cast<std::streamsize>(count);
}

// RIFF chunks until "fmt " and "data"; a data size past the end of the
// file (a recording cut short, or a streamed header) counts what is there.
std::optional<Audio::ClipInfo> ReadWav(std::ifstream& in, std::uint64_t fileSize) {
  // The chunks start after "RIFF", a four-byte size and "WAVE".
  std::uint64_t offset = 12;
  std::uint32_t byteRate = 0;
  Audio::ClipInfo info;
  bool haveFormat = false;
  std::optional<std::uint64_t> dataSize;
  unsigned char header[8];
  while (offset + 8 <= fileSize && ReadAt(in, offset, header, 8)) {
    const std::uint64_t size = U32(header + 4);
    const std::uint64_t body = offset + 8;
    if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!ReadAt(in, body, fmt, 16)) return std::nullopt;
      info.channels = U16(fmt + 2);
      info.frequency = static_cast<int>(U32(fmt + 4));
      byteRate = U32(fmt + 8);
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The subtraction cannot wrap, since the loop condition ensures that body is at most
      // fileSize.
      dataSize = std::min(size, fileSize - body);
    }
    if (haveFormat && dataSize) break;
    // A chunk with body 20 and size 5 puts the next header at 26.
    offset = body + size + (size & 1U);  // chunks are padded to even sizes
  }
  if (!haveFormat || !dataSize || byteRate == 0) return std::nullopt;
  // Data bytes over bytes per second: 88200 at 176400 gives 0.5 seconds.
  info.length = static_cast<double>(*dataSize) / byteRate;
  return info;
}

// Sample rate from the Vorbis identification header on the first page, the
// sample count from the granule position of the last page.
std::optional<Audio::ClipInfo> ReadOggVorbis(std::ifstream& in, std::uint64_t fileSize) {
  unsigned char page[27];
  if (!ReadAt(in, 0, page, 27)) return std::nullopt;
  // The fixed page header is followed by a segment table whose length is in byte 26; with one
  // segment the packet starts at 28.
  const std::uint64_t packet = 27 + static_cast<std::uint64_t>(page[26]);
  unsigned char id[16];
  if (!ReadAt(in, packet, id, 16) || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
  Audio::ClipInfo info;
  info.channels = id[11];
  info.frequency = static_cast<int>(U32(id + 12));
  if (info.frequency <= 0) return std::nullopt;

  // An Ogg page is at most 65307 bytes long, so a tail of this size can hold the whole last page.
  constexpr std::uint64_t kTail = 65536;
  const std::uint64_t tailStart = fileSize > kTail ? fileSize - kTail : 0;
  std::vector<unsigned char> tail(static_cast<std::size_t>(fileSize - tailStart));
  if (!ReadAt(in, tailStart, tail.data(), tail.size())) return std::nullopt;
  // Searches backwards, so the first match is the last page. It starts 14 bytes before the end
  // because the granule position takes 8 bytes at offset 6. The index is unsigned, so the loop
  // must stop at 0 from inside.
  for (std::size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
    if (tail.size() >= 14 && std::memcmp(tail.data() + i, "OggS", 4) == 0) {
      const std::uint64_t granule = U64(tail.data() + i + 6);
      // All bits set means that no packet ends on this page, so it gives no sample count.
      if (granule == ~std::uint64_t{0}) return std::nullopt;
      info.length = static_cast<double>(granule) / info.frequency;
      return info;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

AudioClipRef MakeClip(const std::string& path, std::string file, double length, int frequency = 0, int channels = 0) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = fs::path(path).stem().string();
  clip->path = path;
  clip->file = std::move(file);
  clip->length = length;
  clip->frequency = frequency;
  clip->channels = channels;
  return clip;
}

}  // namespace

namespace Audio {

std::optional<ClipInfo> ReadClipInfo(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size < 12) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  unsigned char magic[12];
  if (!in || !ReadAt(in, 0, magic, 12)) return std::nullopt;
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return ReadWav(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOggVorbis(in, size);
  return std::nullopt;
}

AudioClipRef LoadClip(const std::string& path) {
  State& s = S();
  // A remembered miss returns null here, so a file added later stays unseen until the entry is
  // erased or the state is reset.
  if (const auto it = s.clips.find(path); it != s.clips.end()) return it->second;
  if (const auto it = s.registered.find(path); it != s.registered.end()) {
    return s.clips[path] = MakeClip(path, {}, it->second);
  }
  if (!IsSafeRelative(path)) return nullptr;
  const fs::path base = fs::path(Resources::AssetRoot()) / path;
  std::vector<fs::path> candidates;
  const std::string ext = base.extension().string();
  if (ext == ".wav" || ext == ".ogg") {
    candidates.push_back(base);
  } else {
    for (const char* e : {".wav", ".ogg"}) {
      fs::path candidate = base;
      // Appends to the file name without a separator. "Sound/click.v2" becomes
      // "Sound/click.v2.wav", where replace_extension would lose ".v2".
      candidate += e;
      candidates.push_back(candidate);
    }
  }
  AudioClipRef clip;
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    const std::optional<ClipInfo> info = ReadClipInfo(candidate.string());
    // An unreadable header still yields a clip, with the default length and with frequency and
    // channels left at 0.
    clip = info ? MakeClip(path, candidate.string(), info->length, info->frequency, info->channels)
                : MakeClip(path, candidate.string(), kDefaultClipLength);
    break;
  }
  return s.clips[path] = clip;
}

void RegisterClip(const std::string& path, double length) {
  // Negative lengths and NaN both fail the comparison and become 0.
  S().registered[path] = length > 0 ? length : 0;
  // Drops a cached clip or miss so the next LoadClip sees the new length; clips already handed out
  // keep theirs.
  S().clips.erase(path);
}

void SetOutput(std::unique_ptr<AudioOutput> output) { S().output = std::move(output); }

AudioOutput& Output() {
  State& s = S();
  if (!s.output) s.output = std::make_unique<RecordingAudioOutput>();
  return *s.output;
}

RecordingAudioOutput* Recorder() { return dynamic_cast<RecordingAudioOutput*>(&Output()); }

}  // namespace Audio
}  // namespace engine
