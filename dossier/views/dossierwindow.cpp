/*
 * Lists a folder's game files on a worker job, groups them by wheel together with the game on
 * screen, and on the player's choice pools one wheel's games and runs the test battery on them.
 * Two paths run through the job: listFolder to listed to regroup, and poolWheel to pooled to
 * showFigures. The job's progressed, finished and cancelled signals drive the progress bar, the
 * status line and workEnded. regroup rebuilds m_games and m_groups together, and poolWheel indexes
 * both. m_pooling says whether the running work is a pool or a listing, which decides the phase
 * text and the message on cancel.
 */
#include "dossier/views/dossierwindow.h"

#include "dossier/views/dossiertables.h"
#include "jobs/job.h"
#include "program/dialogs.h"
#include "program/program.h"
#include "program/settings.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"
#include "storage/gamesession.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

namespace tables = dossiertables;

// Below the main window on a 1280 × 1024 screen, beside it in the compact view.
constexpr int Width = 1000;
constexpr int ClientHeight = 632;
// Fixed width of the left column that holds the numbers and sectors tables.
constexpr int LeftWidth = 340;

const QString PastText =
    u"Every figure here describes spins of the past, of the games pooled. None of them says "
    u"what to bet or what comes next: on a fair wheel every spin is independent of the ones "
    u"before."_s;

QLabel* label(QWidget* parent, const char16_t* name, bool stands = false) {
    QLabel* l = toolLabel(parent, name, stands);
    l->setWordWrap(true);
    // Plain text, so names and reasons read from files are never taken as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* button(QWidget* parent, const char16_t* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf16(name));
    // Clicked, it leaves the keyboard where the player types.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A read-only table of `model`, texts too long for their column cut with "…".
QTableView* table(QWidget* parent, const char16_t* name, const QString& said,
                  QAbstractItemModel* model, std::initializer_list<int> widths) {
    QTableView* t = toolTable(parent, QString::fromUtf16(name), said, model, widths);
    // Texts too long for their column end in "…" at the right.
    t->setTextElideMode(Qt::ElideRight);
    return t;
}

// Exactly as high as its header and `rows` rows.
void fitRows(QTableView* t, int rows) {
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Height is the header, plus rows times ToolRowHeight, plus the frame top and bottom; with the
    // scroll bar off, every row shows and none more.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + rows * ToolRowHeight +
                      2 * t->frameWidth());
}

QString shown(const QString& folder) {
    // Shown with the platform's separators, such as backslashes on Windows.
    return QDir::toNativeSeparators(folder);
}

} // namespace

DossierWindow::DossierWindow(Program& program, QWidget* parent)
    : ToolWindow(u"DossierWindow"_s, u"Wheel dossier"_s, {Width, ClientHeight}, parent),
      m_program(program), m_session(program.session()), m_game(program.game()),
      m_job(std::make_unique<Job>()) {
    // The widgets and models must exist before regroup and showFigures below fill them.
    build();

    connect(m_job.get(), &Job::progressed, this, &DossierWindow::showProgress);
    connect(m_job.get(), &Job::finished, this, [this] {
        showWorking(false);
        Q_EMIT workEnded();
    });
    connect(m_job.get(), &Job::cancelled, this, [this] {
        showWorking(false);
        // After a stopped pool, an earlier outcome still fills the tables, so the message says so;
        // a stopped listing just says "Stopped."
        setLabelText(m_statusLabel, m_outcome && m_pooling
                                        ? u"Stopped. The figures below are still those of the "
                                          "last pool."_s
                                        : u"Stopped."_s);
        Q_EMIT workEnded();
    });
    // New details or another file can change a game's wheel group, or which listed file is the
    // game on screen.
    connect(&m_session, &GameSession::detailsChanged, this, &DossierWindow::regroup);
    connect(&m_session, &GameSession::fileChanged, this, &DossierWindow::regroup);
    m_catchUp.setSingleShot(true);
    m_catchUp.setInterval(1000);
    connect(&m_catchUp, &QTimer::timeout, this, &DossierWindow::regroup);
    // Spins at the table reach the window only through the observer methods at the end of this
    // file.
    m_game.addObserver(this);
    regroup();
    showFigures();
}

DossierWindow::~DossierWindow() {
    // Detached first, so no spin notice reaches a window being destroyed.
    m_game.removeObserver(this);
    m_job.reset(); // the worker stops before the window goes
}

