/*
 * Turns the command line into a SimOptions value or a single error line, and holds the help text.
 * ParseSimOptions starts from the defaults in the struct and walks the words once, each option
 * overwriting its field after its value has been checked. The first bad word ends the walk and no
 * partly filled options come back. The ranges tested here are what the session relies on, such as
 * a frame rate it can divide by.
 */
#include "SimOptions.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/EnumNames.h"
#include "engine/NumberText.h"

namespace pinloop::sim {

// The text is written by hand and not built from the parser: a new option, script verb, default or
// state field has to be entered here as well as in the code that handles it.
std::string SimUsage() {
  return "Usage: pinloop-sim [options]\n"
         "Runs pinloop headlessly at a fixed time step, then quits the way the game quits\n"
         "(save event, store flush).\n"
         "\n"
         "Options:\n"
         "  --frames N            frames to run after the script (default 600)\n"
         "  --seconds S           seconds of game time to run after the script (instead of --frames)\n"
         "  --fps F               frames per second of game time, 1 to 1000 (default 60)\n"
         "  --save-dir DIR        folder of the save file (default $XDG_DATA_HOME/pinloop,\n"
         "                        or ~/.local/share/pinloop)\n"
         "  --fresh               start from an empty save in that folder (the old file is moved aside)\n"
         "  --autoplay            play by itself: the game's automatic actions, and a player\n"
         "                        who merges, buys runners, pins and tracks and moves on to\n"
         "                        the next world (the same run buys the same things)\n"
         "  --script FILE         run the commands of FILE first ('-' reads standard input)\n"
         "  --report FILE.html    write a balance report of the run\n"
         "  --clock-start SECS    the wall clock at launch, in Unix seconds (default: now);\n"
         "                        the clock then advances with game time\n"
         "  --assets DIR          asset folder (default: the installed or source assets)\n"
         "  --consent STATUS      the ads platform's consent status at launch (default not-required):\n"
         "                          not-required  no consent needed: adverts load from the start\n"
         "                          required      consent needed and not answered (an answer kept\n"
         "                                        in the save is forgotten): the consent form shows;\n"
         "                                        adverts load once it is accepted\n"
         "                          obtained      consent needed and given: adverts load\n"
         "                          denied        consent needed and refused (kept in the save):\n"
         "                                        no form shows and adverts never load\n"
         "                        consent is gathered only when the clock is at 2024-01-14 or later\n"
         "  --ad-seconds S        how long a shown advert plays, in game time (default 5); it\n"
         "                        closes by itself at the end (or halfway, skipped, with ads watch skip)\n"
         "  --quiet               log warnings and errors only, no progress bar\n"
         "  --help                show this text\n"
         "\n"
         "Script lines (blank lines and # comments are skipped):\n"
         "  frames N | advance SECONDS | debug LABEL | key K\n"
         "  op summon|merge|layout|pin|income|unlock-next|unlock|next|prev\n"
         "  coins add|set X | diamonds add X | clock advance SECONDS (negative: back)\n"
         "  focus lost|gained | tap | click PATH | state\n"
         "  ads fill on|off | ads show-fail on|off | ads watch full|skip\n"
         "                        (the simulated ads network: requests filled, shows failing,\n"
         "                        rewarded adverts watched to the end or skipped without reward)\n"
         "  consent accept|decline  answer the consent form that is showing\n"
         "\n"
         "state prints one JSON line: frame, time, coins, totalCoins, diamonds, curWorld, worlds,\n"
         "buffs, windows, texts, widgets (buttons and images of open windows: shown, interactable,\n"
         "fill), tips, adverts (rewardReady, interReady, rewardCount, interCount, showing,\n"
         "consentForm), fly (shown, type, buttons: seconds left by type) and events (analytics\n"
         "events since the last state).\n";
}

// args must not include the program name, as the walk begins at index 0 and would refuse it as an
// unknown option. An option given twice keeps its last value: --frames 10 --frames 20 runs 20.
ParseResult ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  // Leaves the options empty, which is how a caller tells a failure from a result.
  const auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the next word and returns it, so the loop does not read that word again as an
    // option. At the end of the list it returns null and leaves i alone. The word is taken as it
    // stands, even with a leading dash, which is what lets "--script -" mean standard input.
    const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option later in the line still gives an error
      // instead of the flag.
      options.help = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--fresh") {
      options.fresh = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      // A missing value and an unreadable one both end as an empty optional, so one test and one
      // message cover them.
      const auto n = v ? engine::ParseInt64(*v) : std::nullopt;
      if (!n || *n < 0) return fail("pinloop-sim: --frames needs a whole number of 0 or more");
      // Stored apart from --seconds: giving both fills both fields, whatever their order, and the
      // choice between them is left to the code that runs the session.
      options.frames = *n;
    } else if (arg == "--seconds") {
      const std::string* v = value();
      const auto f = v ? engine::ParseDouble(*v) : std::nullopt;
      // The finite test is needed besides the lower bound, since infinity is not below 0 and NaN
      // compares false with everything; either would pass the range test alone.
      if (!f || !std::isfinite(*f) || *f < 0) return fail("pinloop-sim: --seconds needs a number of 0 or more");
      options.seconds = *f;
    } else if (arg == "--clock-start") {
      const std::string* v = value();
      const auto f = v ? engine::ParseDouble(*v) : std::nullopt;
      if (!f || !std::isfinite(*f) || *f < 0) return fail("pinloop-sim: --clock-start needs Unix seconds");
      // Being set at all is what counts: 0 is a valid start at the Unix epoch, while an absent
      // option means the real time.
      options.clockStart = *f;
    } else if (arg == "--script" || arg == "--report") {
      const std::string* v = value();
      // An empty word is refused because an empty string in these fields already means that no
      // file was given.
      if (v == nullptr || v->empty()) return fail("pinloop-sim: " + arg + " needs a file");
      (arg == "--script" ? options.script : options.report) = *v;
    } else if (arg == "--fps") {
      const std::string* v = value();
      const auto f = v ? engine::ParseDouble(*v) : std::nullopt;
      // The lower bound keeps the step 1 / fps at one second or less and rules out a division by
      // zero; the upper bound gives a step of one millisecond. Fractions such as 59.94 are
      // accepted.
      if (!f || !std::isfinite(*f) || *f < 1 || *f > 1000) return fail("pinloop-sim: --fps needs a number from 1 to 1000");
      options.fps = *f;
    } else if (arg == "--consent") {
      const std::string* v = value();
      // The accepted words come from the names of the enum, so a new status needs no branch here,
      // only its mention in the message and the help.
      const auto consent = v ? engine::EnumFromName<engine::ConsentAtLaunch>(*v) : std::nullopt;
      if (!consent) return fail("pinloop-sim: --consent needs required, obtained, denied or not-required");
      options.consent = *consent;
    } else if (arg == "--ad-seconds") {
      const std::string* v = value();
      const auto f = v ? engine::ParseDouble(*v) : std::nullopt;
      // An advert needs some length to be watched or skipped; a day is plenty.
      if (!f || !std::isfinite(*f) || *f <= 0 || *f > 86400) {
        return fail("pinloop-sim: --ad-seconds needs a number of seconds above 0, at most 86400");
      }
      options.adSeconds = *f;
    } else if (arg == "--save-dir" || arg == "--assets") {
      const std::string* v = value();
      // An empty folder is an error rather than a request for the default, which is chosen by
      // leaving the option out.
      if (v == nullptr || v->empty()) return fail("pinloop-sim: " + arg + " needs a folder");
      (arg == "--save-dir" ? options.saveDir : options.assetDir) = *v;
    } else {
      return fail("pinloop-sim: unknown option '" + arg + "' (see --help)");
    }
  }
  // The error stays empty on success; help may be set, and acting on it is up to the caller.
  return {options, {}};
}

}  // namespace pinloop::sim
