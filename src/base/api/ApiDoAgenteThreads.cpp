// The agent API's thread routes: they read and change threads only through the main
// window's model, the history store and the API's hooks.

#include <algorithm>

#include <QFile>
#include <QJsonArray>

#include "base/api/ApiDoAgente.h"
#include "base/api/ModeloDaApi.h"
#include "base/api/RespostasDaApi.h"
#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/tasks/Tarefa.h"

using namespace RespostasDaApi;

namespace {

QString situacao(EstadoDemanda estado)
{
    switch (estado) {
    case EstadoDemanda::aguardando:
        return QStringLiteral("em execução");
    case EstadoDemanda::emRevisao:
        return QStringLiteral("aguardando o usuário");
    case EstadoDemanda::aprovado:
        return QStringLiteral("concluída");
    case EstadoDemanda::reprovado:
        return QStringLiteral("retrabalho");
    case EstadoDemanda::naoEntregue:
        return QStringLiteral("não entregue");
    }
    return {};
}

QString iso(const QDateTime &data)
{
    return DatasDasTarefas::texto(data);
}

QJsonObject cabecaDaThread(const ThreadDeDemandas &t)
{
    return QJsonObject{{QStringLiteral("chave"), t.chave},
                       {QStringLiteral("titulo"), t.titulo},
                       {QStringLiteral("projeto"), t.projeto},
                       {QStringLiteral("arquivada"), t.estado == EstadoDaThread::encerrada},
                       {QStringLiteral("manual"), t.manual()},
                       {QStringLiteral("link"), ApiDoAgente::linkDaThread(t.chave)}};
}

QJsonObject resumo(const ThreadDeDemandas &t)
{
    QJsonObject o = cabecaDaThread(t);
    o.insert(QStringLiteral("situacao"), situacao(t.situacao()));
    o.insert(QStringLiteral("demandas"), int(t.ativas().size()));
    o.insert(QStringLiteral("ultimaEm"), iso(t.ultimaEm));
    return o;
}

QJsonObject no(const Demanda::NoNivel &n)
{
    const Demanda &d = n.demanda;
    const bool relatada = d.estado == EstadoDemanda::emRevisao && d.vista;
    QJsonObject o{
        {QStringLiteral("referencia"), d.referencia},
        {QStringLiteral("nivel"), n.nivel},
        {QStringLiteral("em"), iso(d.em)},
        {QStringLiteral("texto"), d.texto.toString()},
        {QStringLiteral("situacao"), relatada ? QStringLiteral("relatada") : situacao(d.estado)}};
    if (d.relato)
        o.insert(QStringLiteral("relato"), d.relato->toString());
    if (d.arquivada)
        o.insert(QStringLiteral("arquivada"), true);
    return o;
}

std::optional<ThreadDeDemandas> achar(const ModeloDaApi &modelo, const QString &chave)
{
    for (const ThreadDeDemandas &t : modelo.threads()) {
        if (t.chave == chave)
            return t;
    }
    return std::nullopt;
}

std::optional<QString> textoAparadoDoCorpo(const QJsonObject &corpo, const QString &chave)
{
    const QJsonValue v = corpo.value(chave);
    if (!v.isString())
        return std::nullopt;
    const QString texto = v.toString().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    return texto;
}

// A history or review file that is there and does not read: the threads the window holds
// would answer without it (every archived thread open again), so the answer names the file.
std::optional<ApiDoAgente::Resposta> arquivoDasThreadsIlegivel()
{
    QFile historico(History::caminho());
    if (!historico.open(QIODevice::ReadOnly) && historico.exists())
        return erro(indisponivel,
                    QStringLiteral("histórico ilegível (%1: %2)")
                        .arg(History::caminho(), historico.errorString()));
    const ArquivoIlegivel::Leitura reviews
        = ArquivoIlegivel::ler(DemandsStore::caminhoDasReviews(), [](const QByteArray &bytes) {
              return DemandsStore::decodificarReviews(bytes).has_value();
          });
    if (!reviews.ilegivel())
        return std::nullopt;
    ArquivoIlegivel::recusar(QStringLiteral("threads"), *reviews.falha);
    return erro(indisponivel,
                QStringLiteral("arquivo ilegível (%1: %2)")
                    .arg(reviews.falha->arquivo, reviews.falha->motivo));
}

// Why the threads cannot be told now (no window, the history not read yet, a file there that
// does not read), or nothing when they can.
std::optional<ApiDoAgente::Resposta> threadsIndisponiveis(const ModeloDaApi *m)
{
    if (!m)
        return semJanela();
    if (!m->historicoLido())
        return historicoAindaNaoLido();
    return arquivoDasThreadsIlegivel();
}

} // namespace

