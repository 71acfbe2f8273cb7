#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "base/history/ReferenciaDoRelato.h"
#include "base/history/TextoUtf8.h"

enum class TipoDeDemanda { pedido, retrabalho, adendo, reenvio, manual };

namespace Tipos {
QString rawValue(TipoDeDemanda tipo);
std::optional<TipoDeDemanda> tipoDeRawValue(const QString &raw);
// From a history line's origin and whether the line has a parent.
TipoDeDemanda tipoDaOrigem(const QString &origem, bool temPai);
QString rotulo(TipoDeDemanda tipo);
} // namespace Tipos

enum class EstadoDemanda { aguardando, emRevisao, aprovado, reprovado, naoEntregue };
enum class EstadoDaThread { aberta, encerrada };
enum class OrdemDaThread { data, dataDecrescente, manual };

namespace Tipos {
QString rotulo(EstadoDemanda estado);
QList<OrdemDaThread> todasAsOrdens();
QString nome(OrdemDaThread ordem);
QString rotulo(OrdemDaThread ordem);
QString simbolo(OrdemDaThread ordem);
} // namespace Tipos

// One record of a thread: a request, a follow-up or a manual record, with its follow-ups.
struct Demanda
{
    bool arquivada = false;
    QString chave;
    QString referencia;
    std::optional<QString> pai;
    QDateTime em;
    TipoDeDemanda tipo = TipoDeDemanda::pedido;
    // As read; decoded where it is shown or searched.
    TextoUtf8 texto;
    bool entregue = false;
    // The report as read; views decode it when they show it.
    std::optional<TextoUtf8> relato;
    QList<ReferenciaDoRelato> referencias;
    std::optional<QDateTime> recebidaEm;
    std::optional<QString> demorou;
    bool ressalva = false;
    EstadoDemanda estado = EstadoDemanda::aguardando;
    QList<Demanda> filhos;
    bool vista = false;

    bool operator==(const Demanda &) const = default;

    const QString &id() const { return chave; }
    QString rotuloNaTela() const;

    struct NoNivel;
    // The request followed by its descendants, in pre-order.
    QList<Demanda> comDescendentes() const;
    QList<NoNivel> emOrdem(int nivel) const;
};

struct Demanda::NoNivel
{
    Demanda demanda;
    int nivel = 0;
};

// One line of work in one project: its requests as a tree, newest activity in `ultimaEm`.
struct ThreadDeDemandas
{
    QString chave;
    QString titulo;
    QString projeto;
    QString sessao;
    QString origem;
    QDateTime abertaEm;
    QDateTime ultimaEm;
    EstadoDaThread estado = EstadoDaThread::aberta;
    bool foraDoGeral = false;
    QList<Demanda> demandas;
    bool ordemManual = false;
    bool ordemDecrescente = false;

    bool operator==(const ThreadDeDemandas &) const = default;

    const QString &id() const { return chave; }
    QList<Demanda> todas() const;
    QList<Demanda> ativas() const;
    QList<Demanda::NoNivel> emOrdem() const;
    std::optional<Demanda> ultima() const;
    int aguardandoVoce() const;
    int emExecucao() const;
    EstadoDemanda situacao() const;
    QString resumo() const;
    bool manual() const { return origem == QLatin1String("manual"); }
    bool convertida() const { return origem == QLatin1String("convertida"); }
    OrdemDaThread ordem() const;
};