void DossierWindow::build() {
    m_content = new QWidget(this);
    m_content->setObjectName(u"DossierContent"_s);
    setContent(m_content);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(5);

    m_pastLabel = label(m_content, u"PastLabel", true);
    setLabelText(m_pastLabel, PastText);
    layout->addWidget(m_pastLabel);

    auto* folderRow = new QHBoxLayout;
    m_folderLabel = label(m_content, u"FolderLabel");
    // No wrap, so a long folder path keeps the row to one line.
    m_folderLabel->setWordWrap(false);
    m_chooseFolderButton = button(m_content, u"ChooseFolderButton", u"Choose folder…"_s);
    m_listAgainButton = button(m_content, u"ListAgainButton", u"List again"_s);
    folderRow->addWidget(m_folderLabel, 1);
    folderRow->addWidget(m_chooseFolderButton);
    folderRow->addWidget(m_listAgainButton);
    layout->addLayout(folderRow);
    connect(m_chooseFolderButton, &QPushButton::clicked, this, &DossierWindow::chooseFolder);
    connect(m_listAgainButton, &QPushButton::clicked, this, [this] {
        // Does nothing until a folder has been listed.
        if (!m_folder.isEmpty())
            listFolder(m_folder);
    });

    m_gamesModel = tables::gamesModel(this);
    m_gamesTable = table(m_content, u"GamesTable", u"Games"_s, m_gamesModel,
                         {160, 110, 120, 90, 64, 118, 118});
    m_gamesTable->setSortingEnabled(true);
    m_gamesTable->sortByColumn(tables::GameName, Qt::AscendingOrder);
    m_gamesTable->setFixedHeight(136);
    layout->addWidget(m_gamesTable);

    auto* wheelRow = new QHBoxLayout;
    auto* wheelCaption = label(m_content, u"WheelCaption");
    wheelCaption->setWordWrap(false);
    setLabelText(wheelCaption, u"Wheel:"_s);
    m_wheelBox = new QComboBox(m_content);
    m_wheelBox->setObjectName(u"WheelBox"_s);
    m_wheelBox->setAccessibleName(u"Wheel"_s);
    m_wheelBox->setMinimumWidth(330);
    m_wheelBox->setFocusPolicy(Qt::TabFocus);
    wheelCaption->setBuddy(m_wheelBox);
    m_poolButton = button(m_content, u"PoolButton", u"Pool and test"_s);
    m_progressBar = new QProgressBar(m_content);
    m_progressBar->setObjectName(u"ProgressBar"_s);
    m_progressBar->setAccessibleName(u"Progress"_s);
    // The range matches the job's progress in thousandths.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setFixedWidth(150);
    m_cancelButton = button(m_content, u"CancelButton", u"Cancel"_s);
    m_statusLabel = label(m_content, u"StatusLabel");
    wheelRow->addWidget(wheelCaption);
    wheelRow->addWidget(m_wheelBox);
    wheelRow->addWidget(m_poolButton);
    wheelRow->addWidget(m_progressBar);
    wheelRow->addWidget(m_cancelButton);
    wheelRow->addWidget(m_statusLabel, 1);
    layout->addLayout(wheelRow);
    // activated fires only when the player picks an item, not on setCurrentIndex, so regroup
    // refilling the box starts no pool.
    connect(m_wheelBox, &QComboBox::activated, this, &DossierWindow::poolWheel);
    connect(m_poolButton, &QPushButton::clicked, this,
            [this] { poolWheel(m_wheelBox->currentIndex()); });
    connect(m_cancelButton, &QPushButton::clicked, this, &DossierWindow::cancelWork);

    m_pooledLabel = label(m_content, u"PooledLabel");
    layout->addWidget(m_pooledLabel);

    auto* figures = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_numbers = tables::numbersModel(this);
    m_numbersTable =
        table(m_content, u"NumbersTable", u"Hits per number"_s, m_numbers, {56, 80, 70});
    m_numbersTable->setSortingEnabled(true);
    m_numbersTable->sortByColumn(tables::NumberValue, Qt::AscendingOrder);
    left->addWidget(m_numbersTable, 1);
    m_sleepersLabel = label(m_content, u"SleepersLabel");
    left->addWidget(m_sleepersLabel);
    m_sectors = tables::sectorsModel(this);
    m_sectorsTable =
        table(m_content, u"SectorsTable", u"Hits per sector"_s, m_sectors, {104, 52, 58, 60});
    fitRows(m_sectorsTable, SectorCount);
    left->addWidget(m_sectorsTable);
    auto* leftBox = new QWidget(m_content);
    leftBox->setFixedWidth(LeftWidth);
    leftBox->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    figures->addWidget(leftBox);

    auto* right = new QVBoxLayout;
    m_tests = tables::testsModel(this);
    m_testsTable = table(m_content, u"TestsTable", u"Tests"_s, m_tests, {250, 78, 86, 90});
    fitRows(m_testsTable, DossierTestCount);
    right->addWidget(m_testsTable);
    m_sentenceLabel = label(m_content, u"SentenceLabel");
    right->addWidget(m_sentenceLabel);
    m_verdictLabel = label(m_content, u"VerdictLabel", true);
    right->addWidget(m_verdictLabel);
    m_powerLabel = label(m_content, u"PowerLabel");
    right->addWidget(m_powerLabel);
    right->addStretch(1);
    figures->addLayout(right, 1);
    layout->addLayout(figures, 1);
    // Moving through the tests shows the chosen test's sentence below the table.
    connect(m_testsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DossierWindow::showSentence);

    // Starts idle: bar empty and disabled, Cancel disabled.
    showWorking(false);
    setLabelText(m_folderLabel, u"Folder: none chosen yet"_s);
    setLabelText(m_statusLabel, u"Choose a folder with the games of a wheel."_s);
    // Taller shows more games and tests; never narrower than their figures.
    setResizable({Width, 480}, m_content);
}

