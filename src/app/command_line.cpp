/*
 * Declares the program's options and help texts on a Qt parser, and uses a throwaway parser to
 * pick out arguments that need only a text answer. The texts are translated during construction,
 * so the language has to be installed before a CommandLine whose help will be shown.
 */
#include "command_line.h"

#include "window/form/texts.h"

namespace quellar::program {

using quellar::window::form::Texts;

CommandLine::CommandLine()
    : port(QStringLiteral("port"),
           Texts::tr("A port elérése: auto, sim, ppdev, ppdev:/dev/parportN, direct vagy "
                     "record:FÁJL (alapesetben a \"Port\" beállítás, ennek hiányában auto)."),
           Texts::tr("mód")),
      vcd(QStringLiteral("vcd"),
          Texts::tr("A portra írt összes bájt felvétele Value Change Dump fájlba, írás közben."),
          Texts::tr("fájl")),
      lang(QStringLiteral("lang"),
           Texts::tr("A program nyelve: hu vagy en (alapesetben a \"Lang\" beállítás, ennek "
                     "hiányában a rendszer nyelve: angol, ha az angolt kéri, különben magyar)."),
           QStringLiteral("hu|en")) {
    parser.setApplicationDescription(
        Texts::tr("Léptetőmotor-vezérlő beállító és teszt programja."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The parser keeps copies; the members remain as keys for isSet() and value().
    parser.addOptions({port, vcd, lang});
    parser.addPositionalArgument(
        Texts::tr("fájl"),
        Texts::tr("Setup fájl (*.pwm), amelyet indításkor megnyit, ahogy a „Setup Megnyitás”."),
        Texts::tr("[fájl]"));
}

bool asksOnlyForText(const QStringList& arguments) {
    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    // parse() reports a bad argument by returning false, where process() would end the program:
    // `--version --bogus` gives false here.
    return parser.parse(arguments) && !parser.isSet(QStringLiteral("help-all")) &&
           (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")));
}

}  // namespace quellar::program
