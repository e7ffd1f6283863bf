// Files dropped on the main window: a game file opens as "Open game…" does
// (asking first when spins without a file would be lost), a list of spins
// (.csv, .txt) is imported as "Import spins…" does. One file at a time;
// anything else is refused while it is dragged.

#include "shell/tform2.h"

#include "program/program.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

QString TForm2::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"velquard"_s || suffix == u"csv"_s || suffix == u"txt"_s ? path : QString();
}

void TForm2::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm2::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The drop is over before the file is read: a question or a message then
// stands on its own, not inside the program the file was dragged from.
void TForm2::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
        if (path.endsWith(u".velquard"_s, Qt::CaseInsensitive))
            m_program.openGameAsking(path);
        else
            m_program.importSpinsFile(path);
    });
}
