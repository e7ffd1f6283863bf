#pragma once
// The wheels of a folder as the dossier pools them: the games grouped by the
// name of their wheel (GameLibrary::groups), and within one name by the kind
// of wheel, since the spins of a single-zero and a double-zero wheel cannot
// be pooled (38 pockets against 37, another order round the wheel). A name
// that games of both kinds use makes two groups, the single-zero one first.
// A single-zero group reads as its name alone; a double-zero group carries
// its kind: "Wheel 7 — Double zero (0 and 00)". The zero rule plays no part:
// it changes what a bet pays, not where the ball lands.

#include "roulette/wheel.h"
#include "storage/gamelibrary.h"

#include <QString>

#include <vector>

namespace vq {

struct DossierWheel : WheelGroup {
    WheelKind kind = WheelKind::SingleZero;
    Wheel wheel() const { return Wheel(kind); }
};

// The name as listed (as the earliest game of the group writes it): the
// wheel's name, with the kind when not single zero.
QString dossierWheelName(const QString& wheel, WheelKind kind);
// What the games of one group share: the name's key, and the kind.
QString dossierWheelKey(const QString& wheel, WheelKind kind);

// The games whose spins can be pooled, by wheel and kind; in the order of
// GameLibrary::groups, a name's double-zero group after its single-zero one.
std::vector<DossierWheel> dossierWheels(const std::vector<LibraryGame>& games);

} // namespace vq
