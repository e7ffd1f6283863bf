#include "shell/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vq {

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // -h and -v as Qt's own options are written: a word after one dash is one
    // option ("-stylesheet" is not -s -t -y ... -h ...).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        u"Velquard records the spins of a single-zero roulette table and shows what they were."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(u"file"_s, u"A Velquard game (.velquard) to open."_s, u"[file]"_s);
    const bool read = parser.parse(arguments);
    const QString program =
        arguments.isEmpty() ? u"velquard"_s : QFileInfo(arguments.front()).fileName();

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        // Named as it was started (the parser names it only within an application).
        const QString text = parser.helpText();
        line.text = u"Usage: "_s + program + text.mid(text.indexOf(u" [options]"_s));
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = u"Velquard %1\n"_s.arg(QStringLiteral(VELQUARD_VERSION));
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (!read || files.size() > 1) {
        line.action = CommandLine::Action::Error;
        line.text = u"%1: %2\nTry '%1 --help' for more information.\n"_s.arg(
            program, read ? u"only one game can be opened"_s : parser.errorText());
        return line;
    }
    line.file = files.value(0);
    return line;
}

} // namespace vq
