#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "base/core/Result.h"
#include "base/history/ThreadDeDemandas.h"

class DemandsModel;
class ModeloDaThread;

// The thread column's review decisions on requests and threads: approving, archiving, closing
// and reopening, titles, turning a manual thread into agent work, deleting a manual record and
// letting a Diary day go. Each is an entry of reviews.json, written through the coordinator,
// and an in-place change of its `threads`; the questions they ask are the column's fields.
class DecisoesDaThread final
{
    Q_DISABLE_COPY_MOVE(DecisoesDaThread)

public:
    DecisoesDaThread(DemandsModel &coordenador, ModeloDaThread &thread);

    void pedirAprovacao();
    void aprovar(const std::optional<QString> &chave);
    // The record with its replies; the focused record when none is given.
    void arquivar(const std::optional<QString> &chave);
    // By reference, from outside: no undo step, no notice; false when no record has it.
    bool arquivarNoDeFora(const QString &referencia);
    // Out of the overview and back, or closed and reopened within a project.
    void alternarEncerramento(const std::optional<QString> &chave);
    // Both answer whether the change is in reviews.json (true when there was nothing to
    // change); when not, the coordinator's `falhaDaGravacao` tells why.
    bool definirEncerramento(const QString &chave, bool encerrada);
    bool gravarTitulo(const QString &chave, const QString &titulo);
    // False when the conversion did not reach reviews.json or the thread was gone before its
    // request went (`falhaDaGravacao` tells why).
    bool converterParaIA(const QString &chave);
    // The manual records of a thread as one request.
    static QString pedidoDaConvertida(const ThreadDeDemandas &thread);
    void soltarDia();
    // Deletes a manual record (of a manual or journal thread) and its replies by reference;
    // as ModeloDoPipeline::apagarRegistro, a failure's code is its HTTP status.
    Result<void> apagarRegistro(const QString &referencia);

private:
    bool marcarForaDoGeral(const QString &chave, bool fora);
    bool arquivarComRespostas(const QStringList &chaves);

    DemandsModel &m_m;
    ModeloDaThread &m_t;
};
