/*
 * Appends analytics events to a file as lines of JSON. Install registers a sink that hands events
 * to Write, which opens the file on first use, formats the event with JsonLine and flushes. A
 * failed open or write sets mFailed, and from then on Write returns without touching the file. The
 * sink captures this, so the destructor has to remove it.
 */
#include "engine/AnalyticsFile.h"

#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/SaveLocation.h"
#include "engine/WallClock.h"

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 if none.
std::size_t Utf8Length(std::string_view text) {
  // Reads the first byte unchecked, so text must not be empty; the loop in JsonString ensures
  // that.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
  // none of them is accepted as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07U;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6U) | (byte(i) & 0x3FU);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMin[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  // JSON forbids raw control characters in strings; those without a short escape are written as
  // four hex digits, so 0x1F ends in 001f.
  if (static_cast<unsigned char>(c) < 0x20) {
    constexpr char kHex[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(c);
    out += "\\u00";
    out += kHex[value >> 4U];
    out += kHex[value & 0x0FU];
    return;
  }
  out += c;
}

}  // namespace

std::filesystem::path AnalyticsFilePath(const std::filesystem::path& overrideDir) {
  return SaveFilePath(overrideDir).parent_path() / kAnalyticsFileName;
}

AnalyticsFile::AnalyticsFile(std::filesystem::path path, TimeSource now)
    : mPath(std::move(path)), mNow(std::move(now)) {
  if (!mNow) mNow = [] { return Clock::NowUnixSeconds(); };
}

AnalyticsFile::~AnalyticsFile() {
  if (mSink != 0) Analytics::RemoveSink(mSink);
}

void AnalyticsFile::Install() {
  // A second sink would write every event twice.
  if (mSink != 0) return;
  mSink = Analytics::AddSink([this](const AnalyticsEvent& event) { Write(event); });
}

bool AnalyticsFile::Open() {
  if (mOut.is_open()) return true;
  if (mFailed) return false;
  std::error_code ec;
  // The error code is not read: if the folder could not be made, the open below fails and reports
  // it.
  if (mPath.has_parent_path()) std::filesystem::create_directories(mPath.parent_path(), ec);
  mOut.open(mPath, std::ios::out | std::ios::app | std::ios::binary);
  if (!mOut.is_open()) {
    mFailed = true;
    Log::Warning("Analytics: cannot write " + mPath.string() + "; events go to the log only");
    return false;
  }
  return true;
}

void AnalyticsFile::Write(const AnalyticsEvent& event) {
  if (!Open()) return;
  mOut << JsonLine(event, mNow()) << '\n';
  mOut.flush();
  // Tested after the flush, because a buffered write may only fail once it reaches the file.
  if (!mOut) {
    mFailed = true;
    mOut.close();
    Log::Warning("Analytics: writing " + mPath.string() + " failed; events go to the log only");
  }
}

std::string AnalyticsFile::JsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      // The UTF-8 bytes of U+FFFD. Only one input byte is dropped, so a good character after a bad
      // byte survives: C3 41 gives U+FFFD, then A.
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
    } else if (length == 1) {
      AppendEscaped(out, text.front());
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  out += '"';
  return out;
}

std::string AnalyticsFile::JsonLine(const AnalyticsEvent& event, double unixSeconds) {
  // JSON has no NaN or infinity, so such a time is written as null to keep the line parseable.
  const std::string time = std::isfinite(unixSeconds) ? FormatFixed(unixSeconds, 3) : "null";
  std::string line = "{\"time\":" + time + ",\"channel\":" + JsonString(event.channel) +
                     ",\"name\":" + JsonString(event.name) + ",\"fields\":{";
  for (std::size_t i = 0; i < event.fields.size(); ++i) {
    if (i > 0) line += ',';
    line += JsonString(event.fields[i].first) + ':' + JsonString(event.fields[i].second);
  }
  line += "}}";
  return line;
}

}  // namespace engine