// Where the player has chosen none in this run: the folder of the game's
// file, else the one listed in an earlier run.
QString DossierWindow::defaultFolder() const {
    const QString file = m_session.fileName();
    // Uses the folder of the game's own file when it has one; otherwise the folder stored in
    // settings.
    return file.isEmpty() ? m_program.settings().dossierFolder() : QFileInfo(file).absolutePath();
}

// Shown, it lists its folder anew (games may have been saved there since),
// unless it is busy pooling.
void DossierWindow::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    // gameMoved only arms the catch-up while the window is visible, so changes made while it was
    // hidden are caught here.
    regroup();
    // A folder chosen in this run wins over the default.
    const QString folder = m_folderChosen ? m_folder : defaultFolder();
    if (!folder.isEmpty() && !isWorking())
        listFolder(folder);
}

void DossierWindow::chooseFolder() {
    const QString start = m_folder.isEmpty() ? defaultFolder() : m_folder;
    const QString chosen =
        m_program.dialogs().folder(start.isEmpty() ? QDir::homePath() : start);
    // An empty answer means the dialog was dismissed; nothing changes.
    if (chosen.isEmpty())
        return;
    m_folderChosen = true;
    listFolder(chosen);
}

void DossierWindow::listFolder(const QString& folder) {
    // Kept absolute, so it compares with the listing's folder when a pool is dropped.
    m_folder = QFileInfo(folder).absoluteFilePath();
    setLabelText(m_folderLabel, u"Folder: "_s + shown(m_folder));
    // A listing, not a pool: the phase text is not shown and a stop says only "Stopped."
    m_pooling = false;
    showWorking(true);
    setLabelText(m_statusLabel, u"Listing the games…"_s);
    // The worker gets its own copy of the path and never reads the window's fields.
    const QString path = m_folder;
    m_job->start([path](const Progress& progress) { return GameLibrary::list(path, progress); },
                 [this](Listing listing) { listed(std::move(listing)); });
}

void DossierWindow::listed(Listing listing) {
    const QLocale l = locale();
    m_listing = std::move(listing);
    // Regrouped before the problem check, so the games table always follows the latest listing.
    regroup();
    if (m_listing->problem) {
        setLabelText(m_statusLabel,
                     u"The folder cannot be listed: %1."_s.arg(m_listing->problem.reason));
        return;
    }
    // Only a folder listed without a problem is stored and announced.
    m_program.settings().setDossierFolder(m_listing->folder);
    Q_EMIT folderListed(m_listing->folder);
    const qsizetype files = qsizetype(m_listing->games.size());
    const auto refused = std::count_if(m_listing->games.begin(), m_listing->games.end(),
                                       [](const LibraryGame& g) { return bool(g.problem); });
    // A pool of another folder's games is not shown under this one.
    if (m_outcome && m_pooledFolder != m_listing->folder) {
        m_outcome.reset();
        showFigures();
    }
    // Reads, for example, "12 game files listed, 2 of them not to be pooled (see Note); 3 wheels.
    // Choose one to pool its games."
    QString text =
        files == 0 ? u"No game files in this folder"_s
                   : u"%1 listed"_s.arg(quantityText(files, u"game file"_s, u"game files"_s, l));
    if (refused > 0)
        text += u", %1 of them not to be pooled (see Note)"_s.arg(countText(refused, l));
    text += m_groups.empty() ? u"."_s
                             : u"; %1. Choose one to pool its games."_s.arg(quantityText(
                                   qint64(m_groups.size()), u"wheel"_s, u"wheels"_s, l));
    setLabelText(m_statusLabel, text);
}

