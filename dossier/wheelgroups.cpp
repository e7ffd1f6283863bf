#include "dossier/wheelgroups.h"

using namespace Qt::StringLiterals;

namespace vq {

QString dossierWheelName(const QString& wheel, WheelKind kind) {
    const QString name = GameLibrary::wheelName(wheel);
    return kind == WheelKind::SingleZero ? name : name + u" — "_s + Wheel::kindName(kind);
}

QString dossierWheelKey(const QString& wheel, WheelKind kind) {
    // A line break never survives wheelKey(), so the kind cannot meet a name.
    const QString key = GameLibrary::wheelKey(wheel);
    return kind == WheelKind::SingleZero ? key : key + u"\n"_s + QString::number(int(kind));
}

std::vector<DossierWheel> dossierWheels(const std::vector<LibraryGame>& games) {
    std::vector<DossierWheel> out;
    for (const WheelGroup& named : GameLibrary::groups(games)) {
        // The kinds in their order, each with its games in the order played.
        for (int k = 0; k < WheelKindCount; ++k) {
            const auto kind = WheelKind(k);
            DossierWheel group;
            group.kind = kind;
            for (std::size_t i : named.games)
                if (games[i].wheel.kind() == kind) {
                    group.games.push_back(i);
                    group.spins += games[i].spins;
                }
            if (group.games.empty())
                continue;
            const QString& wheel = games[group.games.front()].details.wheel;
            group.key = dossierWheelKey(wheel, kind);
            group.name = dossierWheelName(wheel, kind);
            out.push_back(std::move(group));
        }
    }
    return out;
}

} // namespace vq
