#pragma once
// The program's dialogs answered from a script, and the messages kept to be read.

#include "program/dialogs.h"

#include <QStringList>

#include <optional>

namespace vq::test {

class FakeDialogs final : public Dialogs {
public:
    QStringList names;    // the file each dialog gives, in order; none left: cancelled
    QStringList messages; // "title: text" of each message shown
    QList<Purpose> asked; // what each dialog was for
    QStringList questions;   // "title: text" of each question asked
    QList<bool> answers;     // to the questions, in order; none left: Yes
    // To the questions over unsaved spins, in order; none left: from
    // `answers` (Yes: Discard, No: Cancel).
    QList<SaveFirst> unsaved;
    // The details dialog: what it was shown, and what the player leaves in
    // it each time (nullopt: Cancel); none left: cancelled. The wheel it
    // showed and whether it could be changed; the wheel the player leaves in
    // it each time the details are given (none left, or nullopt: as shown).
    QList<GameDetails> detailsShown;
    QList<std::optional<GameDetails>> detailsGiven;
    QList<Wheel> wheelsShown;
    QList<bool> wheelFreeShown;
    QList<std::optional<Wheel>> wheelsGiven;
    // The dossier's folder dialog: where it opened, and the folder each
    // time gives; none left: cancelled.
    QStringList foldersStart;
    QStringList folders;
    // The list of unsaved games: what each showed, and each answer; none
    // left: the first recovered.
    QList<QStringList> unsavedShown;
    QList<UnsavedChoice> unsavedAnswers;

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
    SaveFirst askUnsaved(const QString& title, const QString& text) override {
        if (unsaved.isEmpty())
            return confirm(title, text) ? SaveFirst::Discard : SaveFirst::Cancel;
        questions << title + QStringLiteral(": ") + text;
        return unsaved.takeFirst();
    }
    bool editDetails(GameDetails& details, Wheel& wheel, bool wheelFree) override {
        detailsShown << details;
        wheelsShown << wheel;
        wheelFreeShown << wheelFree;
        const std::optional<GameDetails> given =
            detailsGiven.isEmpty() ? std::nullopt : detailsGiven.takeFirst();
        const std::optional<Wheel> chosen =
            wheelsGiven.isEmpty() ? std::nullopt : wheelsGiven.takeFirst();
        if (given)
            details = *given;
        // A dialog whose choice is disabled gives back the wheel it showed.
        if (given && chosen && wheelFree)
            wheel = *chosen;
        return given.has_value();
    }
    UnsavedChoice chooseUnsaved(const QStringList& games) override {
        unsavedShown << games;
        return unsavedAnswers.isEmpty() ? UnsavedChoice{Unsaved::Recover, 0}
                                        : unsavedAnswers.takeFirst();
    }
    QString folder(const QString& start) override {
        foldersStart << start;
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
};

} // namespace vq::test
