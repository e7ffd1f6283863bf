#include "shell/systemdialogs.h"

#include "program/settings.h"
#include "shell/gamedetailsdialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace vq {

QString SystemDialogs::fileName(Purpose purpose) {
    const QString games = u"Velquard games (*.velquard)"_s;
    const QString all = u"All files (*)"_s;
    if (m_folder.isEmpty())
        m_folder = m_settings.lastFolder();
    QString name;
    switch (purpose) {
    case Purpose::OpenGame:
        name = QFileDialog::getOpenFileName(m_parent, u"Open game"_s, m_folder,
                                            games + u";;"_s + all);
        break;
    case Purpose::SaveGame:
        name = QFileDialog::getSaveFileName(m_parent, u"Save game as"_s, m_folder, games);
        break;
    case Purpose::ImportSpins:
        name = QFileDialog::getOpenFileName(m_parent, u"Import spins"_s, m_folder,
                                            u"Spin lists (*.csv *.txt);;"_s + all);
        break;
    case Purpose::ExportSpins:
        name = QFileDialog::getSaveFileName(m_parent, u"Export spins"_s, m_folder,
                                            u"CSV (*.csv);;Text (*.txt)"_s);
        break;
    }
    if (!name.isEmpty()) {
        m_folder = QFileInfo(name).absolutePath();
        m_settings.setLastFolder(m_folder);
    }
    backToWindow();
    return name;
}

void SystemDialogs::problem(const QString& title, const QString& text) {
    QMessageBox::warning(m_parent, title, text);
    backToWindow();
}

bool SystemDialogs::confirm(const QString& title, const QString& text) {
    const bool yes = QMessageBox::question(m_parent, title, text,
                                           QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::No) == QMessageBox::Yes;
    backToWindow();
    return yes;
}

bool SystemDialogs::editDetails(GameDetails& details) {
    GameDetailsDialog dialog(details, m_parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        details = dialog.details();
    backToWindow();
    return ok;
}

QString SystemDialogs::folder(const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(
        m_parent, u"Wheel dossier: the folder of the games"_s, start);
    backToWindow();
    return chosen;
}

// A dialog gone, the keyboard is the window's again, where it was before:
// the desktop sees to that, and without a window manager this does.
void SystemDialogs::backToWindow() {
    if (m_parent && m_parent->isVisible())
        m_parent->activateWindow();
}

} // namespace vq
