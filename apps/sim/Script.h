#pragma once
// The headless runner's script: one command a line; blank lines and lines
// starting with '#' are skipped.

#include <optional>
#include <string>
#include <vector>

namespace pinloop::sim {

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // white-space separated; `debug` and `click` keep the rest whole
  std::string rest;               // everything after the verb, trimmed
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script is bad
};

// Checks every line's verb and arguments. On the first bad line it stops:
// `commands` holds the lines before it and `error` names it.
ScriptParse ParseScript(const std::string& text);

}  // namespace pinloop::sim
