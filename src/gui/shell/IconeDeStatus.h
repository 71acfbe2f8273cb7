#pragma once

#include <functional>

#include <QIcon>
#include <QList>

#include "base/shell/MenuDeStatus.h"

class QMenu;

// The tray's icon and menu. The desktop has no template images, so the icons are drawn here
// in the colour that stands out from the panel's.
namespace IconeDeStatus {

// The microphone, or the cup while a keep-awake period runs; red while recording.
QIcon imagem(bool gravando, bool cafe, bool painelEscuro);
// Whether the desktop's panel is dark, read from the application's palette.
bool painelEscuro();

// Empties the menu and fills it with the entries; choosing one hands it to `aoEscolher`.
void preencher(QMenu &menu,
               const QList<ItemDoMenu> &itens,
               const std::function<void(const ItemDoMenu &)> &aoEscolher);

} // namespace IconeDeStatus
