/*
 * Turns a command line into one run of a script against the game. Options are bound to local
 * variables, checked for combinations that exclude each other, and gathered in one DriveOptions.
 * The script text is then read whole and parsed into steps before a Driver is built, so a mistake
 * in the script costs no start of the game. The driver runs the steps and is closed, and its
 * status, a failed close or an exception decides the exit code.
 */
#include "drive/DriveScript.h"
#include "drive/Driver.h"
#include "engine/base/Allocator.h"
#include "engine/device/FileText.h"
#include "engine/render/Window.h"
#include "server/backend/ServerClock.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>

// morvane-drive [options] SCRIPT: runs the game off screen from a script ("-" reads standard input). Exits 0 when
// every step passed, 1 at the first failure (its line on standard error), 2 when it cannot start.
int main(int argc, char** argv)
{
    Engine::ConfigureAllocator();
    CLI::App app { "Runs the game off screen from a script of steps, on a virtual clock." };
    Morvane::Tools::DriveOptions options;
    std::string script, window, clockStart;
    uint64_t seed = 0;
    // CLI11 keeps references to these variables and fills them only in CLI11_PARSE. They must
    // outlive the app's parse, and read earlier they still hold their defaults.
    app.add_option("--data-dir", options.dataDir, "the data folder (the user's by default)");
    app.add_option("--server", options.serverFile, "a connection.json of the server to use");
    auto* seedOption = app.add_option("--seed", seed, "seeds the game's random numbers");
    // The default is captured as this line runs, so the help shows whatever DriveOptions was built
    // with; a change to options.language further down would not reach it.
    app.add_option("--language", options.language, "the language of the texts")->capture_default_str();
    app.add_flag("--real-time", options.realTime, "runs on the real clock");
    app.add_option("--clock-start", clockStart,
        "the moment the clock of the drive's own server starts at, such as 2027-01-13T12:00:00Z (the start of the "
        "UTC day the run began in)");
    app.add_option("--window", window, "the window's size, WxH (540x960)");
    // The range includes both ends: 1 and 16 pass, while 0.5 or 20 ends the run during parsing.
    app.add_option("--match-clock", options.matchClockRate,
           "the matches of the drive's own relay run up to this many times as fast as real time (1)")
        ->check(CLI::Range(1.0, 16.0));
    app.add_flag("--watch-fits", options.watchFits,
        "after every step, names each label on show whose text does not fit (once each; the run goes on)");
    app.add_option("SCRIPT", script, "the script, or - for standard input")->required();
    // Plain help text, tied to nothing that reads the steps: a step added or changed in the script
    // parser has to be edited here by hand.
    app.footer(
        "Steps, one a line (# starts a comment):\n"
        "  open gallery|game          open the kit gallery, or the game\n"
        "  wait TARGET [SECONDS]      until it shows (10 s)      gone TARGET [SECONDS]   until it is gone\n"
        "  run SECONDS                let the game run\n"
        "  tap TARGET|X,Y             drag FROM TO|X,Y           type TEXT\n"
        "  expect TARGET TEXT         the text it shows\n"
        "  dump                       what shows, and what takes taps\n"
        "  shot FILE.png              a picture\n"
        "  fits                       fails naming each label on show whose text does not fit its room\n"
        "  state MODEL                bots [SECONDS]\n"
        "  toasts COUNT               so many notices shown or queued, the battle's banners among them\n"
        "  autoplay [SECONDS] [only fire|water|lightning]  plays the battle; one element merged, others sold\n"
        "                             [no heroes]  and summons no hero\n"
        "  battle bot [PROFILE [PERSONA]]|tutorial|dungeon|idle (the game's)\n"
        "  lobby [SECONDS]            back to the lobby as a player goes: a battle left, popups closed (120)\n"
        "  settle [SECONDS]           the lobby's own notices, unlocks and popups waited out, a level-up's too;\n"
        "                             names a popup left open (60)\n"
        "  hero HERO...|all           heroes given     hero-level LEVEL   every owned hero levelled, paid for\n"
        "  spell-level LEVEL  relic-level LEVEL  trait-level LEVEL   every spell, relic, owned hero's trait\n"
        "                             slots levelled, paid for\n"
        "  difficulty Normal|Hard|Hell  the stage of the next battle, the one below it cleared\n"
        "  level LEVEL                the account's level, as its matches bring it\n"
        "  monkey N [STUCK]           N random taps and drags; fails on a screen stuck over STUCK (1500)\n"
        "  seldom ID ONE_IN           the monkey takes a node of that id once in ONE_IN times it comes up\n"
        "  back                       the back key (Escape)\n"
        "  window WxH                 the window resized, as a player drags its corner\n"
        "  pause  resume  offline  online  skip-time SECONDS  hold (stops, SIGSTOP, until SIGCONT)\n"
        "  wave N                     the match jumps to wave N, as the debug options' wave jump\n"
        "  desync                     in an online match, this game's state goes its own way\n"
        "  server ban|maintenance on|off  the drive's own server suspends the account, or starts or ends\n"
        "                             its maintenance     session-check   the game checks its session\n"
        "  pref KEY NUMBER            a device preference, as the debug options set one\n"
        "  memory [mark|within PERCENT]  the process's memory; fails above PERCENT growth since the mark\n"
        "  include FILE               allow-error TEXT\n"
        "A TARGET is a node's id, \"id/child/...\", or \"/root/child/...\" from a scene's root; X,Y a point in\n"
        "window pixels counted from the lower left, as the input layer counts (a picture's row is the height "
        "less Y).");
    // Returns from main by itself on --help or a bad command line, with CLI11's own exit code, so
    // everything below sees complete options.
    CLI11_PARSE(app, argc, argv);
    // The game takes its first language from the device's locale: the run's language becomes that locale.
    std::string locale = options.language;
    // Works on a copy, so options.language keeps its spelling: "ko-KR" stays there while LC_ALL
    // becomes "ko_KR.UTF-8".
    std::replace(locale.begin(), locale.end(), '-', '_');
    // A bare language needs a country only for the three named here: "ja" becomes "ja_JP", while
    // "fr" goes on as "fr.UTF-8". The variable is set before the Driver exists, replacing any
    // value inherited from the shell.
    if (locale.find('_') == std::string::npos)
        locale = locale == "en" ? "en_US" : locale == "ko" ? "ko_KR" : locale == "ja" ? "ja_JP" : locale;
    ::setenv("LC_ALL", (locale + ".UTF-8").c_str(), 1);
    // True when --seed was given at all, so --seed 0 is a real seed and differs from leaving the
    // option out.
    if (*seedOption)
        options.seed = seed;
    // Compares the rate, not the option's presence: --match-clock 1 passes beside --real-time or
    // --server, --match-clock 4 ends with 2.
    if (options.matchClockRate != 1 && (options.realTime || !options.serverFile.empty())) {
        std::cerr << "morvane-drive: --match-clock sets the clock of the drive's own relay, on the virtual clock\n";
        return 2;
    }
    if (!clockStart.empty()) {
        // Parsed ahead of the --server test, so a malformed moment is reported first when both are
        // wrong. Unlike --match-clock, this option may go with --real-time.
        options.clockStartMs = Backend::ServerClock::ParseIso(clockStart);
        if (!options.clockStartMs) {
            std::cerr << "morvane-drive: --clock-start takes a moment such as 2027-01-13T12:00:00Z, not " << clockStart
                      << "\n";
            return 2;
        }
        if (!options.serverFile.empty()) {
            std::cerr << "morvane-drive: --clock-start sets the clock of the drive's own server\n";
            return 2;
        }
    }
    // Without --window, the width and height stay as DriveOptions sets them.
    if (!window.empty()) {
        const auto size = Engine::ParseWindowSize(window);
        if (!size) {
            std::cerr << "morvane-drive: --window takes WxH, such as 540x960, not " << window << "\n";
            return 2;
        }
        options.width = size->width;
        options.height = size->height;
    }

    std::optional<std::string> text;
    // Standard input is read to its end before any step runs, so steps cannot be fed in one by
    // one. Empty input still counts as a text; only a file can fail the test below.
    if (script == "-")
        text = std::string(std::istreambuf_iterator<char>(std::cin), {});
    else
        text = Engine::ReadFileText(script);
    if (!text) {
        std::cerr << "morvane-drive: cannot read " << script << "\n";
        return 2;
    }
    Morvane::Tools::DriveScriptError error;
    const auto steps = Morvane::Tools::DriveScript::Parse(*text, script, Engine::ReadFileText, &error);
    // The error's message, not the list of steps, tells whether parsing failed. A bad script ends
    // with 1, like a failed step, whereas an unreadable one ends with 2.
    if (!error.message.empty()) {
        std::cerr << error.Text() << "\n";
        return 1;
    }
    // Covers the driver's construction, run and close alike, so an exception thrown midway through
    // the steps also ends with 2, and Close is then skipped.
    try {
        Morvane::Tools::Driver driver(options);
        const int status = driver.Run(steps, std::cout, std::cerr);
        const std::string failure = driver.Close();
        // Close is called even after a failed step, but its complaint counts only when the run
        // passed: status 0 with a failure text becomes 1, while a nonzero status is returned as it
        // is and the text is dropped.
        if (failure.empty() || status != 0)
            return status;
        std::cerr << script << ": the game's close: " << failure << "\n";
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << "morvane-drive: " << failure.what() << "\n";
        return 2;
    }
}
