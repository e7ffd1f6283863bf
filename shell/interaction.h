#pragma once
// The questions a spin may ask, as dialogs. The windows only ever go through
// vq::SpinQuestions, so tests answer the questions without a dialog.

#include "tracking/spinquestions.h"

#include <QPointer>
#include <QWidget>

namespace vq {

// The real dialogs, modal over the main window.
class DialogQuestions final : public SpinQuestions {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    std::optional<QString> askBalance(const QString& initial) override;
    void balanceNotValid() override;
    bool askWon() override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace vq