// The game on screen, as the list shows it: taken from memory, never from
// its file; listed while it has spins.
LibraryGame DossierWindow::gameOnScreen() const {
    LibraryGame g;
    g.inMemory = true;
    g.path = m_session.fileName();
    g.name = g.path.isEmpty() ? u"This game (on screen)"_s
                              : QFileInfo(g.path).fileName() + u" (on screen)"_s;
    g.details = m_session.details();
    g.wheel = m_game.wheel();
    g.spins = qint64(m_game.spinCount());
    g.began = m_session.began();
    g.lastWritten = QDateTime::currentDateTime();
    // Format 0 marks a game not read from a file; inMemory still makes showGames treat it as read.
    g.format = 0;
    return g;
}

void DossierWindow::regroup() {
    // Stopped because this call already does what the timer would.
    m_catchUp.stop();
    const QString own = m_session.fileName();
    // canonicalFilePath resolves links and is empty for a file that does not exist, so an unsaved
    // game excludes nothing.
    const QString ownReal = own.isEmpty() ? QString() : QFileInfo(own).canonicalFilePath();
    m_games.clear();
    if (m_listing)
        for (const LibraryGame& g : m_listing->games)
            if (ownReal.isEmpty() || !g.heldHere ||
                QFileInfo(g.path).canonicalFilePath() != ownReal)
                m_games.push_back(g);
    // The game on screen is listed only once it has spins.
    if (m_game.spinCount() > 0)
        m_games.push_back(gameOnScreen());
    m_groups = dossierWheels(m_games);

    const QLocale l = locale();
    tables::showGames(*m_gamesModel, m_games, m_groups, l);
    // The key is read before clear() empties the box.
    const QString chosen = m_wheelBox->currentData().toString();
    const QString onScreen = dossierWheelKey(m_session.details().wheel, m_game.wheel().kind());
    m_wheelBox->clear();
    int select = -1;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const DossierWheel& g = m_groups[i];
        m_wheelBox->addItem(
            u"%1 — %2, %3"_s.arg(g.name,
                                 quantityText(qint64(g.games.size()), u"game"_s, u"games"_s, l),
                                 spinCountText(g.spins, l)),
            g.key);
        // A previously chosen wheel wins over the game on screen's wheel, even when that wheel
        // comes later in the list; with neither, the first group is selected.
        if (g.key == chosen || (select < 0 && g.key == onScreen))
            select = int(i);
    }
    m_wheelBox->setCurrentIndex(select >= 0 ? select : (m_groups.empty() ? -1 : 0));
    m_poolButton->setEnabled(!m_groups.empty());
}

void DossierWindow::poolWheel(int index) {
    // Ignores -1 from an empty box and indices from a list since shrunk.
    if (index < 0 || std::size_t(index) >= m_groups.size())
        return;
    if (m_wheelBox->currentIndex() != index)
        m_wheelBox->setCurrentIndex(index);
    const DossierWheel& group = m_groups[std::size_t(index)];
    std::vector<PoolSource> sources;
    bool withScreen = false;
    for (std::size_t i : group.games) {
        // The group's indices point into m_games, valid because regroup builds both together.
        const LibraryGame& g = m_games[i];
        PoolSource s{
            g.name,        g.inMemory ? QString() : g.path, {}, g.spins, g.details.wheel, g.began,
            g.wheel.kind()};
        if (g.inMemory) {
            withScreen = true;
            // A copy: the game on screen goes on while the pool is tested.
            const Game& game = m_game;
            s.numbers.reserve(game.spinCount());
            game.forEachSpin(0, [&s](const RecordedSpin& spin) {
                s.numbers.push_back(std::uint8_t(spin.number));
            });
            // The count becomes the copy's actual length, not the one listed earlier.
            s.spins = qint64(s.numbers.size());
        }
        sources.push_back(std::move(s));
    }
    BatteryOptions options;
    options.locale = locale();
    const QString wheel = group.name;
    // The moment of the copy, named later in the pooled text.
    const QDateTime taken = QDateTime::currentDateTime();
    m_pooling = true;
    showWorking(true);
    setLabelText(m_statusLabel, u"Reading %1…"_s.arg(quantityText(qint64(sources.size()), u"game"_s,
                                                                  u"games"_s, locale())));
    // Held by a shared pointer, so copies of the work function share one vector instead of copying
    // the numbers; the worker moves it out once.
    auto shared = std::make_shared<std::vector<PoolSource>>(std::move(sources));
    m_job->start(
        [shared, options](const Progress& progress) {
            return poolAndTest(std::move(*shared), options, progress);
        },
        [this, wheel, taken, withScreen](PoolOutcome out) {
            pooled(std::move(out), wheel, taken, withScreen);
        });
}

