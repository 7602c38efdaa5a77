/*
 * Turns the arguments of quellar-cli into one command call and an exit status. `run` sets up the
 * console and hands over to `runTool`, which loads the stored choices, settles the language,
 * builds the CLI11 parser and parses; `dispatch` then calls the command that was given. The
 * language has to be settled before the parser is built, because the help texts are translated as
 * the options are added. The parser writes into an `Invocation` and a `Commands` that live in
 * `runTool`, and the commands read their values from there. Back in `run`, a failed write to
 * either standard stream replaces whatever status came out.
 */
#include "command_line.h"

#include "core/i18n/language.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "core/app/project_version.h"
#include "core/port_survey/port_choice.h"
#include "help_formatter.h"
#include "lost_output.h"
#include "usage_failure.h"

namespace quellar::cli {

namespace {

// Kept as the Hungarian source text and only marked for translation; `runTool` looks up the
// translation after the language is chosen, which a constant could not wait for.
constexpr const char* kDescription = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "quellar-cli: a Quellar vezérlőkártya parancssori eszköze. Feltölti egy setup fájl adatait "
    "(PC-Link), tekercsparancsot küld, kiírja a setup fájl számított értékeit, megmutatja, "
    "mi a baj a párhuzamos porttal, és megméri, bírja-e a gép az időzítést. Alapértékként az ablak "
    "tárolt választásait használja "
    "(~/.config/quellar/quellar.ini), ezek hiányában &H378, PCB V4.x, auto.");

// The numbers here are typed by hand, so a change to `ExitCode` or to the limits of the timing
// check has to be repeated in this text and in its translations.
constexpr const char* kFooter = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "Az &H kezdetű címet idézőjelbe kell tenni: --lpt '&H378'.\n"
    "\n"
    "Kilépési kódok:\n"
    "  0  rendben\n"
    "  1  hibás használat: ismeretlen parancs, kapcsoló vagy érték; a timing parancsnál: a gép\n"
    "     nem tartja az időzítést (a feltöltés 1 %-nál többel lassabb 480 ms-nál, vagy a "
    "generátor\n"
    "     nem tartja az 1 ms-os ütemet)\n"
    "  2  fájlhiba: a setup fájl nem létezik, nem olvasható vagy hibás értéket tartalmaz; a VCD\n"
    "     fájl nem írható\n"
    "  3  porthiba: nincs kiválasztott LPT cím, a választott port nem használható, vagy átvitel\n"
    "     közben hibázott; a ports parancsnál: a program most nem érne el valódi portot\n"
    "  4  elutasítva: a setup fájl a Vorel firmware-hez készült, ezt nem lehet feltölteni\n"
    "  5  kimeneti hiba: a szabványos kimenet vagy hibakimenet nem írható (például tele a lemez)\n"
    "  6  megszakadt átvitel: egy szünet kettévágta az üzenetet (például megállított program), a\n"
    "     vezérlő nem kapta meg egészben; utána a kikapcsolás újra kiment\n"
    "  7  nincs őrfolyamat: valódi portra a program csak futó őrfolyamattal ír (az a program\n"
    "     halála után kikapcsolja a tekercseket); ez nem indult el, semmi sem ment ki\n"
    "  128 + a jel száma (130 SIGINT, 143 SIGTERM, 129 SIGHUP): átvitel közben érkezett jel; a\n"
    "     megkezdett átvitel végigment, a vonalak alapállásban");

constexpr const char* kCommandFooter = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "A port kapcsolói (--lpt, --pcb, --port, --vcd) a parancs előtt vagy után is állhatnak;\n"
    "leírásuk és a kilépési kódok: quellar-cli --help.");

