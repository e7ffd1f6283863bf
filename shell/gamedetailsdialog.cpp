/*
 * Builds the game details dialog and reads back what it holds. The constructor fills two combo
 * boxes for the wheel, four text fields from the given details and a hidden problem label, while
 * followKind keeps the zero rule in step with the kind of wheel. Once the dialog closes, wheel()
 * and details() read the widgets. accept() lets OK close it only when the tidied details report no
 * problem.
 */
#include "shell/gamedetailsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Each text field gets an object name and an accessible name, so it can be found by name and is
// announced with its label.
QLineEdit* line(QWidget* parent, const char16_t* name, const QString& said, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromUtf16(name));
    e->setAccessibleName(said);
    // No cut: a name pasted too long is said, not shortened (accept()).
    return e;
}

} // namespace

GameDetailsDialog::GameDetailsDialog(const GameDetails& details, Wheel wheel, bool wheelFree,
                                     QWidget* parent)
    : QDialog(parent), m_wheelFree(wheelFree) {
    setObjectName(u"gameDetailsDialog"_s);
    setWindowTitle(u"Game details"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    // The kinds and rules in the order of their values: an item's index is its value.
    wheelKindCombo = new QComboBox(this);
    wheelKindCombo->setObjectName(u"wheelKindCombo"_s);
    wheelKindCombo->setAccessibleName(u"Kind of wheel"_s);
    for (WheelKind kind : {WheelKind::SingleZero, WheelKind::DoubleZero})
        wheelKindCombo->addItem(Wheel::kindName(kind));
    // The enum's value picks the item, so a kind added out of order in the loop above would select
    // the wrong one.
    wheelKindCombo->setCurrentIndex(int(wheel.kind()));
    zeroRuleCombo = new QComboBox(this);
    zeroRuleCombo->setObjectName(u"zeroRuleCombo"_s);
    zeroRuleCombo->setAccessibleName(u"Zero rule"_s);
    for (ZeroRule rule : {ZeroRule::ZeroLoses, ZeroRule::LaPartage, ZeroRule::EnPrison})
        zeroRuleCombo->addItem(Wheel::ruleName(rule));
    zeroRuleCombo->setCurrentIndex(int(wheel.zeroRule()));
    form->addRow(u"&Kind of wheel:"_s, wheelKindCombo);
    form->addRow(u"&Zero rule:"_s, zeroRuleCombo);
    wheelFixedLabel = new QLabel(u"Chosen before the first spin: after “New game” they can be "
                                 "changed here."_s,
                                 this);
    wheelFixedLabel->setObjectName(u"wheelFixedLabel"_s);
    wheelFixedLabel->setWordWrap(true);
    wheelFixedLabel->setAccessibleName(wheelFixedLabel->text());
    form->addRow(QString(), wheelFixedLabel);
    // Without wheelFree the label shows and the kind stays disabled; the zero rule is disabled in
    // followKind.
    wheelFixedLabel->setVisible(!wheelFree);
    wheelKindCombo->setEnabled(wheelFree);
    connect(wheelKindCombo, &QComboBox::currentIndexChanged, this, &GameDetailsDialog::followKind);
    // Called once here as well, since the signal fires only on a change: a double-zero wheel
    // starts with zero loses and the rule disabled.
    followKind();

    casinoEdit = line(this, u"casinoEdit", u"Casino"_s, details.casino);
    tableEdit = line(this, u"tableEdit", u"Table"_s, details.table);
    wheelEdit = line(this, u"wheelEdit", u"Wheel"_s, details.wheel);
    form->addRow(u"&Casino:"_s, casinoEdit);
    form->addRow(u"&Table:"_s, tableEdit);
    form->addRow(u"&Wheel:"_s, wheelEdit);
    auto* hint = new QLabel(u"Games with the same wheel are pooled together in the wheel "
                            "dossier, whatever the capitals and spaces."_s,
                            this);
    hint->setObjectName(u"wheelHint"_s);
    hint->setWordWrap(true);
    hint->setAccessibleName(hint->text());
    form->addRow(QString(), hint);
    notesEdit = new QPlainTextEdit(details.notes, this);
    notesEdit->setObjectName(u"notesEdit"_s);
    notesEdit->setAccessibleName(u"Notes"_s);
    notesEdit->setTabChangesFocus(true);
    form->addRow(u"&Notes:"_s, notesEdit);
    layout->addLayout(form);
    problemLabel = new QLabel(this);
    problemLabel->setObjectName(u"problemLabel"_s);
    problemLabel->setWordWrap(true);
    problemLabel->hide();
    layout->addWidget(problemLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(440, 380);
}

// A zero rule is a single-zero table's: a double-zero table plays zero loses.
void GameDetailsDialog::followKind() {
    // Forcing ZeroLoses before disabling means a rule picked earlier never survives a switch to
    // double zero, e.g. LaPartage becomes ZeroLoses when DoubleZero is chosen.
    const bool singleZero = wheelKindCombo->currentIndex() == int(WheelKind::SingleZero);
    if (!singleZero)
        zeroRuleCombo->setCurrentIndex(int(ZeroRule::ZeroLoses));
    zeroRuleCombo->setEnabled(m_wheelFree && singleZero);
}

Wheel GameDetailsDialog::wheel() const {
    // The index is cast back to the enum; the zero rule combo is read only for a single-zero
    // wheel, and the other kind uses Wheel's one-argument constructor.
    const auto kind = WheelKind(wheelKindCombo->currentIndex());
    return kind == WheelKind::SingleZero ? Wheel(kind, ZeroRule(zeroRuleCombo->currentIndex()))
                                         : Wheel(kind);
}

GameDetails GameDetailsDialog::details() const {
    return GameDetails{casinoEdit->text(), tableEdit->text(), wheelEdit->text(),
                       notesEdit->toPlainText()}
        .tidied();
}

void GameDetailsDialog::accept() {
    // details() already tidies, so the check sees the text that would be kept; an empty problem
    // means the dialog may close.
    const QString problem = details().problem();
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    QString text = problem;
    // The problem is non-empty here, so its first character exists; it is capitalised because the
    // text starts a sentence. The dialog stays open with the fields unchanged until the player
    // edits them or cancels.
    text[0] = text[0].toUpper();
    problemLabel->setText(text + u"; nothing is cut, so change it to keep the details."_s);
    problemLabel->setAccessibleName(problemLabel->text());
    problemLabel->show();
}

} // namespace vq
