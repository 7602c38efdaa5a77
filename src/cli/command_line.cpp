#include "command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/project_version.h"
#include "commands.h"
#include "help_formatter.h"
#include "link/port_choice.h"

namespace quellar::cli {

namespace {

constexpr const char* kDescription =
    "quellar-cli: a Quellar vezérlőkártya parancssori eszköze. Feltölti egy setup fájl adatait "
    "(PC-Link), tekercsparancsot küld, kiírja a setup fájl számított értékeit, és megmutatja, "
    "mi a baj a párhuzamos porttal. Alapértékként az ablak tárolt választásait használja "
    "(~/.config/quellar/quellar.ini), ezek hiányában &H378, PCB V4.x, auto.";

constexpr const char* kFooter =
    "Az &H kezdetű címet idézőjelbe kell tenni: --lpt '&H378'.\n"
    "\n"
    "Kilépési kódok:\n"
    "  0  rendben\n"
    "  1  hibás használat: ismeretlen parancs, kapcsoló vagy érték\n"
    "  2  fájlhiba: a setup fájl nem létezik, nem olvasható vagy hibás értéket tartalmaz; a VCD\n"
    "     fájl nem írható\n"
    "  3  porthiba: nincs kiválasztott LPT cím, a választott port nem használható, vagy átvitel\n"
    "     közben hibázott; a ports parancsnál: a program most nem érne el valódi portot\n"
    "  4  elutasítva: a setup fájl a Vorel firmware-hez készült, ezt nem lehet feltölteni";

constexpr const char* kCommandFooter =
    "A port kapcsolói (--lpt, --pcb, --port, --vcd) a parancs előtt vagy után is állhatnak;\n"
    "leírásuk és a kilépési kódok: quellar-cli --help.";

std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<link::Axis> axisOf(const std::string& text) {
    const std::string letter = upperCase(text);
    if (letter == "X") {
        return link::Axis::X;
    }
    if (letter == "Y") {
        return link::Axis::Y;
    }
    if (letter == "Z") {
        return link::Axis::Z;
    }
    return std::nullopt;
}

std::optional<link::Coil> coilOf(const std::string& text) {
    const std::string name = upperCase(text);
    constexpr std::pair<const char*, link::Coil> kNames[] = {
        {"L1", link::Coil::L1}, {"L2", link::Coil::L2},   {"L3", link::Coil::L3},
        {"L4", link::Coil::L4}, {"OFF", link::Coil::Off},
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
    return CLI::Validator(
        [accepts, message](std::string& text) { return accepts(text) ? "" : message(text); }, "");
}

void useHungarianHelp(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", "Használat");
    formatter->label("OPTIONS", "KAPCSOLÓK");
    formatter->label("SUBCOMMAND", "PARANCS");
    formatter->label("Positionals", "Argumentumok");
    formatter->label("REQUIRED", "(kötelező)");
    formatter->column_width(34);
}

struct Commands {
    CLI::App* upload;
    CLI::App* coil;
    CLI::App* off;
    CLI::App* figures;
    CLI::App* ports;
    std::string file;
    std::string axis;
    std::string coilName;
};

void addLinkOptions(CLI::App& app, LinkOptions& options) {
    const std::string group = "Kapcsolók";
    app.add_option("--lpt", options.lpt,
                   "LPT port: az LPT lista indexe (0 = &H378, 1 = &H278, 2 = &H3BC, 3-tól a kernel "
                   "további portjai) vagy egy cím (&H378, 0x378)")
        ->type_name("INDEX|CÍM")
        ->group(group)
        ->check(check([](const std::string& text) { return parseLptOption(text).has_value(); },
                      [](const std::string& text) { return invalidLptMessage(text); }));
    app.add_option("--pcb", options.pcb, "a vezérlőkártya változata: 32 = PCB V3.2, 40 = PCB V4.x")
        ->type_name("32|40")
        ->group(group)
        ->check(check([](const std::string& text) { return text == "32" || text == "40"; },
                      [](const std::string& text) {
                          return "ismeretlen kártyaváltozat: \"" + text + "\"; 32 vagy 40 lehet";
                      }));
    app.add_option("--port", options.port,
                   "a port meghajtása: auto = a kiválasztott LPT címen levő ppdev eszköz, ha "
                   "nincs, szimulált port; sim = szimulált; ppdev[:/dev/parportN]; direct = "
                   "közvetlen I/O (CAP_SYS_RAWIO kell)")
        ->type_name("auto|sim|ppdev|ppdev:ESZKÖZ|direct")
        ->group(group)
        ->check(
            check([](const std::string& text) { return link::parsePortChoice(text).has_value(); },
                  [](const std::string& text) { return link::invalidPortChoiceMessage(text); }));
    app.add_option("--vcd", options.vcd,
                   "a futás port írásait Value Change Dump fájlba írja (PulseView, GTKWave, "
                   "sigrok-cli)")
        ->type_name("FÁJL")
        ->group(group);
    // A folder that stands for / when looking at /proc and /dev, so that tests can lay out a
    // machine of their own. Not for operators, so not in the help.
    app.add_option("--root", options.root)->group("");
}

// The arguments are bound to `commands`, which must outlive the parse.
void addCommands(CLI::App& app, Commands& commands) {
    const std::string group = "Parancsok";
    commands.upload = app.add_subcommand(
        "upload",
        "feltölti a setup fájl adatait a vezérlőbe (PC-Link), ahogy az ablak küldené, ha "
        "indulás után ezt a fájlt nyitná meg; Vorel firmware-hez készült fájlt nem tölt fel");
    commands.upload->add_option("FÁJL", commands.file, "a setup fájl (*.pwm)")
        ->required()
        ->type_name("");

    commands.coil = app.add_subcommand(
        "coil", "egy tengely egy fázisát kapcsolja be (L1..L4), vagy a fázisait ki (off)");
    commands.coil->add_option("TENGELY", commands.axis, "X, Y vagy Z")
        ->required()
        ->type_name("")
        ->check(check([](const std::string& text) { return axisOf(text).has_value(); },
                      [](const std::string& text) {
                          return "ismeretlen tengely: \"" + text + "\"; X, Y vagy Z lehet";
                      }));
    commands.coil->add_option("FÁZIS", commands.coilName, "L1, L2, L3, L4 vagy off")
        ->required()
        ->type_name("")
        ->check(check([](const std::string& text) { return coilOf(text).has_value(); },
                      [](const std::string& text) {
                          return "ismeretlen fázis: \"" + text +
                                 "\"; L1, L2, L3, L4 vagy off lehet";
                      }));

    commands.off = app.add_subcommand(
        "off",
        "mindhárom tengely fázisait kikapcsolja, ahogy az ablak bezáráskor (99,0,16 110,0,16 "
        "120,0,16)");

    commands.figures = app.add_subcommand(
        "figures",
        "kiírja a kilenc számított értéket, amit az ablak mutat, ha indulás után ezt a fájlt "
        "nyitja meg: soronként a tengely betűje, a tartóág, a csúcssebesség és az áramhatárolás "
        "felirata, tabulátorral elválasztva");
    commands.figures->add_option("FÁJL", commands.file, "a setup fájl (*.pwm)")
        ->required()
        ->type_name("");

    commands.ports = app.add_subcommand(
        "ports",
        "megmutatja a párhuzamos portokat, hogy használhatók-e (és ha nem, miért, mi a teendő), "
        "a direkt I/O jogot, az USB nyomtató-átalakítókat, és hogy a program most melyik portot "
        "használná");

    for (CLI::App* command :
         {commands.upload, commands.coil, commands.off, commands.figures, commands.ports}) {
        command->group(group);
        command->set_help_flag("-h,--help", "ez a súgó")->group("Kapcsolók");
        command->footer(kCommandFooter);
    }
}

int usageError(Console& console, const std::string& message) {
    tellError(console, "hibás használat: " + message);
    console.err << "Segítség: quellar-cli --help\n";
    return exitStatus(ExitCode::Usage);
}

ExitCode dispatch(const Commands& commands, const Invocation& invocation, Console& console) {
    if (commands.upload->parsed()) {
        return runUpload(invocation, commands.file, console);
    }
    if (commands.coil->parsed()) {
        return runCoil(invocation, *axisOf(commands.axis), *coilOf(commands.coilName), console);
    }
    if (commands.off->parsed()) {
        return runOff(invocation, console);
    }
    if (commands.figures->parsed()) {
        return runFigures(commands.file, console);
    }
    return runPorts(invocation, console);
}

}  // namespace

int run(int argc, char* argv[]) {
    Console console{std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    CLI::App app(kDescription, "quellar-cli");
    useHungarianHelp(app);
    app.set_help_flag("-h,--help", "ez a súgó")->group("Kapcsolók");
    app.set_version_flag("--version", "quellar-cli " + std::string(app::kProgramVersionText),
                         "a program verziója")
        ->group("Kapcsolók");
    app.footer(kFooter);
    // The link options may also stand after the command: quellar-cli upload f.pwm --port sim.
    app.fallthrough();
    app.require_subcommand(0, 1);

    Invocation invocation;
    addLinkOptions(app, invocation.link);
    Commands commands{};
    addCommands(app, commands);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);
        }
        return usageError(console, error.what());
    }
    if (app.get_subcommands().empty()) {
        return usageError(console, "hiányzik a parancs (upload, coil, off, figures, ports)");
    }

    invocation.stored =
        readStoredChoices(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    return exitStatus(dispatch(commands, invocation, console));
}

}  // namespace quellar::cli
