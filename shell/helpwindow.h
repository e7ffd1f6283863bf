#pragma once
// "Keys and help…" (F1): the player's guide, built into the program from
// docs/guide/, at the page of the window the player is in, and every key of
// the program in one list, taken from the actions themselves so that it
// always shows the keys that work. A window of its own beside the main
// window; Esc or Close hides it.

#include <QDialog>

class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class TForm2;

namespace vq {

class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(TForm2& mainWindow);

    // Shows the guide's `page` ("bets.md"), the guide's tab in front.
    void showPage(const QString& page);
    // The page shown, as the guide names it ("bets.md").
    QString page() const;

    // Where the guide lies among the program's resources.
    static QString guideRoot();

private:
    QTreeWidget* buildKeys(TForm2& mainWindow);

    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_guide = nullptr;
};

} // namespace vq
