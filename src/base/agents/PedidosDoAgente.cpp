#include "base/agents/PedidosDoAgente.h"

#include <cmath>

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtConcurrent>

#include "base/agents/Sessoes.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/projects/ListaDeProjetos.h"

namespace LogDePedidos {

QString caminho()
{
    return Config::directory() + QStringLiteral("/pedidos-do-agente.jsonl");
}

void registrar(const QString &projeto,
               const PedidoDoAgente &pedido,
               const QString &evento,
               const std::optional<QString> &resposta,
               const std::optional<double> &segundos,
               const QDateTime &em)
{
    QJsonArray opcoes;
    for (const PedidoDoAgente::Opcao &o : pedido.opcoes)
        opcoes.append(o.rotulo);
    QJsonObject linha{
        {QStringLiteral("em"), em.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("evento"), evento},
        {QStringLiteral("projeto"), projeto},
        {QStringLiteral("tipo"),
         pedido.tipo == PedidoDoAgente::Tipo::permissao ? QStringLiteral("permissao")
                                                        : QStringLiteral("pergunta")},
        {QStringLiteral("assunto"), pedido.assunto},
        {QStringLiteral("pergunta"), pedido.pergunta},
        {QStringLiteral("detalhe"), QJsonArray::fromStringList(pedido.detalhe)},
        {QStringLiteral("opcoes"), opcoes},
    };
    if (resposta)
        linha.insert(QStringLiteral("resposta"), *resposta);
    if (segundos)
        linha.insert(QStringLiteral("segundos"), qint64(std::llround(*segundos)));
    Config::ensureDirectory();
    // Created for its owner alone: the detail lines can hold the commands the agent runs.
    (void)Utils::IO::appendToFile(caminho(),
                                  QJsonDocument(linha).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace LogDePedidos

namespace {

QString alvo(const QString &pasta)
{
    return QLatin1Char('=') + Sessoes::nome(pasta) + QLatin1Char(':');
}

std::optional<PedidoDoAgente> capturar(const QString &alvoDaTela)
{
    const Sessoes::Saida tela = Sessoes::rodar({QStringLiteral("capture-pane"),
                                                QStringLiteral("-p"),
                                                QStringLiteral("-J"),
                                                QStringLiteral("-t"),
                                                alvoDaTela});
    if (tela.saiu != 0)
        return std::nullopt;
    return PedidoDoAgente::ler(tela.saida);
}

} // namespace

PedidosDoAgente::PedidosDoAgente(Relogio relogio, QObject *parent)
    : QObject(parent)
    , m_relogio(std::move(relogio))
{}

PedidosDoAgente::~PedidosDoAgente() = default;

PedidosDoAgente &PedidosDoAgente::shared()
{
    // Never destroyed: it lives as long as the process.
    static PedidosDoAgente *const instancia = new PedidosDoAgente();
    return *instancia;
}

QDateTime PedidosDoAgente::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc();
}

std::optional<PedidoDoAgente> PedidosDoAgente::pedido(const QString &projeto) const
{
    const auto it = m_pedidos.constFind(projeto);
    if (it == m_pedidos.constEnd())
        return std::nullopt;
    return it.value();
}

void PedidosDoAgente::setProjetosEmExecucao(const QSet<QString> &projetos)
{
    m_projetosEmExecucao = projetos;
}

void PedidosDoAgente::vigiar()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(kIntervaloMs);
    connect(m_timer, &QTimer::timeout, this, &PedidosDoAgente::conferir);
    m_timer->start();
}

std::optional<PedidoDoAgente> PedidosDoAgente::lerTela(const QString &projeto)
{
    const auto registro = ListaDeProjetos::registro(projeto);
    if (!registro)
        return std::nullopt;
    return capturar(alvo(registro->pasta));
}

void PedidosDoAgente::conferir()
{
    if (m_lendo)
        return;
    if (m_projetosEmExecucao.isEmpty()) {
        publicar({});
        m_vistos.clear();
        fecharLog({}, agora());
        emit conferiu();
        return;
    }
    m_lendo = true;
    const QSet<QString> projetos = m_projetosEmExecucao;
    auto *vigia = new QFutureWatcher<QMap<QString, PedidoDoAgente>>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
        m_lendo = false;
        atualizar(vigia->result());
        vigia->deleteLater();
        emit conferiu();
    });
    vigia->setFuture(QtConcurrent::run([projetos] {
        QMap<QString, PedidoDoAgente> naTela;
        for (const QString &projeto : projetos) {
            if (auto pedido = lerTela(projeto))
                naTela.insert(projeto, *pedido);
        }
        return naTela;
    }));
}

