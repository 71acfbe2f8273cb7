#pragma once

#include <functional>

#include <QList>
#include <QUrl>

class QObject;

// The open panel of the reference-material screen: several files and folders at once, its
// button "Guardar no projeto". A sheet over the active window, else a window of its own; the
// choice is handed back only while `contexto` lives, and never on cancel.
namespace PainelDeArquivos {

void mostrar(QObject *contexto, std::function<void(const QList<QUrl> &escolhidos)> pronto);
// Makes it the reference-material model's open panel.
void instalar();

} // namespace PainelDeArquivos
