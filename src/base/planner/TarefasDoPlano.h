#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TarefasDoDia.h"

// What a day plan reads of the task store. The one real source is the store itself
// (`daCaixa()`); tests may give a model another.
class TarefasDoPlano
{
public:
    virtual ~TarefasDoPlano() = default;

    // Changes whenever the task file changes; nothing when its attributes cannot be read.
    virtual std::optional<QString> assinatura() const = 0;
    // Every list; nothing when the file cannot be decoded.
    virtual std::optional<CaixaDeTarefas::Mapa> lido() const = 0;
    // The day's rows in the day list's order, with the list that holds each.
    virtual TarefasDoDia::Resultado montar(const QDateTime &dia, bool comConcluidas) const = 0;

    static std::shared_ptr<TarefasDoPlano> daCaixa();
};
