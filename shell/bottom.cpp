// The bottom panel: the four toggles, "Show moves indicator", the time and
// turn labels, the win/loss controls, the balance fields and the number field.

#include "bankroll/views/numericedit.h"
#include "skin/fonts.h"
#include "shell/tform2.h"
#include "tracking/views/speedbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Sets the object name from a UTF-16 literal and returns the same pointer with its own type, so a
// new widget can be created, named and assigned in one expression.
template <typename W> W* named(W* w, const char16_t* name) {
    w->setObjectName(QString::fromUtf16(name));
    return w;
}

// Only the top-left corner is given; adjustSize then fits the label to its text, so its width
// follows the caption rather than a fixed number.
QLabel* label(QWidget* parent, const char16_t* name, const QString& text, int x, int y) {
    auto* l = named(new QLabel(text, parent), name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The box gets no caption here; callers add text or an accessible name afterwards.
QCheckBox* checkBox(QWidget* parent, const char16_t* name, const QRect& r, bool checked) {
    auto* c = named(new QCheckBox(parent), name);
    c->setGeometry(r);
    c->setChecked(checked);
    return c;
}

} // namespace

// Every child below is parented to RzPanel2, so Qt deletes them with it, and each position is a
// fixed pixel rectangle in the panel's own coordinates.
void TForm2::buildBottom() {
    RzPanel2 = named(new QFrame(RzPanel5), u"RzPanel2");
    RzPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    RzPanel2->setAutoFillBackground(true);
    QWidget* panel = RzPanel2;

    // All four toggles get the same group index, 2, and setAllowAllUp(true); a caller supplies
    // only the name, caption and rectangle.
    auto toggle = [panel](const char16_t* name, const QString& text, const QRect& r) {
        auto* b = named(new vq::SpeedButton(panel), name);
        b->setText(text);
        b->setGeometry(r);
        b->setGroupIndex(2);
        b->setAllowAllUp(true);
        return b;
    };
    // Two rows: three toggles at y 9, and the fourth at y 37 under the first, with the same x of 7
    // and width of 88.
    SpeedButton38 = toggle(u"SpeedButton38", u"Turns hisory"_s, {7, 9, 88, 24});
    SpeedButton37 = toggle(u"SpeedButton37", u"Money history balance"_s, {98, 9, 135, 24});
    SpeedButton39 = toggle(u"SpeedButton39", u"Diagramm info"_s, {237, 9, 100, 24});
    SpeedButton40 = toggle(u"SpeedButton40", u"Turns info"_s, {7, 37, 88, 24});
    // Each toggle has its own TForm2 handler.
    connect(SpeedButton38, &QAbstractButton::clicked, this, &TForm2::SpeedButton38Click);
    connect(SpeedButton37, &QAbstractButton::clicked, this, &TForm2::SpeedButton37Click);
    connect(SpeedButton39, &QAbstractButton::clicked, this, &TForm2::SpeedButton39Click);
    connect(SpeedButton40, &QAbstractButton::clicked, this, &TForm2::SpeedButton40Click);

    // Checked from the start.
    RzCheckBox3 = checkBox(panel, u"RzCheckBox3", {104, 42, 123, 15}, true);
    RzCheckBox3->setText(u"Show moves indicator"_s);
    // Wide enough for its whole caption in the fonts at hand; it keeps its place.
    RzCheckBox3->resize(std::max(RzCheckBox3->width(), RzCheckBox3->sizeHint().width()),
                        RzCheckBox3->height());
    // Connected to clicked rather than toggled, so setChecked calls made in code do not reach
    // RzCheckBox3Click.
    connect(RzCheckBox3, &QCheckBox::clicked, this, &TForm2::RzCheckBox3Click);

    // The box spans x 3 to 348 and y 69 to 95, framing the time and turn labels placed at y 75.
    auto* border11 = named(new QFrame(panel), u"RzBorder11");
    border11->setFrameStyle(QFrame::Box | QFrame::Sunken);
    border11->setGeometry(3, 69, 345, 26);

    // Both labels are 151 wide; the turn label starts at 188, so its right-aligned text ends at
    // 339, inside the border's edge at 348.
    RzLabel13 = named(new QLabel(u"Calculating time..."_s, panel), u"RzLabel13");
    RzLabel13->setGeometry(10, 75, 151, 13);
    CurrTurnLabel = named(new QLabel(u"Current turn: 0"_s, panel), u"CurrTurnLabel");
    CurrTurnLabel->setGeometry(188, 75, 151, 13);
    CurrTurnLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Starts at x 349, one pixel right of RzBorder11's edge, and fills the panel's height from y 2
    // to 95.
    auto* border8 = named(new QFrame(panel), u"RzBorder8");
    border8->setFrameStyle(QFrame::Box | QFrame::Sunken);
    border8->setGeometry(349, 2, 310, 93);

    // WIN and LOOSE both start disabled here.
    RzButton1 = named(new QPushButton(u"WIN"_s, panel), u"RzButton1");
    RzButton1->setGeometry(378, 8, 70, 31);
    RzButton1->setEnabled(false);
    // Label4 at y 17 sits left of WIN (y 8 to 39); Label5 at y 50 sits left of LOOSE (y 39 to 74).
    Label4 = label(panel, u"Label4", u"0"_s, 364, 17);
    RzButton2 = named(new QPushButton(u"LOOSE"_s, panel), u"RzButton2");
    RzButton2->setGeometry(378, 39, 70, 35);
    RzButton2->setEnabled(false);
    // With the focus on WIN or LOOSE, Enter clicks it as the space bar does.
    RzButton1->setAutoDefault(true);
    RzButton2->setAutoDefault(true);
    Label5 = label(panel, u"Label5", u"0"_s, 364, 50);
    WLCheckbox = checkBox(panel, u"WLCheckbox", {407, 74, 19, 15}, false);
    // The box has no caption, so the accessible name is the only text a screen reader can give it;
    // the balance boxes and edits below get one for the same reason.
    WLCheckbox->setAccessibleName(u"Win and loss record"_s);
    connect(RzButton1, &QPushButton::clicked, this, &TForm2::RzButton1Click);
    connect(RzButton2, &QPushButton::clicked, this, &TForm2::RzButton2Click);

    label(panel, u"Label1", u"Your start balance"_s, 474, 10);
    StartBalCheckBox = checkBox(panel, u"StartBalCheckBox", {566, 9, 19, 15}, true);
    StartBalCheckBox->setAccessibleName(u"Your start balance"_s);
    RzNumericEdit1 = named(new vq::NumericEdit(vq::NumericEdit::Kind::Decimal, panel),
                           u"RzNumericEdit1");
    RzNumericEdit1->setGeometry(585, 6, 65, 21);
    RzNumericEdit1->setAccessibleName(u"Your start balance"_s);

    label(panel, u"Label2", u"Your current balance"_s, 462, 40);
    CurrBalCheckBox = checkBox(panel, u"CurrBalCheckBox", {566, 39, 19, 15}, false);
    CurrBalCheckBox->setAccessibleName(u"Your current balance"_s);
    RzNumericEdit2 = named(new vq::NumericEdit(vq::NumericEdit::Kind::Decimal, panel),
                           u"RzNumericEdit2");
    RzNumericEdit2->setGeometry(585, 35, 65, 21);
    // Starts disabled, matching CurrBalCheckBox, which starts unchecked.
    RzNumericEdit2->setEnabled(false);
    RzNumericEdit2->setAccessibleName(u"Your current balance"_s);

    label(panel, u"Label3", u"Your bet number"_s, 482, 69);
    RzNumericEdit3 = named(new vq::NumericEdit(vq::NumericEdit::Kind::Whole, panel),
                           u"RzNumericEdit3");
    RzNumericEdit3->setGeometry(585, 64, 65, 21);
    // 0 to 36 covers every number of a single-zero wheel.
    RzNumericEdit3->setRange(0, 36);
    RzNumericEdit3->setAccessibleName(u"Your bet number"_s);

    // The form's eventFilter sees the events of all three edits before the edits themselves do.
    for (vq::NumericEdit* e : {RzNumericEdit1, RzNumericEdit2, RzNumericEdit3})
        e->installEventFilter(this);

    // Tab order: the show-moves box, start balance, WIN, LOOSE, current balance,
    // number, then the three option boxes.
    QWidget* order[] = {RzCheckBox3,    RzNumericEdit1,  RzButton1,       RzButton2, RzNumericEdit2,
                        RzNumericEdit3, StartBalCheckBox, CurrBalCheckBox, WLCheckbox};
    // Stops at the second-last entry and links each widget to the next: nine widgets give eight
    // setTabOrder calls.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