void DossierWindow::pooled(PoolOutcome outcome, const QString& wheel, const QDateTime& taken,
                           bool withScreen) {
    const QLocale l = locale();
    m_outcome = std::move(outcome);
    // Records the pool's folder, so listed can drop this pool when another folder is listed.
    m_pooledFolder = m_listing ? m_listing->folder : QString();
    const Battery& b = m_outcome->battery;
    QStringList names;
    for (const QString& n : m_outcome->pooled)
        names << n;
    // Reads, for example, "Pooled for “Table 3”: 4 games, 2,310 spins (a, b, c, d)."
    QString text = u"Pooled for “%1”: %2, %3 (%4)."_s.arg(
        wheel, quantityText(qint64(m_outcome->pooled.size()), u"game"_s, u"games"_s, l),
        spinCountText(b.spins, l), names.join(u", "_s));
    if (withScreen)
        text += u" The game on screen as it was at %1."_s.arg(dateTimeText(taken, l));
    for (const auto& [name, problem] : m_outcome->leftOut)
        text += u" Left out: %1 (%2)."_s.arg(name, problem.reason);
    setLabelText(m_pooledLabel, text);
    setLabelText(m_statusLabel, u"Done."_s);
    showFigures();
}

void DossierWindow::showFigures() {
    const QLocale l = locale();
    const Battery* b = m_outcome ? &m_outcome->battery : nullptr;
    tables::showNumbers(*m_numbers, b, l);
    tables::showSectors(*m_sectors, b, l);
    tables::showTests(*m_tests, b, l);
    // With no pool, the tables are empty and the labels prompt for a wheel.
    if (!b) {
        setLabelText(m_pooledLabel, u"No games pooled yet."_s);
        setLabelText(m_sleepersLabel, QString());
        setLabelText(m_sentenceLabel, QString());
        setLabelText(m_verdictLabel, u"Choose a wheel to pool its games and test them together."_s);
        setLabelText(m_powerLabel, QString());
        return;
    }
    setLabelText(m_sleepersLabel, tables::sleepersText(*b, l));
    setLabelText(m_verdictLabel, b->verdict);
    setLabelText(m_powerLabel, b->powerSentence);
    // The sentence of the first test flagged, else of the first.
    int row = 0;
    for (int i = 0; i < DossierTestCount; ++i)
        if (b->tests[std::size_t(i)].flagged) {
            row = i;
            break;
        }
    // showSentence is called directly as well, because selecting the row already current emits no
    // currentRowChanged.
    m_testsTable->selectRow(row);
    showSentence();
}

void DossierWindow::showSentence() {
    const QModelIndex at = m_testsTable->currentIndex();
    // The sentence is built from the model's own cells, so it matches what the table shows.
    setLabelText(m_sentenceLabel,
                 at.isValid() ? m_tests->item(at.row(), tables::TestName)->text() + u": "_s +
                                    m_tests->item(at.row(), tables::TestSays)->text()
                              : QString());
}

void DossierWindow::showWorking(bool working) {
    m_progressBar->setEnabled(working);
    m_progressBar->setTextVisible(working);
    m_cancelButton->setEnabled(working);
    // An idle bar goes back to empty.
    if (!working)
        m_progressBar->setValue(0);
}

void DossierWindow::showProgress() {
    // Progress posted after the work has ended is ignored.
    if (!m_job->isRunning())
        return;
    const Progress progress = m_job->progress();
    m_progressBar->setValue(progress.permille());
    // Phase text replaces the status only during a pool.
    if (m_pooling && !progress.phase().isEmpty())
        setLabelText(m_statusLabel, progress.phase());
}

bool DossierWindow::isWorking() const {
    return m_job->isRunning();
}

void DossierWindow::cancelWork() {
    m_job->cancel();
}

// The row of the game on screen catches up a moment after the spins stop
// coming, while the window is shown; nothing else is done at a spin.
void DossierWindow::gameMoved() {
    // A running timer is not restarted, so while spins keep coming, regroup runs about once a
    // second.
    if (isVisible() && !m_catchUp.isActive())
        m_catchUp.start();
}

void DossierWindow::spinStep(SpinStep step, int) {
    // Only the Count step of a spin counts as a change.
    if (step == SpinStep::Count)
        gameMoved();
}

void DossierWindow::spinTakenBack(const TakenBack&) {
    gameMoved();
}

void DossierWindow::gameReplaced() {
    gameMoved();
}

} // namespace vq