ApiDoAgente::Resposta ApiDoAgente::threads(const QMap<QString, QString> &consulta)
{
    const ModeloDaApi *m = modelo();
    if (auto recusa = threadsIndisponiveis(m))
        return *recusa;
    const QString chave = QStringLiteral("projeto");
    Opcional nome;
    if (consulta.contains(chave)) {
        nome = projeto(QJsonValue(consulta.value(chave)));
        if (!nome)
            return ApiDoAgente::semProjeto(
                QStringLiteral("projeto %1 não encontrado").arg(consulta.value(chave)));
    }
    const bool arquivadas = sim(consulta, QStringLiteral("arquivadas"));
    QList<ThreadDeDemandas> lista;
    for (const ThreadDeDemandas &t : m->threads()) {
        if (nome && t.projeto != *nome)
            continue;
        if (!arquivadas && t.estado == EstadoDaThread::encerrada)
            continue;
        lista.append(t);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
        return a.ultimaEm > b.ultimaEm;
    });
    const qsizetype limite = nome ? 500 : 60;
    QJsonArray saida;
    for (qsizetype i = 0; i < std::min(limite, lista.size()); ++i)
        saida.append(resumo(lista.at(i)));
    return sucesso(QJsonObject{{chave, nome ? QJsonValue(*nome) : QJsonValue(QJsonValue::Null)},
                               {QStringLiteral("threads"), saida}});
}

ApiDoAgente::Resposta ApiDoAgente::thread(const Opcional &chave)
{
    const ModeloDaApi *m = modelo();
    if (auto recusa = threadsIndisponiveis(m))
        return *recusa;
    if (!chave)
        return erro(naoAchado, QStringLiteral("thread (sem chave) não encontrada"));
    const auto t = achar(*m, *chave);
    if (!t)
        return erro(naoAchado, QStringLiteral("thread %1 não encontrada").arg(*chave));
    QJsonObject corpo = cabecaDaThread(*t);
    QJsonArray nos;
    for (const Demanda::NoNivel &n : t->emOrdem())
        nos.append(no(n));
    corpo.insert(QStringLiteral("nos"), nos);
    return sucesso(corpo);
}

