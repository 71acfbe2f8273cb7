#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/config/Config.h"
#include "base/core/Result.h"

// A live session of the coding agent, as the state snapshot shows it.
struct SessaoViva
{
    QString name;
    QString cwd;
    QString kind;
    QString status;

    bool operator==(const SessaoViva &) const = default;
};

// One decoded history line, as the state snapshot shows it.
struct EntradaDoHistorico
{
    QDateTime at;
    QString transcript;
    QString session;
    QString title;
    QString source;
    QString kind;
    bool delivered = false;
    std::optional<QString> audio;
    std::optional<QString> prompt;

    bool operator==(const EntradaDoHistorico &) const = default;
};

// The parsed target of one of the application's deep links.
struct AlvoDoLink
{
    enum class Tipo { Thread, Demanda, Projeto, Dia, Contato };
    Tipo tipo = Tipo::Thread;
    QString valor;

    bool operator==(const AlvoDoLink &) const = default;
};

// What the routes read and write beyond their hooks. Every call may come from the
// server's thread, so implementations must be safe off the main thread (the sync relay's
// excepted: it is called on the main thread and answers when it is done).
class ServicosDoServidor
{
public:
    virtual ~ServicosDoServidor() = default;

    virtual QList<Destination> destinos(const QList<Destination> &configurados) = 0;
    virtual QStringList projetosIniciaveis() = 0;
    virtual QList<SessaoViva> sessoesVivas() = 0;
    virtual QList<EntradaDoHistorico> historicoRecente(int limite) = 0;
    virtual QJsonArray estadoDoCanal() = 0;
    virtual Result<QJsonObject> situacao(const QStringList &ids) = 0;
    // As DemandsStore::gravarTituloDoAgente.
    virtual Result<void> gravarTituloDoAgente(const QString &titulo, const QString &thread) = 0;
    virtual QString novaThread(const QString &projeto) = 0;
    virtual QString blocoDeAnexos(const QStringList &caminhos) = 0;
    virtual QString linkDaThread(const QString &thread) = 0;
    virtual std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) = 0;
    using AoTerminarMudancas = std::function<void(const QString &status, const QJsonObject &corpo)>;
    virtual void enviarMudancas(const QJsonArray &mudancas, AoTerminarMudancas aoTerminar) = 0;
};

// The application's own services, as far as they exist.
std::shared_ptr<ServicosDoServidor> servicosPadrao();
