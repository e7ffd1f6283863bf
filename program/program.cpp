#include "program/program.h"

#include "jobs/job.h"
#include "program/clock.h"
#include "program/dialogs.h"
#include "program/settings.h"
#include "text/figuretext.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Until the windows give theirs: every dialog cancelled, every message dropped.
class NoDialogs final : public Dialogs {
public:
    QString fileName(Purpose) override { return {}; }
    void problem(const QString&, const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
    SaveFirst askUnsaved(const QString&, const QString&) override { return SaveFirst::Cancel; }
    bool editDetails(GameDetails&, Wheel&, bool) override { return false; }
    QString folder(const QString&) override { return {}; }
    UnsavedChoice chooseUnsaved(const QStringList&) override { return {}; }
};

// The platform's keys for `standard`, the first shown in the menu; where
// the platform has none, `otherwise`.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QKeySequence& otherwise) {
    QList<QKeySequence> bound = QKeySequence::keyBindings(standard);
    return bound.isEmpty() ? QList<QKeySequence>{otherwise} : bound;
}

// How long work the player waits for runs before its progress shows.
constexpr int QuietMs = 500;

} // namespace

Program::Program(GameClock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_settings(std::make_unique<Settings>()),
      m_noDialogs(std::make_unique<NoDialogs>()), m_dialogs(m_noDialogs.get()) {
    m_session = new GameSession(m_game, m_clock.now(), this);
    connect(m_session, &GameSession::writingFailed, this, &Program::writingFailed);
    connect(m_session, &GameSession::fileChanged, this, &Program::fileChanged);
    connect(m_session, &GameSession::fileChanged, this, &Program::titleChanged);
    connect(m_session, &GameSession::recoveryUnavailable, this, &Program::recoveryUnavailable);
    m_job = new Job(this);
    m_finder = new Job(this);
    buildActions();
    m_game.addObserver(this);
}

Program::~Program() {
    m_game.removeObserver(this);
    // The work stops before the game and the session it reads go. The
    // session observes the game, so it goes first: as a child it would go
    // only after every member, the game with them.
    delete m_finder;
    delete m_job;
    delete m_session;
    m_session = nullptr;
}

void Program::setDialogs(Dialogs* dialogs) {
    m_dialogs = dialogs ? dialogs : m_noDialogs.get();
}

QString Program::caption() {
    return u"Velquard v"_s + QStringLiteral(VELQUARD_VERSION);
}

QString Program::title() const {
    QString t = caption();
    const QString file = m_session->fileName();
    if (!file.isEmpty())
        t += u" — "_s + QFileInfo(file).fileName();
    if (m_game.wheel() != Wheel())
        t += u" — "_s + m_game.wheel().title();
    return t;
}

QString Program::aboutText() {
    return u"Velquard %1\n\n"
           "A companion for a player at a single-zero roulette table: it records the spins "
           "and shows what they were. Every figure describes the spins so far; Velquard "
           "predicts no number and advises no bet.\n\n"
           "Built with Qt %2, running on Qt %3.\n\n"
           "Licence: the authors of Velquard have not chosen a licence for it yet. Until they "
           "do, ask them before copying, changing or passing it on."_s.arg(
               QStringLiteral(VELQUARD_VERSION), QStringLiteral(QT_VERSION_STR),
               QString::fromLatin1(qVersion()));
}

void Program::buildActions() {
    auto item = [this](QAction*& action, const QString& text, const char16_t* name,
                       const QList<QKeySequence>& keys) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromUtf16(name));
        action->setShortcuts(keys);
    };
    // Undo and redo have the keys every desktop knows, and only those: the
    // platform's lists hold keys few keyboards have (F14, Alt+Backspace),
    // which the menu and the help would show.
    item(m_undoAction, u"Undo"_s, u"undoAction", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    item(m_redoAction, u"Redo"_s, u"redoAction",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    item(m_newGameAction, u"New game"_s, u"newGameAction",
         keys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
    item(m_openGameAction, u"Open game…"_s, u"openGameAction",
         keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    item(m_saveGameAction, u"Save game"_s, u"saveGameAction",
         keys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    item(m_saveGameAsAction, u"Save game as…"_s, u"saveGameAsAction",
         keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    item(m_importSpinsAction, u"Import spins…"_s, u"importSpinsAction",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)});
    item(m_exportSpinsAction, u"Export spins…"_s, u"exportSpinsAction",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    item(m_gameDetailsAction, u"Game details…"_s, u"gameDetailsAction", {});
    item(m_recoverAction, u"Recover unsaved game"_s, u"recoverAction", {});
    m_recoverAction->setVisible(false); // while there is one
    item(m_helpAction, u"Keys and help…"_s, u"keysAndHelpAction",
         QKeySequence::keyBindings(QKeySequence::HelpContents));
    item(m_aboutAction, u"About Velquard"_s, u"aboutAction", {});

    connect(m_undoAction, &QAction::triggered, this, [this] {
        const std::size_t step = m_game.undoStepSize();
        if (m_game.canUndo())
            m_game.undo();
        else
            m_game.undoStartBalance();
        tellBigStep(step, true);
    });
    connect(m_redoAction, &QAction::triggered, this, [this] {
        const std::size_t step = m_game.redoStepSize();
        m_game.redo();
        tellBigStep(step, false);
    });
    connect(m_newGameAction, &QAction::triggered, this, &Program::newGame);
    connect(m_openGameAction, &QAction::triggered, this, &Program::openGame);
    connect(m_saveGameAction, &QAction::triggered, this, &Program::saveGame);
    connect(m_saveGameAsAction, &QAction::triggered, this, &Program::saveGameAs);
    connect(m_importSpinsAction, &QAction::triggered, this, &Program::importSpins);
    connect(m_exportSpinsAction, &QAction::triggered, this, &Program::exportSpins);
    connect(m_gameDetailsAction, &QAction::triggered, this, &Program::editGameDetails);
    connect(m_recoverAction, &QAction::triggered, this, [this] { recoverUnsavedGame(); });
    updateUndoActions();
}

void Program::addRoom(Room room) {
    auto* action = new QAction(room.title, this);
    action->setObjectName(room.id + u"WindowAction"_s);
    if (!room.key.isEmpty())
        action->setShortcut(room.key);
    m_roomActions << action;
    m_rooms.push_back(std::move(room));
}

QAction* Program::roomAction(const QString& id) const {
    for (std::size_t i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i].id == id)
            return m_roomActions[qsizetype(i)];
    return nullptr;
}

QList<QAction*> Program::windowActions() const {
    return m_roomActions;
}

QList<QAction*> Program::fileActions() const {
    return {m_newGameAction,    m_openGameAction,    m_saveGameAction,
            m_saveGameAsAction, m_importSpinsAction, m_exportSpinsAction,
            m_gameDetailsAction, m_recoverAction};
}

QList<QAction*> Program::keyedActions() const {
    QList<QAction*> keyed;
    for (const QList<QAction*>& group :
         {windowActions(), undoActions(), fileActions(), helpActions()})
        for (QAction* a : group)
            if (!a->shortcuts().isEmpty())
                keyed << a;
    return keyed;
}

// "Undo turn 12 (17)": the turn and number of the spin undo would take back
// (the turn as the turn label writes it, without a group separator);
// "Undo import of 1,511 spins" when it would take back spins imported
// together; without either the item reads "Undo" and is disabled. Likewise
// for redo, with the turn the spin comes back to.
void Program::updateUndoActions() {
    const std::size_t undo = m_game.undoStepSize(), redo = m_game.redoStepSize();
    const qint64 turn = m_game.currentTurn();
    auto text = [](const QString& verb, std::size_t step, qint64 turn, int number) {
        if (step == 0)
            return verb;
        if (step > 1)
            return u"%1 import of %2"_s.arg(verb, spinCountText(qint64(step), QLocale()));
        return u"%1 turn %2 (%3)"_s.arg(verb, QString::number(turn), QString::number(number));
    };
    m_undoAction->setEnabled(undo > 0 || m_game.canUndoStartBalance());
    m_undoAction->setText(undo == 0 && m_game.canUndoStartBalance()
                              ? u"Undo start balance %1"_s.arg(
                                    moneyText(m_game.controls().startBalance, QLocale()))
                              : text(u"Undo"_s, undo, turn, m_game.undoNumber()));
    m_redoAction->setEnabled(redo > 0);
    m_redoAction->setText(text(u"Redo"_s, redo, turn + 1, m_game.redoNumber()));
}

void Program::spinStep(SpinStep step, int) {
    if (step == SpinStep::Extremes)
        updateUndoActions();
}

void Program::spinTakenBack(const TakenBack&) {
    updateUndoActions();
}

void Program::gameReplaced() {
    updateUndoActions();
    if (m_game.wheel() != m_titleWheel) {
        m_titleWheel = m_game.wheel();
        Q_EMIT titleChanged();
    }
}

void Program::controlsChanged() {
    updateUndoActions();
}

// A step of more than one spin (an import) changes much at once: a note says
// so, and how to go back, and screen readers hear it.
void Program::tellBigStep(std::size_t spins, bool undone) {
    if (spins < 2)
        return;
    const QString count = spinCountText(qint64(spins), QLocale());
    const QString key = (undone ? m_redoAction : m_undoAction)
                            ->shortcuts()
                            .value(0)
                            .toString(QKeySequence::NativeText);
    Q_EMIT noted(undone ? u"%1 taken back — %2 puts them back"_s.arg(count, key)
                        : u"%1 put back — %2 takes them back"_s.arg(count, key));
}

bool Program::runWaiting(const QString& label, const std::function<void(const Progress&)>& work) {
    QEventLoop loop;
    bool ended = false, done = false, quiet = true;
    const auto end = [&loop, &ended] {
        ended = true;
        loop.quit();
    };
    const QMetaObject::Connection finished = connect(m_job, &Job::finished, &loop, end);
    const QMetaObject::Connection cancelled = connect(m_job, &Job::cancelled, &loop, end);
    m_job->start(work, [&done] { done = true; });
    QTimer::singleShot(QuietMs, &loop, [&loop, &quiet] {
        quiet = false;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A loop that returns neither because the work ended nor because its
    // quiet half second did was ended by the program ending.
    const bool shown = !ended && !quiet;
    if (shown) {
        Q_EMIT longWork(label, m_job);
        if (!ended)
            loop.exec();
    }
    disconnect(finished);
    disconnect(cancelled);
    // Cancelled work writes into what the caller holds until it returns:
    // the windows stay painted (and the progress says it is stopping) until
    // it has.
    if (ended && m_job->isBusy()) {
        const QMetaObject::Connection idle = connect(m_job, &Job::idle, &loop, &QEventLoop::quit);
        if (m_job->isBusy())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        disconnect(idle);
    }
    if (shown)
        Q_EMIT longWorkOver();
    if (!ended || m_job->isBusy()) { // the program is ending
        m_job->cancel();
        m_job->waitForDone();
    }
    return done;
}

} // namespace vq
