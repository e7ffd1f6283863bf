/*
 * Sets the maps window's object name, title, font, fixed size and screen position from the game it
 * is given.
 */
#include "maps/tform3.h"

#include "shell/fonts.h"
#include "tracking/game.h"

using namespace Qt::StringLiterals;

TForm3::TForm3(vq::Game& game, QWidget* parent) : QWidget(parent), m_game(game) {
    setObjectName(u"Form3"_s);
    setWindowTitle(u"Diagramm info"_s);
    setFont(vq::tahoma(11));
    setFixedSize(482, 462);
    move(403, 142);
}

void TForm3::insertTopRow(vq::Family) {}

void TForm3::insertWinLossRow() {}
