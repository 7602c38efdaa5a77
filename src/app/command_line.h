#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

// The window's command line: its options and their help texts, which are made in the language
// installed at the time.
namespace quellar::program {

struct CommandLine {
    CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    QCommandLineParser parser;
    QCommandLineOption port;
    QCommandLineOption vcd;
    QCommandLineOption lang;
};

// True when the arguments (the program's name first) ask for the help or the version and are
// otherwise valid. These are answered before the window system is reached, so they work without
// a display. The help with Qt's own options (--help-all) names the options of the window system
// and is left to the window's application.
bool asksOnlyForText(const QStringList& arguments);

}  // namespace quellar::program
