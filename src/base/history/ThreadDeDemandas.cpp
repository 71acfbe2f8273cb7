#include "base/history/ThreadDeDemandas.h"

#include "base/config/Traducao.h"

namespace Tipos {

QString rawValue(TipoDeDemanda tipo)
{
    switch (tipo) {
    case TipoDeDemanda::pedido:
        return QStringLiteral("pedido");
    case TipoDeDemanda::retrabalho:
        return QStringLiteral("retrabalho");
    case TipoDeDemanda::adendo:
        return QStringLiteral("adendo");
    case TipoDeDemanda::reenvio:
        return QStringLiteral("reenvio");
    case TipoDeDemanda::manual:
        return QStringLiteral("manual");
    }
    return {};
}

std::optional<TipoDeDemanda> tipoDeRawValue(const QString &raw)
{
    for (const auto tipo : {TipoDeDemanda::pedido,
                            TipoDeDemanda::retrabalho,
                            TipoDeDemanda::adendo,
                            TipoDeDemanda::reenvio,
                            TipoDeDemanda::manual}) {
        if (rawValue(tipo) == raw)
            return tipo;
    }
    return std::nullopt;
}

TipoDeDemanda tipoDaOrigem(const QString &origem, bool temPai)
{
    if (origem == QLatin1String("reenvio"))
        return TipoDeDemanda::reenvio;
    if (origem == QLatin1String("detalhe"))
        return TipoDeDemanda::adendo;
    if (origem == QLatin1String("pedido"))
        return TipoDeDemanda::pedido;
    if (origem == QLatin1String("manual"))
        return TipoDeDemanda::manual;
    return temPai ? TipoDeDemanda::retrabalho : TipoDeDemanda::pedido;
}

QString rotulo(TipoDeDemanda tipo)
{
    switch (tipo) {
    case TipoDeDemanda::pedido:
        return tr(QStringLiteral("pedido"));
    case TipoDeDemanda::retrabalho:
        return tr(QStringLiteral("retrabalho"));
    case TipoDeDemanda::adendo:
        return tr(QStringLiteral("adendo"));
    case TipoDeDemanda::reenvio:
        return tr(QStringLiteral("reenvio"));
    case TipoDeDemanda::manual:
        return tr(QStringLiteral("registro"));
    }
    return {};
}

QString rotulo(EstadoDemanda estado)
{
    switch (estado) {
    case EstadoDemanda::aguardando:
        return tr(QStringLiteral("em execução"));
    case EstadoDemanda::emRevisao:
        return tr(QStringLiteral("aguardando você"));
    case EstadoDemanda::aprovado:
        return tr(QStringLiteral("concluída"));
    case EstadoDemanda::reprovado:
        return tr(QStringLiteral("retrabalho enviado"));
    case EstadoDemanda::naoEntregue:
        return tr(QStringLiteral("não entregue"));
    }
    return {};
}

QList<OrdemDaThread> todasAsOrdens()
{
    return {OrdemDaThread::data, OrdemDaThread::dataDecrescente, OrdemDaThread::manual};
}

QString nome(OrdemDaThread ordem)
{
    switch (ordem) {
    case OrdemDaThread::data:
        return tr(QStringLiteral("Por data — antigo em cima"));
    case OrdemDaThread::dataDecrescente:
        return tr(QStringLiteral("Por data — novo em cima"));
    case OrdemDaThread::manual:
        return tr(QStringLiteral("Manual (arrastar · J/K)"));
    }
    return {};
}

QString rotulo(OrdemDaThread ordem)
{
    switch (ordem) {
    case OrdemDaThread::data:
        return tr(QStringLiteral("Data ↑"));
    case OrdemDaThread::dataDecrescente:
        return tr(QStringLiteral("Data ↓"));
    case OrdemDaThread::manual:
        return tr(QStringLiteral("Manual"));
    }
    return {};
}

QString simbolo(OrdemDaThread ordem)
{
    switch (ordem) {
    case OrdemDaThread::data:
        return QStringLiteral("arrow.up");
    case OrdemDaThread::dataDecrescente:
        return QStringLiteral("arrow.down");
    case OrdemDaThread::manual:
        return QStringLiteral("hand.draw");
    }
    return {};
}

} // namespace Tipos

