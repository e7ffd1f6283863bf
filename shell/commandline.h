#pragma once
// The program's command line: `velquard [FILE]`, FILE a game to open (the
// desktop entry passes one so), `--help` and `--version`. Qt's own options
// (-platform, -style, ...) are taken out by the application before the
// line is read; help and version are found before it, so they work
// without a display.

#include <QString>
#include <QStringList>

namespace vq {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file; // Run: the game to open, or empty
    QString text; // Help, Version: what to print; Error: what is wrong
    // The exit code for Help, Version (0) and Error (2: a usage error).
    int exitCode() const { return action == Action::Error ? 2 : 0; }
};

// `arguments` as the program got them, the program's name first.
CommandLine readCommandLine(const QStringList& arguments);

} // namespace vq
