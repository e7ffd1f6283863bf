#include "shell/gamedetailsdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

QLineEdit* line(QWidget* parent, const char16_t* name, const QString& said, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromUtf16(name));
    e->setAccessibleName(said);
    // No cut: a name pasted too long is said, not shortened (accept()).
    return e;
}

} // namespace

GameDetailsDialog::GameDetailsDialog(const GameDetails& details, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"gameDetailsDialog"_s);
    setWindowTitle(u"Game details"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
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
    resize(440, 320);
}

GameDetails GameDetailsDialog::details() const {
    return GameDetails{casinoEdit->text(), tableEdit->text(), wheelEdit->text(),
                       notesEdit->toPlainText()}
        .tidied();
}

void GameDetailsDialog::accept() {
    const QString problem = details().problem();
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    QString text = problem;
    text[0] = text[0].toUpper();
    problemLabel->setText(text + u"; nothing is cut, so change it to keep the details."_s);
    problemLabel->setAccessibleName(problemLabel->text());
    problemLabel->show();
}

} // namespace vq