QString Demanda::rotuloNaTela() const
{
    if (vista && estado == EstadoDemanda::emRevisao)
        return tr(QStringLiteral("relatada"));
    return Tipos::rotulo(estado);
}

QList<Demanda> Demanda::comDescendentes() const
{
    QList<Demanda> out{*this};
    for (const Demanda &filho : filhos)
        out += filho.comDescendentes();
    return out;
}

QList<Demanda::NoNivel> Demanda::emOrdem(int nivel) const
{
    QList<NoNivel> out{NoNivel{*this, nivel}};
    for (const Demanda &filho : filhos)
        out += filho.emOrdem(nivel + 1);
    return out;
}

QList<Demanda> ThreadDeDemandas::todas() const
{
    QList<Demanda> out;
    for (const Demanda &d : demandas)
        out += d.comDescendentes();
    return out;
}

QList<Demanda> ThreadDeDemandas::ativas() const
{
    QList<Demanda> out;
    for (const Demanda &d : todas()) {
        if (!d.arquivada)
            out.append(d);
    }
    return out;
}

QList<Demanda::NoNivel> ThreadDeDemandas::emOrdem() const
{
    QList<Demanda::NoNivel> out;
    for (const Demanda &d : demandas)
        out += d.emOrdem(0);
    return out;
}

std::optional<Demanda> ThreadDeDemandas::ultima() const
{
    QList<Demanda> lista = ativas();
    if (lista.isEmpty())
        lista = todas();
    if (lista.isEmpty())
        return std::nullopt;
    const Demanda *pick = &lista.first();
    for (const Demanda &d : std::as_const(lista)) {
        if (d.em > pick->em)
            pick = &d;
    }
    return *pick;
}

int ThreadDeDemandas::aguardandoVoce() const
{
    int n = 0;
    for (const Demanda &d : ativas()) {
        if (d.estado == EstadoDemanda::emRevisao && !d.vista)
            ++n;
    }
    return n;
}

int ThreadDeDemandas::emExecucao() const
{
    int n = 0;
    for (const Demanda &d : ativas()) {
        if (d.estado == EstadoDemanda::aguardando)
            ++n;
    }
    return n;
}

EstadoDemanda ThreadDeDemandas::situacao() const
{
    for (const Demanda &d : ativas()) {
        if (d.estado == EstadoDemanda::naoEntregue)
            return EstadoDemanda::naoEntregue;
    }
    if (aguardandoVoce() > 0)
        return EstadoDemanda::emRevisao;
    if (emExecucao() > 0)
        return EstadoDemanda::aguardando;
    return EstadoDemanda::aprovado;
}

QString ThreadDeDemandas::resumo() const
{
    const qsizetype ativasCount = ativas().size();
    const qsizetype count = ativasCount > 0 ? ativasCount : todas().size();
    QStringList parts{trPlural(int(count),
                               QStringLiteral("%@ demanda"),
                               QStringLiteral("%@ demandas"),
                               QString::number(count))};
    if (const int n = aguardandoVoce(); n > 0)
        parts.append(tr(QStringLiteral("%@ aguardando você"), QString::number(n)));
    if (const int n = emExecucao(); n > 0)
        parts.append(tr(QStringLiteral("%@ em execução"), QString::number(n)));
    return parts.join(QStringLiteral(" · "));
}

OrdemDaThread ThreadDeDemandas::ordem() const
{
    if (ordemManual)
        return OrdemDaThread::manual;
    return ordemDecrescente ? OrdemDaThread::dataDecrescente : OrdemDaThread::data;
}
