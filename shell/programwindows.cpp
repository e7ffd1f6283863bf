/*
 * Owns the windows built around one Program: the platform dialogs, the main window and, as its
 * child, the room windows. The constructor wires the program's help, about and long-work signals
 * to this object. Help is created on first request and then reused. Each long job gets an
 * application-modal progress dialog, and a KeyboardBack is held for as long as that dialog lives.
 */
#include "shell/programwindows.h"

#include "jobs/job.h"
#include "maps/views/tform3.h"
#include "program/program.h"
#include "shell/helpwindow.h"
#include "shell/interaction.h"
#include "shell/roomwindows.h"
#include "shell/systemdialogs.h"
#include "shell/tform2.h"
#include "skin/keyboardback.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace vq {

ProgramWindows::ProgramWindows(Program& program, SpinQuestions& questions, ChartSource& charts)
    : m_program(program), m_dialogs(std::make_unique<SystemDialogs>(program.settings())) {
    // Registered on the program before the main window is made; the dialogs get their parent only
    // once the main window exists.
    m_program.setDialogs(m_dialogs.get());
    m_main = std::make_unique<TForm2>(program, questions, charts);
    m_dialogs->setParent(m_main.get());
    m_rooms = new RoomWindows(program, *m_main);
    // The maps window is made on demand and reads the program's current game at that moment.
    m_main->setMapsWindowMaker([this] { return new TForm3(m_program.game(), m_main.get()); });
    connect(m_program.helpAction(), &QAction::triggered, this, &ProgramWindows::showKeysAndHelp);
    connect(m_program.aboutAction(), &QAction::triggered, this, [this] {
        QMessageBox::about(m_main.get(), u"About Velquard"_s, Program::aboutText());
    });
    connect(&m_program, &Program::longWork, this, &ProgramWindows::showProgress);
    connect(&m_program, &Program::longWorkOver, this, &ProgramWindows::progressOver);
}

ProgramWindows::~ProgramWindows() {
    // Clears the program's pointer only if it still points at these dialogs, so a set of dialogs
    // installed later is left alone.
    if (&m_program.dialogs() == m_dialogs.get())
        m_program.setDialogs(nullptr);
    // Destroys the main window, and with it its child room windows, before the dialogs it may
    // still point to.
    m_main.reset();
}

void ProgramWindows::setMapsWindow(TForm3* maps) {
    m_main->setMapsWindow(maps);
}

// At the page of the window the player is in.
void ProgramWindows::showKeysAndHelp() {
    // Defaults to the main window's page; the maps window or a room's window overrides it when
    // that window is active.
    QString page = u"main-window.md"_s;
    const QWidget* active = QApplication::activeWindow();
    if (active && active == m_main->mapsWindow())
        page = u"maps.md"_s;
    for (const Room& room : m_program.rooms())
        if (active && active == m_rooms->window(room.id))
            page = room.guidePage;
    // Made once, then shown again with the same instance.
    if (!m_keysAndHelp)
        m_keysAndHelp = new HelpWindow(*m_main);
    m_keysAndHelp->showPage(page);
    m_keysAndHelp->show();
    m_keysAndHelp->raise();
    m_keysAndHelp->activateWindow();
}

// The dialog takes the keyboard; it goes back where it was after.
void ProgramWindows::showProgress(const QString& label, Job* job) {
    m_keyboardBack = std::make_unique<KeyboardBack>();
    // The range 0 to 1000 matches the job's permille progress, so 500 means half done.
    auto* dialog = new QProgressDialog(label, u"Cancel"_s, 0, 1000, m_main.get());
    m_progress = dialog;
    dialog->setWindowTitle(u"Velquard"_s);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    // With auto close and reset off, the dialog stays up even at 1000 until longWorkOver removes
    // it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    connect(job, &Job::progressed, dialog, [dialog, job, label] {
        const Progress progress = job->progress();
        dialog->setValue(progress.permille());
        const QString phase = progress.phase();
        if (!phase.isEmpty())
            dialog->setLabelText(phase);
    });
    // Cancel only asks the job to stop; the dialog stays up, showing "Stopping…", until the work
    // reports it is over.
    connect(dialog, &QProgressDialog::canceled, dialog, [dialog, job] {
        job->cancel();
        dialog->setLabelText(u"Stopping…"_s);
    });
    dialog->show();
}

// The keyboard is back where it was before the work returns, not once the
// desktop gets round to it.
void ProgramWindows::progressOver() {
    // The dialog is deleted before KeyboardBack is reset, so the focus is restored after the modal
    // dialog has gone.
    delete m_progress;
    m_progress = nullptr;
    m_keyboardBack.reset();
}

} // namespace vq
