/*
 * Keeps what the program remembers in one QSettings, reading and writing values under fixed keys,
 * and keeps each window's values under a group named after its room. The store is made on first
 * use unless one was handed in. Every setter writes to storage at once with sync(). The
 * dossier-folder and room-value setters skip the write when the stored value already matches.
 */
#include "program/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

const QString GamesKey = u"recentGames"_s;
const QString FolderKey = u"lastFolder"_s;
const QString DossierFolderKey = u"dossierFolder"_s;

// A room "wheel" with key "geometry" is stored as "rooms/wheel/geometry".
QString roomKey(const QString& room, const QString& key) {
    return u"rooms/"_s + room + u'/' + key;
}

} // namespace

Settings::Settings() = default;

Settings::Settings(std::unique_ptr<QSettings> store) : m_store(std::move(store)) {}

Settings::~Settings() = default;

void Settings::setStore(std::unique_ptr<QSettings> store) {
    m_store = std::move(store);
}

QSettings& Settings::store() {
    // The store is opened only here, on the first read or write, so a program that never touches
    // its settings creates no file.
    if (!m_store)
        m_store = std::make_unique<QSettings>(u"velquard"_s, u"velquard"_s);
    return *m_store;
}

QStringList Settings::recentGames() {
    QStringList games = store().value(GamesKey).toStringList();
    // Drops empty names and repeats that the stored list may hold, then keeps at most RecentCount,
    // newest first.
    games.removeAll(QString());
    games.removeDuplicates();
    return games.mid(0, RecentCount);
}

void Settings::addRecentGame(const QString& path) {
    // Made absolute and cleaned, so that a relative name and the full name of the same file count
    // as one entry.
    const QString name = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList games = recentGames();
    // Removing before prepending moves a game already listed to the top instead of listing it
    // twice.
    games.removeAll(name);
    games.prepend(name);
    store().setValue(GamesKey, games.mid(0, RecentCount));
    store().sync();
}

QString Settings::lastFolder() {
    return store().value(FolderKey).toString();
}

void Settings::setLastFolder(const QString& folder) {
    store().setValue(FolderKey, folder);
    store().sync();
}

QString Settings::dossierFolder() {
    return store().value(DossierFolderKey).toString();
}

void Settings::setDossierFolder(const QString& folder) {
    if (store().value(DossierFolderKey).toString() == folder)
        return;
    store().setValue(DossierFolderKey, folder);
    store().sync();
}

QVariant Settings::roomValue(const QString& room, const QString& key) {
    return store().value(roomKey(room, key));
}

void Settings::setRoomValue(const QString& room, const QString& key, const QVariant& value) {
    if (store().value(roomKey(room, key)) == value)
        return;
    store().setValue(roomKey(room, key), value);
    store().sync();
}

} // namespace vq
