/*
 * Stores the recent game list and two remembered folders in a QSettings object. That object is
 * given to the class, or else created for "velquard" on first use. Every setter writes through
 * settings() and syncs at once.
 */
#include "shell/recentgames.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

const QString GamesKey = u"recentGames"_s;
const QString FolderKey = u"lastFolder"_s;
const QString DossierFolderKey = u"dossierFolder"_s;

} // namespace

RecentGames::RecentGames(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {
}

RecentGames::~RecentGames() = default;

void RecentGames::setSettings(std::unique_ptr<QSettings> settings) {
    m_settings = std::move(settings);
}

// Created lazily, so the platform's settings file is opened only when something is read or
// written.
QSettings& RecentGames::settings() {
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(u"velquard"_s, u"velquard"_s);
    return *m_settings;
}

QStringList RecentGames::games() {
    // Drops empty entries and duplicates (the first copy is kept), then keeps at most Count paths.
    QStringList games = settings().value(GamesKey).toStringList();
    games.removeAll(QString());
    games.removeDuplicates();
    return games.mid(0, Count);
}

void RecentGames::add(const QString& path) {
    // Relative and dotted paths collapse to one absolute form, so the same file is listed only
    // once.
    const QString name = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList games = this->games();
    games.removeAll(name);
    games.prepend(name);
    settings().setValue(GamesKey, games.mid(0, Count));
    settings().sync(); // kept even if the program does not end well
}

QString RecentGames::folder() {
    return settings().value(FolderKey).toString();
}

void RecentGames::setFolder(const QString& folder) {
    settings().setValue(FolderKey, folder);
    settings().sync();
}

QString RecentGames::dossierFolder() {
    return settings().value(DossierFolderKey).toString();
}

void RecentGames::setDossierFolder(const QString& folder) {
    // An unchanged folder writes nothing and skips the sync.
    if (settings().value(DossierFolderKey).toString() == folder)
        return;
    settings().setValue(DossierFolderKey, folder);
    settings().sync();
}

} // namespace vq
