// View modes and panel toggles: compact and full view, the diagram panel, the
// maps window and the money/turns overlay. These only change what is shown.

#include "maps/views/tform3.h"
#include "shell/tform2.h"
#include "skin/titlebar.h"
#include "tracking/views/chartplugin.h"
#include "tracking/views/diagrampanel.h"

#include <QAction>
#include <QFrame>
#include <QTimer>

using namespace Qt::StringLiterals;

// The window draws its own frame, so outer and widget height agree; a frame
// the platform adds anyway is taken off. Rolled up, only the title bar shows.
void TForm2::applyOuterHeight() {
    const int frame = frameGeometry().height() - height();
    const int outer = m_rolledUp ? vq::TitleBar::Height : m_outerHeight;
    setFixedSize(665, outer - frame);
    layoutPanels();
}

// Heights set before the window was first shown did not know its frame. Some
// window managers add the frame only after the window is mapped, hence the
// second look once the event loop has run.
void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_outerHeight <= 0)
        return;
    applyOuterHeight();
    QTimer::singleShot(0, this, [this] { applyOuterHeight(); });
}

// The menu item has flipped its mark already; the mark names the view.
void TForm2::CompactView1Click() {
    if (CompactView1->isChecked()) {
        DiagPanel->hide();
        setOuterHeight(RzPanel3->height() + 95);
    } else {
        ensureDiagram();
        DiagPanel->show();
        setOuterHeight(RzPanel3->height() + DiagPanel->height() + 105);
    }
}

void TForm2::ShowHideDiagramPanel1Click() {
    if (!DiagPanel->isHidden()) {
        DiagPanel->hide();
        setOuterHeight(RzPanel3->height() + 45);
    } else {
        ensureDiagram();
        DiagPanel->show();
        setOuterHeight(RzPanel3->height() + DiagPanel->height() + 45);
    }
}

void TForm2::ShowHidemapspanel1Click() {
    if (!m_maps && m_makeMaps)
        m_maps = m_makeMaps();
    if (!m_maps)
        return;
    if (m_maps->isHidden()) {
        m_maps->show();
        m_maps->raise();
        m_maps->activateWindow();
    } else {
        m_maps->hide();
    }
}

void TForm2::SpeedButton39Click() { ShowHidemapspanel1Click(); }

void TForm2::Close1Click() { close(); }

void TForm2::SpeedButton37Click() {
    ensureDiagram();
    RzPanel1->setVisible(RzPanel1->isHidden());
    setMoneySeriesActive(true);
    setBetSeriesActive(false);
}

void TForm2::SpeedButton40Click() {
    ensureDiagram();
    RzPanel1->setVisible(RzPanel1->isHidden());
    setBetSeriesActive(true);
    setMoneySeriesActive(false);
}

void TForm2::setMoneySeriesActive(bool active) {
    if (Series2)
        Series2->setActive(active);
}

void TForm2::setBetSeriesActive(bool active) { DiagPanel->setBetActive(active); }
