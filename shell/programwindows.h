#pragma once
// The program's windows around one vq::Program: the main window, the maps
// window (made when first asked for), the windows beside them (one a room),
// the platform's dialogs, the progress of long work and the help. main()
// makes one; tests make theirs with their own questions, charts and dialogs.

#include <QObject>

#include <memory>

class QProgressDialog;
class QWidget;
class TForm2;
class TForm3;

namespace vq {

class ChartSource;
class HelpWindow;
class KeyboardBack;
class Job;
class Program;
class RoomWindows;
class SpinQuestions;
class SystemDialogs;

class ProgramWindows final : public QObject {
    Q_OBJECT
public:
    ProgramWindows(Program& program, SpinQuestions& questions, ChartSource& charts);
    ~ProgramWindows() override;

    TForm2& mainWindow() { return *m_main; }
    RoomWindows& rooms() { return *m_rooms; }
    // The maps window is made when the player first asks for it, unless
    // one is given first (its grids read the whole game when made).
    void setMapsWindow(TForm3* maps);
    // "Keys and help…", once shown; null before.
    HelpWindow* keysAndHelpWindow() const { return m_keysAndHelp; }

private:
    void showKeysAndHelp();
    void showProgress(const QString& label, Job* job);
    void progressOver();

    Program& m_program;
    std::unique_ptr<SystemDialogs> m_dialogs;
    std::unique_ptr<TForm2> m_main;
    RoomWindows* m_rooms = nullptr; // the main window's child
    HelpWindow* m_keysAndHelp = nullptr;
    QProgressDialog* m_progress = nullptr;
    std::unique_ptr<KeyboardBack> m_keyboardBack; // while the progress shows
};

} // namespace vq
