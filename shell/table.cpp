// The betting table: teal backdrop, the coloured shape behind each number, the
// grooved frames, the number buttons (one per pocket of the game's wheel: the
// zero cell holds 0 alone, or 00 above 0 at a double-zero table), the twelve
// category captions with their meters, and the number display.

#include "bankroll/views/numericedit.h"
#include "shell/shape.h"
#include "shell/tform2.h"
#include "skin/fonts.h"
#include "tracking/views/meter.h"
#include "tracking/views/speedbutton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Where each number stands on the table: the same on every wheel; only the
// zeros at its head differ.
constexpr vq::Wheel TableWheel(vq::WheelKind::SingleZero);
constexpr int LastNumber = vq::Wheel::HighestNumber;

// Left edges of the twelve table columns (3k+3 on top, 3k+2, 3k+1 below).
constexpr int ColumnLeft[vq::Wheel::TableColumns] = {66,  109, 153, 196, 241, 284,
                                                     331, 372, 415, 458, 503, 545};
// A number's cell, as drawn; the tenth column is a pixel wider.
constexpr int CellWidth = vq::SpeedButton::CellWidth, CellHeight = vq::SpeedButton::CellHeight;
// The column captions' height: a third of the table's.
constexpr int ColumnCaptionHeight = 36;

int tableColumn(int n) { return TableWheel.place(n).column; }
int tableRow(int n) { return TableWheel.place(n).firstRow; } // 0 top .. 2 bottom

QRect buttonRect(int n) {
    constexpr int rowTop[3] = {15, 59, 102};
    constexpr int rowHeight[3] = {CellHeight + 1, CellHeight, CellHeight};
    const int k = tableColumn(n);
    const int row = tableRow(n);
    int left = ColumnLeft[k];
    int top = rowTop[row];
    int height = rowHeight[row];
    const int width = k == 9 ? CellWidth + 1 : CellWidth;
    switch (n) {
    case 1: top = 101; height = 35; break;
    case 3: left = 67; top = 16; height = 34; break;
    case 4: case 22: top = 101; break;
    case 6: top = 16; break;
    case 12: left = 197; break;
    case 27: left = 416; break;
    case 35: left = 546; break;
    case LastNumber: left = 544; break;
    default: break;
    }
    return QRect(left, top, width, height);
}

QRect shapeRect(int n) {
    constexpr int rowTop[3] = {16, 59, 102};
    const int k = tableColumn(n);
    int left = k == 11 ? 546 : ColumnLeft[k];
    int top = rowTop[tableRow(n)];
    switch (n) {
    case 9: case 30: case 33: top = 15; break;
    case LastNumber: left = 544; top = 15; break;
    case 4: case 22: case 34: top = 101; break;
    default: break;
    }
    return QRect(left, top, CellWidth, CellHeight);
}

struct CaptionSpec {
    const char16_t* text;
    QRect rect;
    QColor box;
    QColor textColour;
    vq::MeterId meter;
    const char16_t* meterName;
    int meterWidth;
    int meterTop;
};

const QColor SkyBlue(0xA6, 0xCA, 0xF0);

// The zero cell at the head of the table, split among the wheel's zeros.
constexpr QRect ZeroCell(9, 14, 48, 82);
constexpr int ZeroGap = 2;

// A zero's button: a green face of its own, so the cream figure reads on it.
void makeZeroFace(vq::SpeedButton* b) {
    b->setTextColour(QColor(0xFF, 0xFB, 0xF0)); // clCream
    QPalette face = b->palette();
    face.setColor(QPalette::Button, QColor(0x00, 0x60, 0x30));
    b->setPalette(face);
}

} // namespace

