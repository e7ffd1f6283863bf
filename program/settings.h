#pragma once
// What the program remembers from one run to the next, and nothing else: the
// last eight game files opened or saved, the folder a file was last chosen
// in (so that the dialogs open there), the folder the wheel dossier listed
// last, and what each window beside the main window keeps (its own values,
// under its room's name). It is kept where the platform keeps a program's
// settings (QSettings, organisation and program "velquard":
// ~/.config/velquard/velquard.conf on Linux), opened when first needed, so
// a program that never reads or writes them touches nothing. Every change
// is written at once: it is kept even if the program does not end well.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

namespace vq {

class Settings {
public:
    static constexpr int RecentCount = 8;

    // Kept in the platform's place, or in `store`.
    Settings();
    explicit Settings(std::unique_ptr<QSettings> store);
    ~Settings();
    void setStore(std::unique_ptr<QSettings> store);

    // Newest first, as absolute names; a game no longer there stays listed
    // (the menu shows it greyed) until eight newer ones push it out.
    QStringList recentGames();
    // `path` opened or saved: to the top of the list, once.
    void addRecentGame(const QString& path);

    // The folder a file was last chosen in; empty before the first.
    QString lastFolder();
    void setLastFolder(const QString& folder);

    // The folder the wheel dossier listed last; empty before the first.
    QString dossierFolder();
    void setDossierFolder(const QString& folder);

    // A window's own value `key`, kept under its room's id; invalid before
    // it was first set.
    QVariant roomValue(const QString& room, const QString& key);
    void setRoomValue(const QString& room, const QString& key, const QVariant& value);

private:
    QSettings& store();

    std::unique_ptr<QSettings> m_store;
};

} // namespace vq
