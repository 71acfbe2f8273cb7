#pragma once

class ModeloDaThread;
class QWidget;
struct Demanda;

// The approve, archive and delete questions the model holds open for a record, answered in
// place: one card per open question, stacked in that order. The keys their hints name are
// the thread column's own.
namespace ConfirmacoesDoRegistro {

// Null while no question names the record.
QWidget *confirmacoes(ModeloDaThread &thread, const Demanda &registro, QWidget *pai);

} // namespace ConfirmacoesDoRegistro
