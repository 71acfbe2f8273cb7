#pragma once

#include <optional>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "base/core/Result.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/journal/Agenda.h"

// One entry at the top of the main window's list while a request is on its way.
struct EntradaDeTriagem
{
    enum class Fase { entregando, transcrevendo, roteando };

    QString chave;
    QString texto;
    QString origem;
    Fase fase = Fase::roteando;
    // The destination's label while `entregando`.
    QString rotulo;
    QDateTime em;

    bool operator==(const EntradaDeTriagem &) const = default;
};

// What the request pipeline reads and changes of the main window's model. The model
// implements it; the pipeline never sees the window.
class ModeloDoPipeline
{
public:
    virtual ~ModeloDoPipeline() = default;

    // The threads as last read.
    virtual QList<ThreadDeDemandas> threads() const = 0;
    virtual void recarregar() = 0;
    virtual void recarregarAoFundo() = 0;
    // After a line appended to the history and nothing else.
    virtual void recarregarHistoricoAoFundo() = 0;
    virtual void selecionar(const std::optional<QString> &chave, const QString &motivo) = 0;
    virtual std::optional<QString> filtroProjeto() const = 0;
    // The window's one-line notice.
    virtual void definirAviso(const QString &aviso) = 0;
    virtual QJsonObject retratoDaLista() const = 0;

    virtual QList<EntradaDeTriagem> triagem() const = 0;
    virtual void definirTriagem(const QList<EntradaDeTriagem> &triagem) = 0;
    // Drops entries older than 180 s.
    virtual void limparTriagemVelha() = 0;
    virtual void fecharTriagem(const QString &chave) = 0;

    // The journal day the window is on, if any.
    virtual std::optional<QDate> diaDaThread() const = 0;
    // The journal day chosen in the selector and not yet recorded.
    virtual std::optional<Agenda> diaPendente() const = 0;
    virtual void limparDiaPendente() = 0;
    // Tells the journal calendar that a day record arrived through the local API.
    virtual void marcarRegistroNovoNoDia() = 0;
    // Deletes a manual record by its reference. A failure's code is the HTTP status that tells
    // it, its message why: 404 no such manual record, 503 the review file does not read, 500
    // its write failed (both naming the file).
    virtual Result<void> apagarRegistro(const QString &referencia) = 0;
};

// Puts the entry in place of the triage row with its key, or first when there is none; rows
// older than 180 s go first.
void porNaTriagem(ModeloDoPipeline &modelo, const EntradaDeTriagem &entrada);
// Changes the text and phase of the row with that key, if there is one.
void atualizarNaTriagem(ModeloDoPipeline &modelo,
                        const QString &chave,
                        const QString &texto,
                        EntradaDeTriagem::Fase fase);
