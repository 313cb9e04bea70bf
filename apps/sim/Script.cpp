/*
 * Turns script text into a list of checked commands, each with its line number, verb, split
 * arguments and untouched remainder. ParseScript reads line by line and hands each command to
 * Check, which knows the form of each verb and returns an error text or nothing. Numbers are only
 * tested here and stay as text, so the code that runs a command parses them again and relies on
 * these checks for the argument count.
 */
#include "Script.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/NumberText.h"

namespace pinloop::sim {
namespace {

// Rejects negative counts as well as text that does not parse; 0 passes.
bool IsWholeNumber(const std::string& s) {
  const auto n = engine::ParseInt64(s);
  return n && *n >= 0;
}

// Infinity and NaN are refused even if the parser reads them, so no command can carry an endless
// time or amount.
bool IsNumber(const std::string& s) {
  const auto d = engine::ParseDouble(s);
  return d && std::isfinite(*d);
}

// An error text for a command whose arguments are wrong, or "".
std::string Check(const ScriptCommand& c) {
  // Verbs are tried in turn and the first match returns, so the last line is reached only by an
  // unknown verb. The count is tested before the arguments are indexed; swapping the two would
  // read past the end on a short line.
  const auto& a = c.args;
  const auto count = [&](std::size_t n) { return a.size() == n; };
  if (c.verb == "frames") return count(1) && IsWholeNumber(a[0]) ? "" : "frames needs a whole number";
  // The optional is compared directly with 0, which works because IsNumber has already shown that
  // it holds a value.
  if (c.verb == "advance") return count(1) && IsNumber(a[0]) && engine::ParseDouble(a[0]) >= 0 ? "" : "advance needs seconds";
  if (c.verb == "debug") return c.rest.empty() ? "debug needs a command label" : "";
  if (c.verb == "key") return count(1) ? "" : "key needs one key name";
  if (c.verb == "op") {
    // These names must match the branches in SimSession::Operate, which does not report a name it
    // lacks.
    static const std::set<std::string> ops = {"summon", "merge", "layout", "pin", "income", "unlock-next", "unlock", "next", "prev"};
    return count(1) && ops.contains(a[0]) ? "" : "op needs one of summon|merge|layout|pin|income|unlock-next|unlock|next|prev";
  }
  if (c.verb == "coins") return count(2) && (a[0] == "add" || a[0] == "set") && IsNumber(a[1]) ? "" : "coins needs add|set and a number";
  if (c.verb == "diamonds") return count(2) && a[0] == "add" && IsNumber(a[1]) ? "" : "diamonds needs add and a number";
  if (c.verb == "clock") {
    // Negative seconds set the clock back, as a player may set a phone's clock.
    return count(2) && a[0] == "advance" && IsNumber(a[1]) ? "" : "clock needs advance and seconds";
  }
  if (c.verb == "focus") return count(1) && (a[0] == "lost" || a[0] == "gained") ? "" : "focus needs lost|gained";
  if (c.verb == "tap" || c.verb == "state") return a.empty() ? "" : c.verb + " takes no arguments";
  if (c.verb == "click") return c.rest.empty() ? "click needs a path" : "";
  if (c.verb == "ads") {
    const auto is = [&](const char* setting, const char* on, const char* off) {
      return count(2) && a[0] == setting && (a[1] == on || a[1] == off);
    };
    return is("fill", "on", "off") || is("show-fail", "on", "off") || is("watch", "full", "skip")
               ? ""
               : "ads needs fill on|off, show-fail on|off or watch full|skip";
  }
  if (c.verb == "consent") return count(1) && (a[0] == "accept" || a[0] == "decline") ? "" : "consent needs accept|decline";
  return "unknown command '" + c.verb + "'";
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so the number in an error is the one an
    // editor shows.
    ++number;
    const std::string line(engine::TrimSpaces(raw));
    // A # starts a comment only at the front of the trimmed line. In "frames 5 # warm" it becomes
    // an argument, the count is 3 and the line is refused.
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand command;
    command.line = number;
    std::istringstream words(line);
    words >> command.verb;
    // The remainder is cut from the line itself, not joined from the words, so inner spacing
    // survives: "debug Add  Coins" gives args Add and Coins, but a rest with both spaces kept.
    const std::size_t afterVerb = line.find_first_of(" \t");
    command.rest = afterVerb == std::string::npos ? "" : std::string(engine::TrimSpaces(line.substr(afterVerb)));
    for (std::string word; words >> word;) command.args.push_back(word);
    if (const std::string error = Check(command); !error.empty()) {
      // The lines before it still run: a bad line stops the run where it stands.
      result.error = "line " + std::to_string(number) + ": " + error;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace pinloop::sim
