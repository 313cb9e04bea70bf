#pragma once
// Logging with levels. Messages go to every installed sink; the default sink
// writes to standard error. Tests install a LogCapture to read what was logged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines below this level are not written to standard error (sinks still get them).
void SetConsoleLevel(LogLevel level);
void SetConsoleEnabled(bool enabled);

// Returns an id for RemoveSink.
int AddSink(LogSink sink);
void RemoveSink(int id);
}  // namespace Log

// Records every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return mLines; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  int CountLevel(LogLevel level) const;
  void Clear() { mLines.clear(); }

 private:
  int mSinkId;
  std::vector<LogLine> mLines;
};

}  // namespace engine
