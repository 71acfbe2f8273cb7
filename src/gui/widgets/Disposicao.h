#pragma once

#include <QMargins>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The box layouts the windows build by the hundred, made with their margins and spacing in one
// step. `dono` is the widget laid out, or none for a layout that goes into another; `margens` is
// {} for none; `espaco` below zero leaves the style's spacing.
namespace Disposicao {

QHBoxLayout *emLinha(QWidget *dono, QMargins margens, int espaco = -1);
QVBoxLayout *emColuna(QWidget *dono, QMargins margens, int espaco = -1);

// A scroll area over no frame whose content takes its width: it scrolls up and down only.
QScrollArea *rolagem(QWidget *pai);

} // namespace Disposicao