void TForm2::buildTable() {
    RzPanel3 = new QFrame(RzPanel5);
    RzPanel3->setObjectName(u"RzPanel3"_s);
    RzPanel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    RzPanel3->setLineWidth(1);

    Shape1 = new vq::Shape(vq::Shape::Kind::Rectangle, QColor(0x00, 0x80, 0x80), RzPanel3);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setGeometry(5, 9, 585, 134);

    for (int n = 1; n <= LastNumber; ++n) {
        const QColor fill = n == 34                       ? QColor(0xFF, 0, 0)
                            : vq::RedNumbers.contains(n) ? QColor(0xCA, 0, 0)
                                                         : QColor(0, 0, 0);
        auto* s = new vq::Shape(vq::Shape::Kind::RoundRect, fill, RzPanel3);
        s->setObjectName(u"Shape"_s + QString::number(n + 1));
        s->setGeometry(shapeRect(n));
        numberShapes[static_cast<std::size_t>(n)] = s;
    }

    struct BorderSpec {
        const char16_t* name;
        QRect rect;
    };
    const BorderSpec borders[] = {
        {u"RzBorder7", {7, 11, 52, 87}},    {u"RzBorder1", {62, 9, 589, 46}},
        {u"RzBorder2", {62, 53, 589, 45}},  {u"RzBorder3", {62, 96, 589, 45}},
        {u"RzBorder4", {62, 8, 177, 169}},  {u"RzBorder5", {237, 8, 176, 169}},
        {u"RzBorder6", {411, 8, 177, 169}}, {u"RzBorder9", {62, 9, 264, 193}},
        {u"RzBorder10", {324, 9, 264, 193}},
    };
    for (const BorderSpec& b : borders) {
        auto* f = new QFrame(RzPanel3);
        f->setObjectName(QString::fromUtf16(b.name));
        f->setFrameStyle(QFrame::Box | QFrame::Sunken); // a grooved line
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->setGeometry(b.rect);
    }

    m_numberGroup = new QButtonGroup(this);
    m_numberGroup->setExclusive(false); // the buttons keep their own group rule
    const QFont buttonFont = vq::tahoma(9, true);
    for (int n = 0; n < vq::NumberButtonCount; ++n) {
        auto* b = new vq::SpeedButton(RzPanel3);
        b->setObjectName(u"SpeedButton"_s + QString::number(n));
        b->setText(TableWheel.name(n));
        b->setGroupIndex(1);
        b->setCursor(Qt::PointingHandCursor);
        QFont f = buttonFont;
        f.setUnderline(n == 1);
        b->setFont(f);
        if (n == 0) {
            b->setGeometry(ZeroCell);
            makeZeroFace(b);
        } else {
            b->setFlat(true);
            b->setGeometry(buttonRect(n));
            b->setTextColour(Qt::white);
        }
        numberButtons[static_cast<std::size_t>(n)] = b;
        m_numberGroup->addButton(b, n);
    }
    // 00 shares the zero cell at a double-zero table; at a single-zero one it
    // is hidden, and the table is as it always was.
    numberButton00 = new vq::SpeedButton(RzPanel3);
    numberButton00->setObjectName(u"numberButton00"_s);
    numberButton00->setText(vq::Wheel(vq::WheelKind::DoubleZero).name(vq::Wheel::DoubleZero));
    numberButton00->setGroupIndex(1);
    numberButton00->setCursor(Qt::PointingHandCursor);
    numberButton00->setFont(buttonFont);
    makeZeroFace(numberButton00);
    numberButton00->hide();
    m_numberGroup->addButton(numberButton00, vq::Wheel::DoubleZero);
    connect(m_numberGroup, &QButtonGroup::idClicked, this,
            [this](int n) { ButtonBet(n, m_numberGroup->button(n)); });

    using vq::MeterId;
    const CaptionSpec specs[12] = {
        {u"column 1", {595, 14, 51, ColumnCaptionHeight}, QColor(0x80, 0x00, 0x80), Qt::white, MeterId::Col1, u"col1meter", 51, 14},
        {u"column 2", {595, 57, 51, ColumnCaptionHeight}, QColor(0xC2, 0x1D, 0xFA), Qt::white, MeterId::Col2, u"col2meter", 51, 57},
        {u"column 3", {595, 100, 51, ColumnCaptionHeight}, QColor(0xF0, 0xC5, 0xFE), Qt::white, MeterId::Col3, u"col3meter", 51, 100},
        {u"1st 12", {70, 146, 161, 27}, QColor(0x80, 0x80, 0x00), Qt::white, MeterId::D1, u"D1meter", 61, 146},
        {u"2st 12", {244, 146, 162, 27}, QColor(0xC0, 0xC5, 0x0A), Qt::white, MeterId::D2, u"D2meter", 61, 146},
        {u"3st 12", {419, 146, 161, 27}, QColor(0xEB, 0xE6, 0x05), Qt::white, MeterId::D3, u"D3meter", 61, 146},
        {u"1-18", {70, 178, 248, 20}, SkyBlue, Qt::black, MeterId::Smaller, u"Smallermeter", 61, 178},
        {u"19-36", {331, 178, 248, 20}, SkyBlue, Qt::black, MeterId::Bigger, u"Biggermeter", 61, 178},
        {u"Red", {590, 146, 61, 27}, QColor(0xB7, 0x1E, 0x02), Qt::white, MeterId::Red, u"Redmeter", 61, 146},
        {u"Black", {590, 174, 61, 28}, QColor(0, 0, 0), Qt::white, MeterId::Black, u"blackmeter", 61, 174},
        {u"Even", {5, 146, 51, 28}, QColor(0x00, 0x80, 0x80), Qt::white, MeterId::Even, u"Evenmeter", 51, 145},
        {u"Odd", {5, 174, 51, 28}, QColor(0x00, 0x00, 0x80), Qt::white, MeterId::Odd, u"Oddmeter", 51, 174},
    };
    const QFont captionFont = vq::tahoma(9, true);
    for (int i = 0; i < 12; ++i) {
        const CaptionSpec& c = specs[i];
        auto* l = new QLabel(QString::fromUtf16(c.text), RzPanel3);
        l->setObjectName(u"RzLabel"_s + QString::number(i + 1));
        l->setGeometry(c.rect);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(captionFont);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, c.box);
        p.setColor(QPalette::WindowText, c.textColour);
        l->setPalette(p);
        captions[static_cast<std::size_t>(i)] = l;
    }
    // Meters lie over the top edge of their captions, so they come after them.
    for (const CaptionSpec& c : specs) {
        auto* m = new vq::Meter(RzPanel3);
        m->setObjectName(QString::fromUtf16(c.meterName));
        m->setAccessibleName(QString::fromUtf16(c.text) + u" moves"_s);
        m->setGeometry(c.rect.left(), c.meterTop, c.meterWidth, 8);
        meters[static_cast<std::size_t>(c.meter)] = m;
    }

    RzLabel14 = new QLabel(u"0"_s, RzPanel3);
    RzLabel14->setObjectName(u"RzLabel14"_s);
    RzLabel14->setGeometry(10, 104, 46, 33);
    RzLabel14->setAlignment(Qt::AlignCenter);
    RzLabel14->setFont(vq::tahoma(27));
    RzLabel14->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = RzLabel14->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    RzLabel14->setPalette(p);
}

