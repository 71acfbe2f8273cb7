#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "base/core/Result.h"
#include "base/history/ThreadDeDemandas.h"

// What the agent API needs of the main window's model. The model lives on the main thread;
// every call comes from there.
class ModeloDaApi
{
public:
    virtual ~ModeloDaApi() = default;

    // Whether the first read of the history is in: until then no thread is known, and none
    // may be answered as missing.
    virtual bool historicoLido() const = 0;
    virtual QList<ThreadDeDemandas> threads() const = 0;
    virtual std::optional<QString> projetoEmFoco() const = 0;
    // Both answer whether the change was written; a failure names the file and why, with
    // code DemandsStore::kReviewsIlegiveis when the file is there and cannot be read.
    virtual Result<void> gravarTitulo(const QString &chave, const QString &titulo) = 0;
    // Closes or reopens; nothing (and success) when the thread is already so or not listed.
    virtual Result<void> definirEncerramento(const QString &chave, bool encerrada) = 0;
    // Sends a manual thread's records to its project's agent; says why not in `aviso`. Fails
    // as the calls above when the conversion did not reach reviews.json.
    virtual Result<void> converterParaIA(const QString &chave) = 0;
    // False when no thread has a record with that reference; a failure (the same as the
    // calls above) when the record is there and the change did not reach reviews.json.
    virtual Result<bool> arquivarNoDeFora(const QString &referencia) = 0;
    // The window's one-line notice.
    virtual std::optional<QString> aviso() const = 0;
};

// The annotation windows, as far as the agent API opens them. Both answer whether the
// image could be opened.
class JanelasDeImagemDaApi
{
public:
    virtual ~JanelasDeImagemDaApi() = default;

    virtual bool abrir(const QString &arquivo, const Demanda &demanda, const QString &titulo) = 0;
    virtual bool abrirCaptura(const QString &arquivo, const QString &titulo) = 0;
};
