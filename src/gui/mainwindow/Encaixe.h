#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "base/tasks/Tarefa.h"

class QWidget;

// Sizing and placing the main window's list windows on their screen.
namespace Encaixe {

// The height a checklist window asks for its rows, in pixels.
int alturaDaLista(const QList<Tarefa> &itens);

// 750 wide and as tall as the list (not below the minimum), capped at the screen's height,
// centred on the screen.
void encaixarChecklist(QWidget *janela, const QList<Tarefa> &itens, const QString &titulo);
// The same within a given available area of a screen.
void encaixarChecklist(QWidget *janela,
                       const QList<Tarefa> &itens,
                       const QString &titulo,
                       const QRect &area);

// The screen's full height and width (80 % of the width on screens 2500 px wide or more),
// not below the minimum, centred across and resting on the screen's bottom; the window
// manager's frame included once it is known.
void encaixarNaTela(QWidget *janela);
void encaixarNaTela(QWidget *janela, const QRect &area);
// The work area to fit in, from what the screen says. A Wayland desktop tells its clients
// nothing of its panels (the whole output comes back as available): a tenth of the height
// and of the width is then left for its bars and the window's title bar.
QRect areaDeTrabalho(const QRect &disponivel, const QRect &tela, bool wayland);
// The window with its frame lies inside its screen's available area.
bool cabeNaTela(const QWidget *janela);

} // namespace Encaixe