// The zeros of the game's wheel share the zero cell, top first as the table
// heads them: 0 fills it alone; 00 takes the upper half (beside 3 and 2) and
// 0 the lower (beside 2 and 1).
void TForm2::showTableZeros() {
    const vq::Wheel wheel = m_game.wheel();
    const int count = wheel.zeroCount();
    const int height = (ZeroCell.height() - ZeroGap * (count - 1)) / count;
    const bool doubleZero = wheel.isPocket(vq::Wheel::DoubleZero);
    numberButton00->setVisible(doubleZero);
    // The number field keeps "00" as typed; on another wheel it starts afresh.
    const QStringList kept =
        doubleZero ? QStringList{wheel.name(vq::Wheel::DoubleZero)} : QStringList{};
    if (kept != RzNumericEdit3->keptTexts()) {
        RzNumericEdit3->setKeptTexts(kept);
        RzNumericEdit3->setText(RzNumericEdit3->formatted(0));
    }
    for (int i = 0; i < count; ++i)
        numberButton(wheel.zeroAt(i))
            ->setGeometry(ZeroCell.left(), ZeroCell.top() + i * (height + ZeroGap),
                          ZeroCell.width(), height);
}

vq::SpeedButton* TForm2::numberButton(int pocket) const {
    if (pocket == vq::Wheel::DoubleZero)
        return numberButton00;
    if (pocket < 0 || pocket > vq::Wheel::HighestNumber)
        return nullptr;
    return numberButtons[static_cast<std::size_t>(pocket)];
}
