#include "base/intake/DespachoNativo.h"

#include <algorithm>
#include <memory>

#include <QElapsedTimer>
#include <QFileInfo>

#include "base/agents/AgenteNativo.h"
#include "base/agents/RelvoProject.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/history/PreviousDictation.h"
#include "base/history/Texto.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

const QString kSeta = QStringLiteral("→");

bool executavelDoDespacho(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

QString milissegundos(const QElapsedTimer &relogio)
{
    return QString::number(relogio.elapsed()) + QStringLiteral(" ms");
}

// The last non-empty line of what the choice run printed, without a leading "INICIAR ".
QString respostaDaEscolha(const QString &saida)
{
    QString resposta;
    for (const QString &peca : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString limpa = peca.trimmed();
        if (!limpa.isEmpty())
            resposta = limpa;
    }
    if (resposta.toUpper().startsWith(QLatin1String("INICIAR ")))
        resposta.remove(0, 8);
    return resposta;
}

} // namespace

namespace {

class ServicosDoDespachoNoSistema final : public DespachoNativo::Servicos
{
public:
    QList<RelvoProject> projetos() override { return RelvoProject::all(); }
    QString flags(const QString &pasta) override { return Projetos::flagsDoProjeto(pasta); }
    void entregar(const AgenteNativo::Pedido &pedido) override { AgenteNativo::entregar(pedido); }
    void escolher(const Config &config,
                  const Runner::Pedido &escolha,
                  Runner::Completion completion) override
    {
        Runner::run(config, escolha, std::move(completion));
    }
};

} // namespace

std::shared_ptr<DespachoNativo::Servicos> DespachoNativo::Servicos::doSistema()
{
    return std::make_shared<ServicosDoDespachoNoSistema>();
}

DespachoNativo::DespachoNativo(std::function<Config()> config, std::shared_ptr<Servicos> servicos)
    : m_config(std::move(config))
    , m_servicos(servicos ? std::move(servicos) : Servicos::doSistema())
{}

void DespachoNativo::despacharNativo(const PedidoNativo &pedido,
                                     Runner::Completion aoTerminar) const
{
    const Config config = m_config();
    const std::shared_ptr<Servicos> servicos = m_servicos;

    const auto falhar = [aoTerminar](const QString &motivo, const QStringList &comando) {
        aoTerminar(Runner::Outcome{comando, 0, QStringLiteral("FALHOU ") + motivo, {}});
    };
    const auto despachar = [=](const QString &nome, const QStringList &comando) {
        const QList<RelvoProject> projetos = servicos->projetos();
        const auto projeto = std::find_if(projetos.cbegin(), projetos.cend(), [&](const auto &p) {
            return p.name.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (projeto == projetos.cend()) {
            falhar(tr(QStringLiteral("o projeto %@ não existe."), nome), comando);
            return;
        }
        const QString flags = servicos->flags(projeto->directory);
        servicos->entregar({pedido.entregue,
                            projeto->name,
                            projeto->directory,
                            flags,
                            config,
                            pedido.demanda,
                            pedido.thread});
        aoTerminar(Runner::Outcome{
            comando + QStringList{kSeta, QStringLiteral("agente nativo"), projeto->directory},
            0,
            QStringLiteral("OK ") + projeto->name,
            {}});
    };

    if (pedido.forcedSession) {
        despachar(*pedido.forcedSession, {});
        return;
    }
    if (pedido.destinations.size() == 1) {
        despachar(pedido.destinations.first().session, {});
        return;
    }
    if (pedido.destinations.isEmpty()) {
        falhar(tr(QStringLiteral("ainda não há projeto. Crie um e mande o pedido para ele.")), {});
        return;
    }

    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    const QString naoEscolheu
        = tr(QStringLiteral("não consegui escolher o projeto. Escolha na thread e reenvie."));
    if (!executavelDoDespacho(config.claudePath)) {
        Log::write(QStringLiteral("roteamento nativo: a escolha falhou em ")
                   + milissegundos(*relogio));
        falhar(naoEscolheu, {});
        return;
    }
    const Runner::Pedido escolha{.transcript = pedido.transcript,
                                 .destinations = pedido.destinations,
                                 .previous = pedido.previous,
                                 .soEscolher = true};
    const QStringList comando = QStringList{config.claudePath} + Runner::arguments(config, escolha);

    const auto tratar = [=](const Result<Runner::Outcome> &resultado) {
        if (!resultado || resultado->exitCode != 0) {
            Log::write(QStringLiteral("roteamento nativo: a escolha falhou em ")
                       + milissegundos(*relogio));
            falhar(naoEscolheu, {});
            return;
        }
        const QString resposta = respostaDaEscolha(resultado->stdoutText);
        for (const Destination &d : pedido.destinations) {
            if (d.session.compare(resposta, Qt::CaseInsensitive) == 0) {
                Log::write(QStringLiteral("roteamento nativo: escolheu ") + d.session
                           + QStringLiteral(" em ") + milissegundos(*relogio));
                despachar(d.session, comando);
                return;
            }
        }
        Log::write(QStringLiteral("roteamento nativo: sem projeto para o pedido (")
                   + Texto::primeiros(resposta, 60) + QStringLiteral(") em ")
                   + milissegundos(*relogio));
        falhar(tr(QStringLiteral(
                   "não sei para qual projeto vai. Escolha o projeto na thread e reenvie.")),
               comando);
    };

    if (config.dryRun) {
        tratar(Runner::Outcome{comando, 0, QStringLiteral("[dry run] comando não executado"), {}});
        return;
    }
    servicos->escolher(config, escolha, tratar);
}
