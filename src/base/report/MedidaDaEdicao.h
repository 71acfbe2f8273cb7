#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QtGlobal>

// A diagnostic probe of a node's in-place edit: while open it collects how long each key of
// the multi-line text view waited and how long its handling took, counts the main window's
// rebuilds, and logs one line at the start and a summary at the end. Main thread only.
namespace MedidaDaEdicao {

// Opens the probe (a probe still open is dropped without its summary).
void comecar(const QString &chave, qsizetype letras, qsizetype nos);
// Closes the probe and logs its summary; nothing when none is open.
void fechar();
// One rebuild of the main window's view, counted while a probe is open.
void contarDesenho();

// Whether the text view should measure its keys: a probe is open.
bool aberta();
// One key of the text view, in seconds: the wait before its handling and the handling.
void medirTecla(double espera, double trabalho);

// The wait of a key event whose handling begins at `inicioMs` on the monotonic clock: from
// the event's time stamp when the windowing system stamps with that clock (X servers do,
// 32 bits wide), else `desdeAEntrega`, the seconds since the view received the event.
double esperaDaTecla(quint64 carimboMs, qint64 inicioMs, double desdeAEntrega);

// "sem medida", or "mediana N ms, pior M ms" (the upper middle of an even count).
QString resumo(QList<double> ms);

// Seconds on a monotonic clock; the steady clock when unset.
void definirRelogioParaTeste(std::function<double()> relogio);

} // namespace MedidaDaEdicao
