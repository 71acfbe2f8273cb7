#pragma once

#include <functional>

#include <QString>

class ModeloDaThread;
class QPushButton;
class QWidget;
struct Demanda;

// The rows of buttons under and beside timeline records: the record action bar of a
// hand-written record and the agent action bar of a request. They keep nothing: each press
// calls the model.
namespace BarrasDaThread {

// One bordered button: the title beside the icon, or the icon alone; the tool-tip either way.
QPushButton *botaoDoRegistro(const QString &titulo,
                             const QString &simbolo,
                             bool comRotulo,
                             const QString &dica,
                             std::function<void()> acao,
                             QWidget *pai);
// Asks to archive a record: the confirmation under it does the archiving.
void pedirArquivamento(ModeloDaThread &modelo, const QString &chave);

QWidget *
barraDoRegistro(ModeloDaThread &modelo, const Demanda &demanda, bool comRotulo, QWidget *pai);
QWidget *
barraDoAgente(ModeloDaThread &modelo, const Demanda &demanda, bool comRotulo, QWidget *pai);

} // namespace BarrasDaThread