std::string upperCase(std::string text) {
    // The parameter is `unsigned char` because `std::toupper` is undefined for negative values,
    // which a plain `char` can hold for the bytes of accented letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Takes either case, so "x" and "X" both give `Axis::X`; any other text, the empty one included,
// gives no value. It serves twice: as the parser's check of the argument and in `dispatch` to
// convert it.
std::optional<board::Axis> axisOf(const std::string& text) {
    const std::string letter = upperCase(text);
    if (letter == "X") {
        return board::Axis::X;
    }
    if (letter == "Y") {
        return board::Axis::Y;
    }
    if (letter == "Z") {
        return board::Axis::Z;
    }
    return std::nullopt;
}

// Works like `axisOf`, with names compared after upper-casing: "l2" gives `Coil::L2` and "off"
// matches the entry "OFF". The error message and the help of the coil command list these names by
// hand, so a new entry belongs there too.
std::optional<board::Coil> coilOf(const std::string& text) {
    const std::string name = upperCase(text);
    constexpr std::pair<const char*, board::Coil> kNames[] = {
        {"L1", board::Coil::L1}, {"L2", board::Coil::L2},   {"L3", board::Coil::L3},
        {"L4", board::Coil::L4}, {"OFF", board::Coil::Off},
    };
    for (const auto& [known, coil] : kNames) {
        if (name == known) {
            return coil;
        }
    }
    return std::nullopt;
}

// A CLI11 check from a test of the text and the message for a text that fails it.
template <typename Accepts, typename Message>
CLI::Validator check(Accepts accepts, Message message) {
    // CLI11 takes an empty result as acceptance and any other text as the error message. The
    // second argument is the validator's description, left empty so that nothing is added to the
    // option's type in the help. Both callables are captured by copy, since the validator is
    // stored in the option and runs long after this function has returned.
    return CLI::Validator(
        [accepts, message](std::string& text) { return accepts(text) ? "" : message(text); }, "");
}

// A check that the text is a whole number from `lowest` to `highest`.
CLI::Validator wholeNumberIn(int lowest, int highest) {
    return check(
        [lowest, highest](const std::string& text) {
            int value = 0;
            const auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // All four conditions are needed. `from_chars` stops at the first character that is no
            // digit, so "10s" yields 10 without a failure and only the test of `end` refuses it.
            // Empty text, a leading blank or "+" and a number too large for `int` are refused
            // through `failure`. With 1..300, "300" passes and "301" does not.
            return failure == std::errc() && end == text.data() + text.size() && value >= lowest &&
                   value <= highest;
        },
        [lowest, highest](const std::string& text) {
            return i18n::filledIn(
                i18n::translate("Quellar", "érvénytelen szám: \"%1\"; %2..%3 közötti egész lehet"),
                {text, std::to_string(lowest), std::to_string(highest)});
        });
}

// Swaps CLI11's English headings for translated ones. The first argument of each `label` call is
// the key by which CLI11 looks the word up, so it stays English. Subcommands take over the
// formatter of their parent when they are created, hence this has to run before `addCommands`.
void useHungarianHelp(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", i18n::translate("Quellar", "Használat"));
    formatter->label("OPTIONS", i18n::translate("Quellar", "KAPCSOLÓK"));
    formatter->label("SUBCOMMAND", i18n::translate("Quellar", "PARANCS"));
    formatter->label("Positionals", i18n::translate("Quellar", "Argumentumok"));
    formatter->label("REQUIRED", i18n::translate("Quellar", "(kötelező)"));
    formatter->column_width(34);
}

// Targets of the parse. The `CLI::App` pointers are owned by the parent app and are null until
// `addCommands` fills them. `file` is bound by both upload and figures, which is possible because
// at most one command is accepted per run.
struct Commands {
    CLI::App* upload;
    CLI::App* coil;
    CLI::App* off;
    CLI::App* figures;
    CLI::App* ports;
    CLI::App* timing;
    TimingRequest timingRequest;
    std::string file;
    std::string axis;
    std::string coilName;
};

// Binds the options to `options`, which must outlive the parse. They are added to the main app
// only; the fallthrough setting lets them stand after a command as well. The checks run during the
// parse, so a bad value ends as a usage error before any command starts.
void addLinkOptions(CLI::App& app, LinkOptions& options) {
    const std::string group = i18n::translate("Quellar", "Kapcsolók");
    app.add_option(
           "--lpt", options.lpt,
           i18n::translate(
               "Quellar",
               "LPT port: az LPT lista indexe (0 = &H378, 1 = &H278, 2 = &H3BC, 3-tól a kernel "
               "további portjai) vagy egy cím (&H378, 0x378)"))
        ->type_name(i18n::translate("Quellar", "INDEX|CÍM"))
        ->group(group)
        ->check(check([](const std::string& text) { return parseLptOption(text).has_value(); },
                      [](const std::string& text) { return invalidLptMessage(text); }));
    app.add_option(
           "--pcb", options.pcb,
           i18n::translate("Quellar", "a vezérlőkártya változata: 32 = PCB V3.2, 40 = PCB V4.x"))
        ->type_name("32|40")
        ->group(group)
        ->check(check([](const std::string& text) { return text == "32" || text == "40"; },
                      [](const std::string& text) {
                          return i18n::translate("Quellar", "ismeretlen kártyaváltozat: \"") +
                                 text + i18n::translate("Quellar", "\"; 32 vagy 40 lehet");
                      }));
    app.add_option("--port", options.port,
                   i18n::translate(
                       "Quellar",
                       "a port meghajtása: auto = a kiválasztott LPT címen levő ppdev eszköz, ha "
                       "nincs, szimulált port; sim = szimulált; ppdev[:/dev/parportN]; direct = "
                       "közvetlen I/O (CAP_SYS_RAWIO kell); record:FÁJL = szimulált, minden írás a "
                       "fájlba kerül"))
        ->type_name(i18n::translate("Quellar", "auto|sim|ppdev|ppdev:ESZKÖZ|direct|record:FÁJL"))
        ->group(group)
        ->check(check(
            [](const std::string& text) { return port_survey::parsePortChoice(text).has_value(); },
            [](const std::string& text) { return port_survey::invalidPortChoiceMessage(text); }));
    app.add_option("--vcd", options.vcd,
                   i18n::translate(
                       "Quellar",
                       "a futás port írásait Value Change Dump fájlba írja (PulseView, GTKWave, "
                       "sigrok-cli)"))
        ->type_name(i18n::translate("Quellar", "FÁJL"))
        ->group(group);
    // Read before the parse (chooseLanguage); here for the help and to be accepted.
    app.add_option("--lang", options.language,
                   i18n::translate("Quellar",
                                   "a kiírások nyelve: hu vagy en (alapesetben a "
                                   "beállítások Lang értéke, ennek hiányában a rendszer nyelve: "
                                   "angol, ha az angolt kéri, különben magyar)"))
        ->type_name("hu|en")
        ->group(group);
    // A folder that stands for / when looking at /proc and /dev, so that tests can lay out a
    // machine of their own. Not for operators, so not in the help.
    app.add_option("--root", options.root)->group("");
}

// The arguments are bound to `commands`, which must outlive the parse.
void addCommands(CLI::App& app, Commands& commands) {
    const std::string group = i18n::translate("Quellar", "Parancsok");
    commands.upload = app.add_subcommand(
        "upload",
        i18n::translate(
            "Quellar",
            "feltölti a setup fájl adatait a vezérlőbe (PC-Link), ahogy az ablak küldené, ha "
            "indulás után ezt a fájlt nyitná meg; Vorel firmware-hez készült fájlt nem tölt fel"));
    // A name without leading dashes makes this a positional argument in CLI11. The translated word
    // is therefore the argument's real name and not just its caption, so translations must not
    // begin with a dash either. The empty type name keeps CLI11 from printing its own type word
    // beside it.
    commands.upload
        ->add_option(i18n::translate("Quellar", "FÁJL"), commands.file,
                     i18n::translate("Quellar", "a setup fájl (*.pwm)"))
        ->required()
        ->type_name("");

    commands.coil = app.add_subcommand(
        "coil",
        i18n::translate("Quellar",
                        "egy tengely egy fázisát kapcsolja be (L1..L4), vagy a fázisait ki (off)"));
    // Positionals are filled in the order they are added, so the axis has to be added before the
    // phase: `coil x l2` stores "x" in `axis` and "l2" in `coilName`. The texts stay as typed;
    // `dispatch` converts them.
    commands.coil
        ->add_option(i18n::translate("Quellar", "TENGELY"), commands.axis,
                     i18n::translate("Quellar", "X, Y vagy Z"))
        ->required()
        ->type_name("")
        ->check(check([](const std::string& text) { return axisOf(text).has_value(); },
                      [](const std::string& text) {
                          return i18n::translate("Quellar", "ismeretlen tengely: \"") + text +
                                 i18n::translate("Quellar", "\"; X, Y vagy Z lehet");
                      }));
    commands.coil
        ->add_option(i18n::translate("Quellar", "FÁZIS"), commands.coilName,
                     i18n::translate("Quellar", "L1, L2, L3, L4 vagy off"))
        ->required()
        ->type_name("")
        ->check(check([](const std::string& text) { return coilOf(text).has_value(); },
                      [](const std::string& text) {
                          return i18n::translate("Quellar", "ismeretlen fázis: \"") + text +
                                 i18n::translate("Quellar", "\"; L1, L2, L3, L4 vagy off lehet");
                      }));

    commands.off = app.add_subcommand(
        "off",
        i18n::translate(
            "Quellar",
            "mindhárom tengely fázisait kikapcsolja, ahogy az ablak bezáráskor (99,0,16 110,0,16 "
            "120,0,16)"));

    commands.figures = app.add_subcommand(
        "figures",
        i18n::translate(
            "Quellar",
            "kiírja a kilenc számított értéket, amit az ablak mutat, ha indulás után ezt a fájlt "
            "nyitja meg: soronként a tengely betűje, a tartóág, a csúcssebesség és az "
            "áramhatárolás felirata, tabulátorral elválasztva"));
    commands.figures
        ->add_option(i18n::translate("Quellar", "FÁJL"), commands.file,
                     i18n::translate("Quellar", "a setup fájl (*.pwm)"))
        ->required()
        ->type_name("");

    commands.ports = app.add_subcommand(
        "ports",
        i18n::translate("Quellar",
                        "megmutatja a párhuzamos portokat, hogy használhatók-e (és ha nem, miért, "
                        "mi a teendő), a direkt I/O jogot, az USB nyomtató-átalakítókat, és hogy a "
                        "program most melyik portot használná"));

    commands.timing = app.add_subcommand(
        "timing",
        i18n::translate(
            "Quellar",
            "megméri, bírja-e ez a gép a vezérlő időzítését: a program saját időzítő szálai "
            "(a PC-Link és az impulzus generátor) szimulált portra dolgoznak, a valódi portra "
            "semmi sem megy; kiírja a várható feltöltési időt és a leghosszabb fázist, a "
            "generátor legnagyobb tartott sebességét, a prioritást, hogy mi segítene, és a késések "
            "hisztogramját. Kilépési kód: 0, ha a feltöltés 480 ms-on belül 1 % és a generátor "
            "tartja az 1 ms-os ütemet, különben 1"));
    // Without the option, `seconds` keeps the 10 that `TimingRequest` gives it. The help text
    // repeats that default and the limits 1..300, so the three places have to change together.
    commands.timing
        ->add_option(
            "--seconds", commands.timingRequest.seconds,
            i18n::translate("Quellar", "a mérés hossza másodpercben (1..300, alapérték 10)"))
        ->type_name("N")
        ->group(i18n::translate("Quellar", "Kapcsolók"))
        ->check(wholeNumberIn(1, 300));
    // The lower limit is 0, the default of `TimingRequest`, which means a measurement without
    // extra busy threads.
    commands.timing
        ->add_option("--load", commands.timingRequest.load,
                     i18n::translate("Quellar",
                                     "ennyi foglaló szál fut normál prioritáson a mérés alatt, "
                                     "mintha a gép mással is el volna foglalva (0..1024)"))
        ->type_name("N")
        ->group(i18n::translate("Quellar", "Kapcsolók"))
        ->check(wholeNumberIn(0, 1024));

    // Gives every command the same help group, help flag and short footer. A new command has to be
    // added to this list and to `dispatch`; left out of the latter, it would run as ports.
    for (CLI::App* command : {commands.upload, commands.coil, commands.off, commands.figures,
                              commands.ports, commands.timing}) {
        command->group(group);
        command->set_help_flag("-h,--help", i18n::translate("Quellar", "ez a súgó"))
            ->group(i18n::translate("Quellar", "Kapcsolók"));
        // Replaces the long footer that each command took over from the main app, so that the exit
        // codes are printed by the main help alone.
        command->footer(i18n::translate("Quellar", kCommandFooter));
    }
}

// Returns the status as well as telling the message, so that a caller can leave with `return
// usageError(...)`. Everything goes to `err`, which keeps stdout free for results.
int usageError(Console& console, const std::string& message) {
    tellError(console, i18n::translate("Quellar", "hibás használat: ") + message);
    console.err << i18n::translate("Quellar", "Segítség: quellar-cli --help\n");
    return exitStatus(ExitCode::Usage);
}

// --lang, else the stored language, else the locale's, for every text from here on; false when
// --lang names no language, which is told as a usage error.
bool chooseLanguage(const std::vector<std::string>& arguments, const StoredChoices& stored,
                    Console& console) {
    std::optional<i18n::Language> commandLine;
    // The raw arguments are searched because no parser exists yet. A wrong value is told before
    // `setLanguage` has run, thus in the language in force at the start.
    if (const std::optional<std::string> argument = i18n::languageArgument(arguments)) {
        commandLine = i18n::languageFromText(*argument);
        if (!commandLine) {
            usageError(console, i18n::invalidLanguageMessage(*argument));
            return false;
        }
    }
    // The stored text is handed over as a view, without a copy; `stored` outlives the call. The
    // qualified name selects the library's function, not the one being defined here.
    i18n::setLanguage(i18n::chooseLanguage(
        commandLine,
        stored.language ? std::optional<std::string_view>(*stored.language) : std::nullopt,
        i18n::localeLanguage(i18n::processEnvironment)));
    return true;
}

// Expects that exactly one command was parsed: the parser refuses more than one, and `runTool`
// returns earlier when there is none.
ExitCode dispatch(const Commands& commands, const Invocation& invocation, Console& console) {
    if (commands.upload->parsed()) {
        return runUpload(invocation, commands.file, console);
    }
    if (commands.coil->parsed()) {
        // Dereferenced without a test because both arguments are required and the parse has
        // already run `axisOf` and `coilOf` on the same texts. Loosening either check in
        // `addCommands` would make this undefined behaviour.
        return runCoil(invocation, *axisOf(commands.axis), *coilOf(commands.coilName), console);
    }
    if (commands.off->parsed()) {
        return runOff(invocation, console);
    }
    if (commands.figures->parsed()) {
        return runFigures(commands.file, console);
    }
    if (commands.timing->parsed()) {
        return runTiming(commands.timingRequest, console);
    }
    // Ports is the only command left at this point, so it needs no `parsed()` test.
    return runPorts(invocation, console);
}

int runTool(int argc, char* argv[], Console& console) {
    // Declared before `app`, so that the fields its options are bound to exist for as long as the
    // parser does.
    Invocation invocation;
    // Either variable may be unset, in which case `getenv` gives null and that is passed on as it
    // is.
    const std::string configFolder =
        app::configurationFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const app::SettingsFile settings(app::settingsFilePath(configFolder, "quellar"), configFolder);
    invocation.stored = storedChoices(settings);
    if (!chooseLanguage(std::vector<std::string>(argv, argv + argc), invocation.stored, console)) {
        return exitStatus(ExitCode::Usage);
    }
    // Told only after the language is chosen, since the warning's prefix is translated. Damaged
    // settings do not stop the run.
    if (const std::string damage = settings.damage(); !damage.empty()) {
        tellWarning(console, damage);
    }
    CLI::App app(i18n::translate("Quellar", kDescription), "quellar-cli");
    useHungarianHelp(app);
    app.set_help_flag("-h,--help", i18n::translate("Quellar", "ez a súgó"))
        ->group(i18n::translate("Quellar", "Kapcsolók"));
    app.set_version_flag("--version", "quellar-cli " + std::string(app::kProgramVersionText),
                         i18n::translate("Quellar", "a program verziója"))
        ->group(i18n::translate("Quellar", "Kapcsolók"));
    app.footer(i18n::translate("Quellar", kFooter));
    // The link options may also stand after the command: quellar-cli upload f.pwm --port sim.
    app.fallthrough();
    // The minimum is 0 so that a missing command gets past the parser and is answered by the
    // translated message below instead of CLI11's own. The maximum of 1 is what `dispatch` and the
    // shared `file` rely on.
    app.require_subcommand(0, 1);

    addLinkOptions(app, invocation.link);
    Commands commands{};
    // Commands copy the formatter and the fallthrough setting from `app` at the moment they are
    // added, so both must be set by now.
    addCommands(app, commands);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version by throwing too, with exit code 0. `exit` then prints
        // the text to `std::cout`, the same stream as `console.out`, so a failed write is still
        // noticed in `run`.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);
        }
        // CLI11's own codes start at 100 and mean nothing to a script that follows the help, so
        // each real parse error becomes status 1.
        return usageError(console, usageFailure(app, error));
    }
    // Reached when the parse succeeded without a command, for example with no arguments at all or
    // with only `--port sim`.
    if (app.get_subcommands().empty()) {
        return usageError(
            console,
            i18n::translate("Quellar",
                            "hiányzik a parancs (upload, coil, off, figures, ports, timing)"));
    }
    return exitStatus(dispatch(commands, invocation, console));
}

}  // namespace

int run(int argc, char* argv[], const files::ClosedStandardDescriptors& closed) {
    // Both objects are set up before anything is written and last until `run` returns, thus past
    // the final flush in `outputWritten`.
    const LostOutput lostOut(std::cout, closed.output);
    const LostOutput lostErr(std::cerr, closed.error);
    // Only stderr is tested for being a terminal, because the progress bar goes there; redirecting
    // stdout does not turn the bar off.
    Console console{std::cout, std::cerr, isatty(STDERR_FILENO) == 1, closed.output};
    const int status = runTool(argc, argv, console);
    // Evaluated after `runTool` so that the flush covers all its output. A lost write outranks
    // every other status: an upload that ended with 0, or one interrupted with 130, is reported as
    // 5 when stdout sits on a full disk.
    return outputWritten(console) ? status : exitStatus(ExitCode::Output);
}

}  // namespace quellar::cli
