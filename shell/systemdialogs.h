#pragma once
// The program's dialogs as the platform shows them (vq::Dialogs): Qt's
// standard file dialogs, a warning box and a question, modal over the main
// window; the unsaved games in a small list with Recover and Discard. Each file dialog opens in the
// folder the player last chose a file in, in this run or an earlier one (Settings::lastFolder).
// Once a dialog is gone the keyboard is back where it was (skin/keyboardback.h).

#include "program/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace vq {

class Settings;

class SystemDialogs final : public Dialogs {
public:
    explicit SystemDialogs(Settings& settings) : m_settings(settings) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    QString fileName(Purpose purpose) override;
    void problem(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    SaveFirst askUnsaved(const QString& title, const QString& text) override;
    bool editDetails(GameDetails& details, Wheel& wheel, bool wheelFree) override;
    QString folder(const QString& start) override;
    UnsavedChoice chooseUnsaved(const QStringList& games) override;

private:
    Settings& m_settings;
    QPointer<QWidget> m_parent;
    QString m_folder;
};

} // namespace vq
