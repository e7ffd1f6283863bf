/*
 * Implements the questions a spin may ask as modal dialogs, parented to the widget given by
 * setParent.
 */
#include "shell/interaction.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace vq {

// Returns nullopt when the dialog is cancelled; otherwise it returns the raw text unchecked, which
// the caller must validate.
std::optional<QString> DialogQuestions::askBalance(const QString& initial) {
    QInputDialog box(m_parent);
    box.setWindowTitle(u"Balance"_s);
    box.setLabelText(u"Enter Your Current Balance"_s);
    box.setTextValue(initial);
    box.setInputMode(QInputDialog::TextInput);
    // Caps the inner line edit at 255 characters; if no line edit is found, the text is not
    // capped.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMaxLength(255);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

void DialogQuestions::balanceNotValid() {
    QMessageBox box(QMessageBox::Critical, QString(), u"Balance is not valid. Try again"_s,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

// Yes is the default button, so Enter confirms a win; any answer other than Yes counts as not won.
bool DialogQuestions::askWon() {
    return QMessageBox::question(m_parent, u"Confirm"_s, u"Press YES if you are WON"_s,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace vq
