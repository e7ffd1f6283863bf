#pragma once
// The file dialogs answered from a script, and the messages kept to be read.

#include "shell/filedialogs.h"

#include <QStringList>

namespace vq::test {

class FakeFileDialogs final : public FileDialogs {
public:
    QStringList names;    // the file each dialog gives, in order; none left: cancelled
    QStringList messages; // "title: text" of each message shown
    QList<Purpose> asked; // what each dialog was for
    QStringList questions;   // "title: text" of each question asked
    QList<bool> answers;     // to the questions, in order; none left: Yes

    QString fileName(Purpose purpose) override {
        asked << purpose;
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    void problem(const QString& title, const QString& text) override {
        messages << title + QStringLiteral(": ") + text;
    }
    bool confirm(const QString& title, const QString& text) override {
        questions << title + QStringLiteral(": ") + text;
        return answers.isEmpty() || answers.takeFirst();
    }
};

} // namespace vq::test
