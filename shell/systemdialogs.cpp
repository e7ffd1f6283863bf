/*
 * Implements the Dialogs interface with modal Qt dialogs over m_parent, a QPointer that turns null
 * if that widget is destroyed. Each method first makes a KeyboardBack, whose destruction at return
 * comes after the dialog is gone. fileName remembers the last chosen folder both in m_folder and
 * in Settings, and reads Settings only while m_folder is empty, so the first file dialog of a run
 * starts where the previous run left off.
 */
#include "shell/systemdialogs.h"

#include "program/settings.h"
#include "shell/gamedetailsdialog.h"
#include "skin/keyboardback.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

QString SystemDialogs::fileName(Purpose purpose) {
    const KeyboardBack back; // when the dialog is gone
    const QString games = u"Velquard games (*.velquard)"_s;
    const QString all = u"All files (*)"_s;
    if (m_folder.isEmpty())
        m_folder = m_settings.lastFolder();
    QString name;
    switch (purpose) {
    case Purpose::OpenGame:
        // Opening a game offers the game filter and all files, while saving one offers only the
        // game filter.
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
    // A cancelled dialog returns an empty name and leaves the remembered folder as it was.
    if (!name.isEmpty()) {
        // The folder of the chosen file, for example the folder holding a chosen a.velquard,
        // becomes the start of the next file dialog.
        m_folder = QFileInfo(name).absolutePath();
        m_settings.setLastFolder(m_folder);
    }
    return name;
}

void SystemDialogs::problem(const QString& title, const QString& text) {
    const KeyboardBack back; // when the dialog is gone
    QMessageBox::warning(m_parent, title, text);
}

bool SystemDialogs::confirm(const QString& title, const QString& text) {
    const KeyboardBack back; // when the dialog is gone
    // No is the default button, so pressing Enter straight away declines.
    const bool yes = QMessageBox::question(m_parent, title, text,
                                           QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::No) == QMessageBox::Yes;
    return yes;
}

Dialogs::SaveFirst SystemDialogs::askUnsaved(const QString& title, const QString& text) {
    const KeyboardBack back; // when the dialog is gone
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Save);
    // Esc or closing the box gives Cancel, and the default case maps any other result to Cancel
    // too.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveFirst::Save;
    case QMessageBox::Discard:
        return SaveFirst::Discard;
    default:
        return SaveFirst::Cancel;
    }
}

bool SystemDialogs::editDetails(GameDetails& details, Wheel& wheel, bool wheelFree) {
    const KeyboardBack back; // when the dialog is gone
    GameDetailsDialog dialog(details, wheel, wheelFree, m_parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        // The caller's details and wheel change only when the dialog is accepted.
        details = dialog.details();
        wheel = dialog.wheel();
    }
    return ok;
}

QString SystemDialogs::folder(const QString& start) {
    const KeyboardBack back; // when the dialog is gone
    // Cancelling gives an empty string.
    const QString chosen = QFileDialog::getExistingDirectory(
        m_parent, u"Wheel dossier: the folder of the games"_s, start);
    return chosen;
}

Dialogs::UnsavedChoice SystemDialogs::chooseUnsaved(const QStringList& games) {
    const KeyboardBack back; // when the dialog is gone
    QDialog dialog(m_parent);
    dialog.setWindowTitle(u"Recover unsaved game"_s);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(u"Games that were not saved, newest first:"_s, &dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(u"unsavedGames"_s);
    list->addItems(games);
    // The first game is preselected; with no games the current row stays -1.
    list->setCurrentRow(0);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* recover = buttons->addButton(u"Recover"_s, QDialogButtonBox::AcceptRole);
    QPushButton* discard = buttons->addButton(u"Discard…"_s, QDialogButtonBox::DestructiveRole);
    recover->setDefault(true);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Cancel and closing leave this as constructed, since only the two button handlers assign it.
    UnsavedChoice choice;
    // The handlers refer to locals of this method, which live until exec() returns.
    QObject::connect(recover, &QPushButton::clicked, &dialog, [&] {
        choice = {Unsaved::Recover, list->currentRow()};
        dialog.accept();
    });
    QObject::connect(discard, &QPushButton::clicked, &dialog, [&] {
        // Discard also accepts the dialog, so the caller tells the two apart by choice, not by the
        // dialog's result.
        choice = {Unsaved::Discard, list->currentRow()};
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking or pressing Enter on a game acts as Recover.
    QObject::connect(list, &QListWidget::itemActivated, recover, &QPushButton::click);
    dialog.exec();
    return choice;
}

} // namespace vq
