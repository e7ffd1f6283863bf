#pragma once
// What the program remembers from one run to the next, and nothing else: the
// last eight game files opened or saved, the folder a file was last chosen
// in, so that the dialogs open there, and the folder the wheel dossier
// listed last. It is kept where the platform
// keeps a program's settings (QSettings, organisation and program
// "velquard": ~/.config/velquard/velquard.conf on Linux). Nothing of the
// windows (places, views, options) is stored.

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace vq {

class RecentGames {
public:
    static constexpr int Count = 8;

    // Kept in `settings`; without, in the platform's place, opened when
    // first needed (so a program that never reads or writes them touches
    // nothing).
    explicit RecentGames(std::unique_ptr<QSettings> settings = nullptr);
    ~RecentGames();
    void setSettings(std::unique_ptr<QSettings> settings);

    // Newest first, as absolute names; a game no longer there stays listed
    // (the menu shows it greyed) until eight newer ones push it out.
    QStringList games();
    // `path` opened or saved: to the top of the list, once.
    void add(const QString& path);

    // The folder a file was last chosen in; empty before the first.
    QString folder();
    void setFolder(const QString& folder);

    // The folder the wheel dossier listed last; empty before the first.
    QString dossierFolder();
    void setDossierFolder(const QString& folder);

private:
    QSettings& settings();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace vq