void PedidosDoAgente::atualizar(const QMap<QString, PedidoDoAgente> &naTela)
{
    const QDateTime agora = this->agora();
    fecharLog(naTela, agora);
    QMap<QString, PedidoDoAgente> mostrar;
    for (auto it = naTela.constBegin(); it != naTela.constEnd(); ++it) {
        const QString &projeto = it.key();
        const PedidoDoAgente &pedido = it.value();
        const QString id = pedido.id();
        if (!m_abertos.contains(projeto)) {
            m_abertos.insert(projeto, LogDePedidos::Aberto{pedido, agora, std::nullopt});
            LogDePedidos::registrar(
                projeto, pedido, QStringLiteral("apareceu"), std::nullopt, std::nullopt, agora);
        }
        auto visto = m_vistos.find(projeto);
        if (visto == m_vistos.end() || visto->id != id)
            visto = m_vistos.insert(projeto, Visto{id, agora, false});
        const qint64 esperou = visto->desde.msecsTo(agora);
        if (esperou < kParaMostrarMs)
            continue;
        const auto mostrado = m_pedidos.constFind(projeto);
        if (mostrado == m_pedidos.constEnd() || mostrado->id() != id) {
            Log::write(QStringLiteral("pedido do agente de ") + projeto + QStringLiteral(": ")
                       + pedido.assunto + QStringLiteral(" \u2014 ") + pedido.pergunta);
        }
        mostrar.insert(projeto, pedido);
        if (!visto->avisou && esperou >= kParaAvisarMs) {
            visto->avisou = true;
            Notifier::post(
                projeto,
                pedido.tipo == PedidoDoAgente::Tipo::permissao
                    ? traduzido(QStringLiteral("O agente parou pedindo permissão."))
                    : traduzido(QStringLiteral("O agente parou esperando sua resposta.")),
                true);
        }
    }
    for (auto it = m_vistos.begin(); it != m_vistos.end();) {
        if (naTela.contains(it.key()))
            ++it;
        else
            it = m_vistos.erase(it);
    }
    publicar(mostrar);
}

void PedidosDoAgente::publicar(const QMap<QString, PedidoDoAgente> &pedidos)
{
    if (pedidos == m_pedidos)
        return;
    m_pedidos = pedidos;
    emit pedidosMudaram();
}

void PedidosDoAgente::fecharLog(const QMap<QString, PedidoDoAgente> &deFora, const QDateTime &agora)
{
    for (auto it = m_abertos.begin(); it != m_abertos.end();) {
        const auto naTela = deFora.constFind(it.key());
        if (naTela != deFora.constEnd() && naTela->id() == it->pedido.id()) {
            ++it;
            continue;
        }
        LogDePedidos::registrar(it.key(),
                                it->pedido,
                                QStringLiteral("saiu da tela"),
                                it->resposta,
                                it->desde.msecsTo(agora) / 1000.0,
                                agora);
        it = m_abertos.erase(it);
    }
}

void PedidosDoAgente::responder(const PedidoDoAgente &pedido,
                                const PedidoDoAgente::Opcao &opcao,
                                const QString &projeto)
{
    QMap<QString, PedidoDoAgente> restantes = m_pedidos;
    restantes.remove(projeto);
    publicar(restantes);
    m_vistos.remove(projeto);
    if (const auto aberto = m_abertos.find(projeto); aberto != m_abertos.end())
        aberto->resposta = opcao.rotulo;

    const QString id = pedido.id();
    (void)QtConcurrent::run([projeto, id, opcao] {
        const auto registro = ListaDeProjetos::registro(projeto);
        if (!registro)
            return;
        const QString alvoDaTela = alvo(registro->pasta);
        const auto naTela = capturar(alvoDaTela);
        if (!naTela || naTela->id() != id) {
            Log::write(QStringLiteral("pedido do agente de ") + projeto
                       + QStringLiteral(": a tela mudou, nada foi apertado"));
            return;
        }
        const Sessoes::Saida enviado = Sessoes::rodar(
            {QStringLiteral("send-keys"), QStringLiteral("-t"), alvoDaTela, opcao.tecla});
        Log::write(QStringLiteral("pedido do agente de ") + projeto
                   + QStringLiteral(": respondido com ") + opcao.tecla + QStringLiteral(" (")
                   + opcao.rotulo + QStringLiteral("), saiu ") + QString::number(enviado.saiu));
    });
}
