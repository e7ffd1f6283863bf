/*
 * Builds the "Keys and help" dialog: an intro text and a two-column list of keys. Rows come first
 * from the main window's program actions, with their shortcuts as the platform writes them, then
 * fixed rows for keys that are not actions. The dialog is a child of the main window and Close
 * only hides it, so the caller keeps one dialog to show again.
 */
#include "shell/help.h"

#include "program/program.h"
#include "shell/tform2.h"
#include "skin/placement.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// "Open game…" as a line of the list: without the dots and the marks.
QString plain(QString text) {
    // Every '&' goes, then one trailing ellipsis: "&Open game…" becomes "Open game".
    text.remove(u'&');
    if (text.endsWith(u'…'))
        text.chop(1);
    return text;
}

QString keysOf(const QAction* action) {
    // An action can carry several shortcuts; all are listed, so two shortcuts become "A, B", and
    // none gives an empty cell.
    QStringList keys;
    for (const QKeySequence& k : action->shortcuts())
        keys << k.toString(QKeySequence::NativeText);
    return keys.join(u", "_s);
}

} // namespace

namespace vq {

QWidget* makeKeysAndHelp(TForm2& mainWindow) {
    const Program& program = mainWindow.program();
    {
        auto* dialog = new QDialog(&mainWindow);
        dialog->setObjectName(u"keysAndHelp"_s);
        dialog->setWindowTitle(u"Keys and help"_s);
        auto* layout = new QVBoxLayout(dialog);
        auto* intro = new QLabel(
            u"Record a spin with a click on its number, or type the number in “Your bet "
            "number” and press Enter. A right click on the table or the bottom panel opens the "
            "menu. Every figure describes the spins so far; none predicts the next."_s,
            dialog);
        intro->setWordWrap(true);
        layout->addWidget(intro);

        auto* list = new QTreeWidget(dialog);
        list->setObjectName(u"keysList"_s);
        list->setAccessibleName(u"Keys"_s);
        list->setRootIsDecorated(false);
        list->setHeaderLabels({u"Keys"_s, u"What they do"_s});
        auto row = [list](const QString& keys, const QString& what) {
            new QTreeWidgetItem(list, {keys, what});
        };
        for (const QAction* a : mainWindow.programKeys()) {
            QString what = plain(a->text());
            // Undo, redo and the menu key get a description of their own in place of the action's
            // menu text.
            if (a == program.undoAction())
                what = u"Take back the last spin (or the spins imported together)"_s;
            else if (a == program.redoAction())
                what = u"Bring back the spin taken back last"_s;
            else if (a == mainWindow.programMenuAction())
                what = u"Open the menu, from any input"_s;
            row(keysOf(a), what);
        }
        row(u"Enter"_s, u"Take what was typed in a field; press WIN or LOOSE"_s);
        row(u"Tab, Shift+Tab"_s, u"The next or the previous input of the bottom panel"_s);
        row(u"Space"_s, u"Check or clear an option; press WIN or LOOSE"_s);
        // The platform's undo key is listed again because in a text field it undoes the typing,
        // not the last spin.
        row(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
            u"In a field typed in since its last Enter: undo the typing"_s);
        row(u"Esc"_s, u"In a window beside this one: back to “Your bet number”"_s);
        list->resizeColumnToContents(0);
        list->header()->setStretchLastSection(true);
        layout->addWidget(list);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        // rejected is what Close emits; hiding keeps the dialog and its list for the next showing.
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
        layout->addWidget(buttons);
        dialog->resize(620, 420);
        // Beside the window, so the table stays in sight.
        placeBeside(dialog, &mainWindow);
        return dialog;
    }
}

} // namespace vq
