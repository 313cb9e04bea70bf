/*
 * Sends log lines to standard error and to a list of installed sinks, all held in one process-wide
 * state. The level helpers go through Write, which filters the console by level but hands the line
 * to the sinks regardless. LogCapture is such a sink: it registers on construction, stores lines,
 * and unregisters on destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};

// Built on the first call, so logging also works from other files' static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.consoleEnabled && level >= state.consoleLevel) {
    // The precision bounds the print because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  // A sink may remove itself while being called; walk a copy.
  const std::vector<SinkEntry> sinks = state.sinks;
  // A sink removed during this walk is still called once more if its turn had not come yet.
  for (const SinkEntry& entry : sinks) entry.sink(level, text);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

int AddSink(LogSink sink) {
  LogState& state = State();
  // Ids count up and are not reused, so a stale id cannot remove a later sink.
  const int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace Log

LogCapture::LogCapture()
    : mSinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
        mLines.push_back({level, std::string(text)});
      })) {}

// The sink holds this object's address, so it must go before the object does.
LogCapture::~LogCapture() { Log::RemoveSink(mSinkId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogLine& line : mLines) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Counts lines, not occurrences: one line "a a" adds one for "a".
int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const LogLine& line : mLines) {
    if (line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

int LogCapture::CountLevel(LogLevel level) const {
  int count = 0;
  for (const LogLine& line : mLines) {
    if (line.level == level) ++count;
  }
  return count;
}

}  // namespace engine