ApiDoAgente::Resposta ApiDoAgente::mexerNaThread(const QJsonObject &corpo)
{
    ModeloDaApi *m = modelo();
    if (!m)
        return semJanela();
    if (!m->historicoLido())
        return historicoAindaNaoLido();
    const QJsonValue valorDaAcao = corpo.value(QStringLiteral("acao"));
    const QString acao = valorDaAcao.isString() ? valorDaAcao.toString() : QString();
    const Opcional titulo = textoAparadoDoCorpo(corpo, QStringLiteral("titulo"));
    const Opcional texto = textoAparadoDoCorpo(corpo, QStringLiteral("texto"));
    const QJsonValue valorDoProjeto = corpo.value(QStringLiteral("projeto"));
    const QJsonValue valorDaChave = corpo.value(QStringLiteral("chave"));

    if (acao == u"registrar") {
        if (!valorDoProjeto.isString())
            return erro(pedidoRuim, QStringLiteral("registrar pede projeto"));
        if (!texto)
            return erro(pedidoRuim, QStringLiteral("registrar pede texto"));
        if (!registrar)
            return erro(indisponivel, QStringLiteral("registro indisponível"));
        const Opcional chave = valorDaChave.isString() && !valorDaChave.toString().isEmpty()
                                   ? Opcional(valorDaChave.toString())
                                   : std::nullopt;
        return registrar(valorDoProjeto.toString(), *texto, chave, titulo);
    }

    if (acao == u"arquivarNo") {
        const QJsonValue valor = corpo.value(QStringLiteral("referencia"));
        if (!valor.isString() || valor.toString().isEmpty())
            return erro(pedidoRuim, QStringLiteral("arquivarNo pede referencia (ex.: th-1a2b.3)"));
        const QString referencia = valor.toString();
        const Result<bool> arquivado = m->arquivarNoDeFora(referencia);
        if (!arquivado)
            return erro(arquivado.code() == DemandsStore::kReviewsIlegiveis ? indisponivel
                                                                            : falhaInterna,
                        arquivado.message());
        if (!*arquivado)
            return erro(naoAchado, QStringLiteral("nó %1 não encontrado").arg(referencia));
        Log::write(QStringLiteral("api do agente: nó %1 arquivado").arg(referencia));
        return sucesso(
            QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("referencia"), referencia}});
    }

    if (acao == u"pedir") {
        const Opcional nome = projeto(valorDoProjeto);
        if (!nome || *nome == u"Sem projeto")
            return ApiDoAgente::semProjeto(
                QStringLiteral("projeto %1 não encontrado").arg(comoEnviado(valorDoProjeto)));
        if (!texto)
            return erro(pedidoRuim, QStringLiteral("pedir pede texto"));
        if (!pedir)
            return erro(indisponivel, QStringLiteral("despacho indisponível"));
        const QString chave = DemandsStore::novaThread(*nome);
        const Result<void> tituloGravado
            = titulo ? DemandsStore::gravarTituloDoAgente(*titulo, chave) : Result<void>();
        pedir(*texto, *nome, chave);
        Log::write(QStringLiteral("api do agente: pedido a %1 na thread %2").arg(*nome, chave));
        QJsonObject resposta{{QStringLiteral("ok"), true},
                             {QStringLiteral("projeto"), *nome},
                             {QStringLiteral("thread"), chave},
                             {QStringLiteral("link"), linkDaThread(chave)}};
        // The request went; the title that did not stay is told beside it.
        if (!tituloGravado)
            resposta.insert(QStringLiteral("erroDoTitulo"), tituloGravado.message());
        return sucesso(resposta);
    }

    const std::optional<ThreadDeDemandas> achada
        = valorDaChave.isString() ? achar(*m, valorDaChave.toString()) : std::nullopt;
    if (!achada)
        return erro(naoAchado,
                    QStringLiteral("thread %1 não encontrada")
                        .arg(valorDaChave.isString() ? valorDaChave.toString()
                                                     : QStringLiteral("(sem chave)")));
    const QString chave = achada->chave;

    // A change that did not reach reviews.json is never answered as made.
    const auto naoGravou = [](const Result<void> &r) {
        return erro(r.code() == DemandsStore::kReviewsIlegiveis ? indisponivel : falhaInterna,
                    r.message());
    };
    if (acao == u"renomear") {
        if (!titulo)
            return erro(pedidoRuim, QStringLiteral("renomear pede titulo"));
        if (const Result<void> r = m->gravarTitulo(chave, *titulo); !r)
            return naoGravou(r);
    } else if (acao == u"arquivar" || acao == u"reabrir") {
        const bool encerrar = acao == u"arquivar";
        if ((achada->estado == EstadoDaThread::encerrada) != encerrar) {
            if (const Result<void> r = m->definirEncerramento(chave, encerrar); !r)
                return naoGravou(r);
        }
    } else if (acao == u"paraIA") {
        if (!achada->manual())
            return erro(conflito, QStringLiteral("a thread %1 não é manual").arg(chave));
        if (const Result<void> r = m->converterParaIA(chave); !r)
            return naoGravou(r);
        const auto depois = achar(*m, chave);
        if (!depois || !depois->convertida()) {
            const QString aviso = m->aviso().value_or(QString());
            return erro(conflito, aviso.isEmpty() ? QStringLiteral("não converti") : aviso);
        }
    } else {
        return erro(pedidoRuim,
                    QStringLiteral("acao deve ser registrar, pedir, renomear, arquivar, reabrir, "
                                   "paraIA ou arquivarNo"));
    }
    Log::write(QStringLiteral("api do agente: thread %1 — %2").arg(chave, acao));
    return sucesso(QJsonObject{{QStringLiteral("ok"), true},
                               {QStringLiteral("chave"), chave},
                               {QStringLiteral("projeto"), achada->projeto},
                               {QStringLiteral("link"), linkDaThread(chave)}});
}
