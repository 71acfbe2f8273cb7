#include "base/intake/Pipeline.h"

#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "base/api/GanchosDoPipeline.h"
#include "base/api/GanchosDoServidor.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/intake/DespachoNativo.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/journal/Diario.h"
#include "fakes/FakeClock.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

// A typed request with the thread it goes to, as a direct delivery takes it.
PedidoDeEntrega digitado(const QString &texto, const std::optional<QString> &thread = {})
{
    PedidoDeEntrega pedido;
    pedido.transcript = texto;
    pedido.source = QStringLiteral("texto");
    pedido.thread = thread;
    return pedido;
}

// A typed request sent again to a project, and the session it was recorded in.
PedidoDeEntrega reenvio(const QString &texto,
                        const QString &projeto,
                        const std::optional<QString> &sessaoGravada = {})
{
    PedidoDeEntrega pedido = digitado(texto);
    pedido.projeto = projeto;
    pedido.sessaoGravada = sessaoGravada;
    return pedido;
}

class FakeModelo final : public ModeloDoPipeline
{
public:
    QList<ThreadDeDemandas> threads() const override { return lista; }
    void recarregar() override { ++recargas; }
    void recarregarAoFundo() override { ++recargasAoFundo; }
    void recarregarHistoricoAoFundo() override { ++recargasAoFundo; }
    void selecionar(const std::optional<QString> &chave, const QString &motivo) override
    {
        selecionada = chave.value_or(QString()) + QStringLiteral(" | ") + motivo;
    }
    std::optional<QString> filtroProjeto() const override { return filtro; }
    void definirAviso(const QString &texto) override { aviso = texto; }
    QJsonObject retratoDaLista() const override { return {}; }
    QList<EntradaDeTriagem> triagem() const override { return entradas; }
    void definirTriagem(const QList<EntradaDeTriagem> &t) override { entradas = t; }
    void limparTriagemVelha() override { ++limpezas; }
    void fecharTriagem(const QString &chave) override { fechadas << chave; }
    std::optional<QDate> diaDaThread() const override { return dia; }
    std::optional<Agenda> diaPendente() const override { return pendente; }
    void limparDiaPendente() override { pendente.reset(); }
    void marcarRegistroNovoNoDia() override { registroNovoNoDia = true; }
    Result<void> apagarRegistro(const QString &) override
    {
        return Error{404, QStringLiteral("não")};
    }

    QList<ThreadDeDemandas> lista;
    std::optional<QString> filtro;
    QString aviso;
    QString selecionada;
    QList<EntradaDeTriagem> entradas;
    QStringList fechadas;
    std::optional<QDate> dia;
    std::optional<Agenda> pendente;
    bool registroNovoNoDia = false;
    int recargas = 0;
    int recargasAoFundo = 0;
    int limpezas = 0;
};

// The machine behind a pipeline under test: each service runs what the test put under its name
// in `ganchos`, and with nothing there the application's own.
class ServicosDeTeste final : public ServicosPadraoDoPipeline
{
public:
    struct Ganchos
    {
        std::function<Config()> carregarConfig;
        std::function<QDateTime()> agora;
        std::function<QList<Destination>(const QList<Destination> &)> destinos;
        std::function<QStringList()> iniciaveis;
        std::function<QList<LiveSession>()> sessoesVivas;
        std::function<QList<History::Entry>(int)> recentes;
        std::function<std::optional<ListaDeProjetos::Resumo>(const QString &)> registroDoProjeto;
        std::function<QList<QJsonObject>()> registroBruto;
        std::function<std::optional<MarcaDoProjeto>(const QString &)> marcaDoProjeto;
        std::function<std::optional<RelvoProject>(const QString &)> projetoDoRelvo;
        std::function<std::optional<Destinations::Pick>(const QString &)> destinoDoReenvio;
        std::function<QString(const QString &)> linkDaThread;
        std::function<quint16()> portaDaApi;
        std::function<QList<Canal::Anuncio>()> anuncios;
        std::function<std::optional<QString>(qint32)> socketDoCanal;
        std::function<Canal::Entrega(
            const QString &, const QString &, const QString &, const QString &)>
            entregarNoCanal;
        std::function<void(const QString &, double)> esperarCanal;
        std::function<QStringList()> argumentosDoCanal;
        std::function<std::optional<QString>()> tmux;
        std::function<std::optional<QString>(const QString &, const QString &)> abrirSessao;
        std::function<bool()> relvoAtivo;
        std::function<bool(const QString &)> trocarProjeto;
        std::function<std::optional<LiveSession>(const QString &, double, double)> esperarSessao;
        std::function<void(const Config &, const Runner::Pedido &, Runner::Completion)> rodarClaude;
        std::function<void(const PedidoNativo &, Runner::Completion)> despacharNativo;
        std::function<void(const QString &,
                           const QString &,
                           const Config &,
                           std::function<void(const Opcional &)>)>
            sugestaoDeProjeto;
        std::function<void(const QString &, const QString &, bool)> notificar;
        std::function<void(const QString &)> showFailure;
        std::function<void(const QString &)> reportFailure;
        std::function<void(const QString &, const QString &, std::function<void(const Opcional &)>)>
            perguntarThread;
    } ganchos;

    explicit ServicosDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    Config carregarConfig() override
    {
        return ganchos.carregarConfig ? ganchos.carregarConfig()
                                      : ServicosPadraoDoPipeline::carregarConfig();
    }

    QDateTime agora() override
    {
        return ganchos.agora ? ganchos.agora() : ServicosPadraoDoPipeline::agora();
    }

    QList<Destination> destinos(const QList<Destination> &overrides) override
    {
        return ganchos.destinos ? ganchos.destinos(overrides)
                                : ServicosPadraoDoPipeline::destinos(overrides);
    }

    QStringList iniciaveis() override
    {
        return ganchos.iniciaveis ? ganchos.iniciaveis() : ServicosPadraoDoPipeline::iniciaveis();
    }

    QList<LiveSession> sessoesVivas() override
    {
        return ganchos.sessoesVivas ? ganchos.sessoesVivas()
                                    : ServicosPadraoDoPipeline::sessoesVivas();
    }

    QList<History::Entry> recentes(int limit) override
    {
        return ganchos.recentes ? ganchos.recentes(limit)
                                : ServicosPadraoDoPipeline::recentes(limit);
    }

    std::optional<ListaDeProjetos::Resumo> registroDoProjeto(const QString &nome) override
    {
        return ganchos.registroDoProjeto ? ganchos.registroDoProjeto(nome)
                                         : ServicosPadraoDoPipeline::registroDoProjeto(nome);
    }

    QList<QJsonObject> registroBruto() override
    {
        return ganchos.registroBruto ? ganchos.registroBruto()
                                     : ServicosPadraoDoPipeline::registroBruto();
    }

    std::optional<MarcaDoProjeto> marcaDoProjeto(const QString &pasta) override
    {
        return ganchos.marcaDoProjeto ? ganchos.marcaDoProjeto(pasta)
                                      : ServicosPadraoDoPipeline::marcaDoProjeto(pasta);
    }

    std::optional<RelvoProject> projetoDoRelvo(const QString &nome) override
    {
        return ganchos.projetoDoRelvo ? ganchos.projetoDoRelvo(nome)
                                      : ServicosPadraoDoPipeline::projetoDoRelvo(nome);
    }

    std::optional<Destinations::Pick> destinoDoReenvio(const QString &project) override
    {
        return ganchos.destinoDoReenvio ? ganchos.destinoDoReenvio(project)
                                        : ServicosPadraoDoPipeline::destinoDoReenvio(project);
    }

    QString linkDaThread(const QString &thread) override
    {
        return ganchos.linkDaThread ? ganchos.linkDaThread(thread)
                                    : ServicosPadraoDoPipeline::linkDaThread(thread);
    }

    quint16 portaDaApi() override
    {
        return ganchos.portaDaApi ? ganchos.portaDaApi() : ServicosPadraoDoPipeline::portaDaApi();
    }

    QList<Canal::Anuncio> anuncios() override
    {
        return ganchos.anuncios ? ganchos.anuncios() : ServicosPadraoDoPipeline::anuncios();
    }

    std::optional<QString> socketDoCanal(qint32 pid) override
    {
        return ganchos.socketDoCanal ? ganchos.socketDoCanal(pid)
                                     : ServicosPadraoDoPipeline::socketDoCanal(pid);
    }

    Canal::Entrega entregarNoCanal(const QString &texto,
                                   const QString &demanda,
                                   const QString &thread,
                                   const QString &socket) override
    {
        return ganchos.entregarNoCanal
                   ? ganchos.entregarNoCanal(texto, demanda, thread, socket)
                   : ServicosPadraoDoPipeline::entregarNoCanal(texto, demanda, thread, socket);
    }

    void esperarCanal(const QString &sessao, double limite) override
    {
        if (ganchos.esperarCanal)
            ganchos.esperarCanal(sessao, limite);
        else
            ServicosPadraoDoPipeline::esperarCanal(sessao, limite);
    }

    QStringList argumentosDoCanal() override
    {
        return ganchos.argumentosDoCanal ? ganchos.argumentosDoCanal()
                                         : ServicosPadraoDoPipeline::argumentosDoCanal();
    }

    std::optional<QString> tmux() override
    {
        return ganchos.tmux ? ganchos.tmux() : ServicosPadraoDoPipeline::tmux();
    }

    std::optional<QString> abrirSessao(const QString &pasta, const QString &flags) override
    {
        return ganchos.abrirSessao ? ganchos.abrirSessao(pasta, flags)
                                   : ServicosPadraoDoPipeline::abrirSessao(pasta, flags);
    }

    bool relvoAtivo() override
    {
        return ganchos.relvoAtivo ? ganchos.relvoAtivo() : ServicosPadraoDoPipeline::relvoAtivo();
    }

    bool trocarProjeto(const QString &nome) override
    {
        return ganchos.trocarProjeto ? ganchos.trocarProjeto(nome)
                                     : ServicosPadraoDoPipeline::trocarProjeto(nome);
    }

    std::optional<LiveSession>
    esperarSessao(const QString &pasta, double limite, double intervalo) override
    {
        return ganchos.esperarSessao
                   ? ganchos.esperarSessao(pasta, limite, intervalo)
                   : ServicosPadraoDoPipeline::esperarSessao(pasta, limite, intervalo);
    }

    void rodarClaude(const Config &config,
                     const Runner::Pedido &pedido,
                     Runner::Completion completion) override
    {
        if (ganchos.rodarClaude)
            ganchos.rodarClaude(config, pedido, std::move(completion));
        else
            ServicosPadraoDoPipeline::rodarClaude(config, pedido, std::move(completion));
    }

    void sugestaoDeProjeto(const QString &pedido,
                           const QString &demanda,
                           const Config &config,
                           std::function<void(const Opcional &)> aoSugerir) override
    {
        if (ganchos.sugestaoDeProjeto)
            ganchos.sugestaoDeProjeto(pedido, demanda, config, std::move(aoSugerir));
        else
            ServicosPadraoDoPipeline::sugestaoDeProjeto(
                pedido, demanda, config, std::move(aoSugerir));
    }

    void notificar(const QString &title, const QString &body, bool sound) override
    {
        if (ganchos.notificar)
            ganchos.notificar(title, body, sound);
        else
            ServicosPadraoDoPipeline::notificar(title, body, sound);
    }

    void showFailure(const QString &mensagem) override
    {
        if (ganchos.showFailure)
            ganchos.showFailure(mensagem);
        else
            ServicosPadraoDoPipeline::showFailure(mensagem);
    }

    void reportFailure(const QString &mensagem) override
    {
        if (ganchos.reportFailure)
            ganchos.reportFailure(mensagem);
        else
            ServicosPadraoDoPipeline::reportFailure(mensagem);
    }

    void perguntarThread(const QString &projeto,
                         const QString &texto,
                         std::function<void(const Opcional &)> aoEscolher) override
    {
        if (ganchos.perguntarThread)
            ganchos.perguntarThread(projeto, texto, std::move(aoEscolher));
        else
            ServicosPadraoDoPipeline::perguntarThread(projeto, texto, std::move(aoEscolher));
    }

    void despacharNativo(const Config &config,
                         const PedidoNativo &pedido,
                         Runner::Completion aoTerminar) override
    {
        if (ganchos.despacharNativo)
            ganchos.despacharNativo(pedido, std::move(aoTerminar));
        else
            ServicosPadraoDoPipeline::despacharNativo(config, pedido, std::move(aoTerminar));
    }
};

struct Rodada
{
    QString transcript;
    std::optional<QString> forcedSession;
    QStringList startable;
    bool soEscolher = false;
    Runner::Completion completion;
};

struct Resposta
{
    QString session;
    bool delivered = false;
};

} // namespace

class PipelineTest : public HomeTest
{
protected:
    void SetUp() override
    {
        config = Config::defaults();
        config.claudePath = home.makeExecutable(QStringLiteral("bin/claude"));
        config.notifyOnDelivery = true;
    }

    // A pipeline whose command-line runs are kept for the test to answer.
    std::unique_ptr<Pipeline> comRodadasPresas()
    {
        servicos.rodarClaude = [this](const Config &,
                                      const Runner::Pedido &p,
                                      Runner::Completion completion) {
            rodadas.push_back(
                {p.transcript, p.forcedSession, p.startable, p.soEscolher, std::move(completion)});
        };
        return criar();
    }

    std::unique_ptr<Pipeline> criar()
    {
        // The configured destinations stand for the live sessions the router would see.
        if (!servicos.destinos)
            servicos.destinos = [](const QList<Destination> &configurados) { return configurados; };
        servicos.notificar = [this](const QString &t, const QString &b, bool) {
            avisos << t + QStringLiteral(" | ") + b;
        };
        servicos.showFailure = [this](const QString &m) { falhas << m; };
        servicos.reportFailure = [this](const QString &m) { falhas << m; };
        servicos.anuncios = [this] { return anuncios; };
        servicos.sessoesVivas = [this] { return vivas; };
        servicos.socketDoCanal = [this](qint32 pid) -> std::optional<QString> {
            if (pid == 42)
                return home.file(QStringLiteral("42.sock"));
            return std::nullopt;
        };
        auto p = std::make_unique<Pipeline>(std::make_shared<ServicosDeTeste>(servicos), &modelo);
        p->setConfig(config);
        return p;
    }

    Pipeline::Completion guardar()
    {
        return [this](const QString &s, bool d) { respostas.push_back({s, d}); };
    }

    static Runner::Outcome saida(const QString &out, int code = 0, const QString &err = {})
    {
        Runner::Outcome o;
        o.command = {QStringLiteral("claude"), QStringLiteral("-p")};
        o.exitCode = code;
        o.stdoutText = out;
        o.stderrText = err;
        return o;
    }

    QList<QJsonObject> historico()
    {
        QList<QJsonObject> linhas;
        for (const QByteArray &l :
             home.read(QStringLiteral(".quenvar/history.jsonl")).split('\n')) {
            if (!l.isEmpty())
                linhas << QJsonDocument::fromJson(l).object();
        }
        return linhas;
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    void esperarRespostas(size_t n)
    {
        ateQue([&] { return respostas.size() >= n; });
        ASSERT_EQ(respostas.size(), n);
    }

    Config config;
    ServicosDeTeste::Ganchos servicos;
    FakeModelo modelo;
    std::vector<Rodada> rodadas;
    std::vector<Resposta> respostas;
    QStringList avisos;
    QStringList falhas;
    QList<Canal::Anuncio> anuncios;
    QList<LiveSession> vivas;
};

TEST_F(PipelineTest, DryRunWithoutDestinationsIsRecordedBeforeExecuteReturns)
{
    config.dryRun = true;
    auto pipeline = criar();
    pipeline->execute({.transcript = QStringLiteral("arruma o build"),
                       .source = QStringLiteral("voz"),
                       .completion = guardar()});

    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    const QJsonObject l = linhas.first();
    const QString thread = l.value(QStringLiteral("thread")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^th-[0-9a-f]{4}$")).match(thread).hasMatch())
        << thread.toStdString();
    EXPECT_EQ(l.value(QStringLiteral("demandaId")).toString(), thread + QStringLiteral(".1"));
    EXPECT_EQ(l.value(QStringLiteral("output")).toString(),
              QStringLiteral("[dry run] comando não executado"));
    EXPECT_EQ(l.value(QStringLiteral("source")).toString(), QStringLiteral("voz"));
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("auto"));

    ASSERT_EQ(modelo.entradas.size(), 1);
    EXPECT_EQ(modelo.entradas[0].chave, thread);
    EXPECT_EQ(modelo.entradas[0].fase, EntradaDeTriagem::Fase::roteando);
    EXPECT_EQ(modelo.entradas[0].origem, QStringLiteral("ditado neste computador"));
    EXPECT_EQ(modelo.fechadas, QStringList{thread});
    EXPECT_TRUE(log().contains(QStringLiteral("destinos: nenhum")));
    EXPECT_TRUE(log().contains(QStringLiteral("saída bruta: [dry run] comando não executado")));
}

TEST_F(PipelineTest, NonZeroExitWithoutErrorTextReportsTheCode)
{
    config.claudePath = home.makeExecutable(QStringLiteral("bin/claude7"), "#!/bin/sh\nexit 7\n");
    config.session = QStringLiteral("Varnel");
    auto pipeline = criar();
    pipeline->execute({.transcript = QStringLiteral("faz algo"),
                       .source = QStringLiteral("texto"),
                       .completion = guardar()});
    esperarRespostas(1);
    EXPECT_EQ(respostas[0].session, QStringLiteral("Varnel"));
    EXPECT_FALSE(respostas[0].delivered);
    EXPECT_EQ(falhas, QStringList{QStringLiteral("claude saiu com código 7")});
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(QStringLiteral("exitCode")).toInt(), 7);
    EXPECT_EQ(linhas[0].value(QStringLiteral("output")).toString(), QString());
    EXPECT_FALSE(linhas[0].value(QStringLiteral("delivered")).toBool());
}

TEST_F(PipelineTest, MissingCommandLineAnswersTheProducerWithTheFallback)
{
    config.claudePath.clear();
    config.session = QStringLiteral("Varnel");
    auto pipeline = criar();
    pipeline->execute({.transcript = QStringLiteral("pedido"),
                       .source = QStringLiteral("iphone"),
                       .triagem = QStringLiteral("tri-1"),
                       .completion = guardar()});
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("Varnel"));
    EXPECT_FALSE(respostas[0].delivered);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].contains(QStringLiteral("claudePath")));
    EXPECT_EQ(modelo.fechadas, QStringList{QStringLiteral("tri-1")});
    EXPECT_TRUE(modelo.entradas.isEmpty()); // the producer's own entry is used
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    const QJsonArray command = linhas[0].value(QStringLiteral("command")).toArray();
    ASSERT_GE(command.size(), 3);
    EXPECT_EQ(command[0].toString(), QString());
    EXPECT_EQ(command[1].toString(), QStringLiteral("-p"));
    EXPECT_TRUE(linhas[0].value(QStringLiteral("exitCode")).isNull());
}

TEST_F(PipelineTest, ForcedSessionNamesTheThreadAndTheTriageEntry)
{
    config.destinations
        = {{QStringLiteral("loja-d7"), QStringLiteral("a loja"), QStringLiteral("Loja Nova")}};
    config.entregarPorCanal = false;
    auto pipeline = comRodadasPresas();
    struct Caso
    {
        QString forced;
        QString prefixo;
        QString rotulo;
    };
    const Caso casos[] = {
        {QStringLiteral("loja-d7"), QStringLiteral("loja-nova-"), QStringLiteral("Loja Nova")},
        {QStringLiteral("avulsa"), QStringLiteral("th-"), QStringLiteral("avulsa")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forced.toStdString());
        modelo.entradas.clear();
        pipeline->execute({.transcript = QStringLiteral("texto"),
                           .source = QStringLiteral("texto"),
                           .forcedSession = c.forced});
        ASSERT_EQ(modelo.entradas.size(), 1);
        EXPECT_TRUE(modelo.entradas[0].chave.startsWith(c.prefixo));
        EXPECT_EQ(modelo.entradas[0].fase, EntradaDeTriagem::Fase::entregando);
        EXPECT_EQ(modelo.entradas[0].rotulo, c.rotulo);
        EXPECT_EQ(rodadas.back().forcedSession, c.forced);
    }
}

TEST_F(PipelineTest, SecondRequestOfAKnownThreadMakesNoTriageEntry)
{
    config.dryRun = true;
    auto pipeline = criar();
    pipeline->execute({.transcript = QStringLiteral("um"),
                       .source = QStringLiteral("texto"),
                       .thread = QStringLiteral("minha-abcd")});
    ASSERT_EQ(modelo.entradas.size(), 1);
    modelo.entradas.clear();
    pipeline->execute({.transcript = QStringLiteral("dois"),
                       .source = QStringLiteral("texto"),
                       .thread = QStringLiteral("minha-abcd")});
    EXPECT_TRUE(modelo.entradas.isEmpty());
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].value(QStringLiteral("demandaId")).toString(),
              QStringLiteral("minha-abcd.2"));
}

TEST_F(PipelineTest, DeliveredTextCarriesPreambleAndCompletionInstructions)
{
    config.senderPreamble = QStringLiteral("[de: eu] ");
    config.completionTemplate = QStringLiteral(" (porta {port}, {demanda}, {thread})");
    config.debugPort = 9000;
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("oi"),
                       .source = QStringLiteral("texto"),
                       .thread = QStringLiteral("t-0001")});
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].transcript, QStringLiteral("[de: eu] oi (porta 9000, t-0001.1, t-0001)"));

    // The agent is pointed at the port the API listens on, once it listens.
    quint16 ouvindo = 0;
    servicos.portaDaApi = [&ouvindo] { return ouvindo; };
    config.debugPort = 0;
    pipeline = comRodadasPresas();
    ouvindo = 41234;
    pipeline->execute({.transcript = QStringLiteral("oi"),
                       .source = QStringLiteral("texto"),
                       .thread = QStringLiteral("t-0002")});
    ASSERT_EQ(rodadas.size(), 2u);
    EXPECT_EQ(rodadas[1].transcript, QStringLiteral("[de: eu] oi (porta 41234, t-0002.1, t-0002)"));
    rodadas.clear();

    config.notifyOnCompletion = false;
    pipeline->setConfig(config);
    pipeline->execute({.transcript = QStringLiteral("oi"), .source = QStringLiteral("texto")});
    EXPECT_EQ(rodadas[0].transcript, QStringLiteral("[de: eu] oi"));
}

TEST_F(PipelineTest, ChannelDeliveryForAForcedLiveSession)
{
    vivas = {{QStringLiteral("loja"),
              QStringLiteral("/p/loja"),
              QStringLiteral("interactive"),
              {},
              {},
              42}};
    config.destinations = {{QStringLiteral("loja"), QStringLiteral("a loja"), std::nullopt}};
    config.senderPreamble = QStringLiteral("P: ");
    QStringList postados;
    bool aceitar = true;
    servicos.entregarNoCanal
        = [&](const QString &texto, const QString &, const QString &, const QString &) {
              postados << texto;
              return Canal::Entrega{aceitar, 12, aceitar ? QString() : QStringLiteral("ocupado")};
          };
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("pedido"),
                       .source = QStringLiteral("texto"),
                       .forcedSession = QStringLiteral("loja"),
                       .completion = guardar()});
    esperarRespostas(1);
    EXPECT_EQ(postados, QStringList{QStringLiteral("P: pedido")});
    EXPECT_TRUE(respostas[0].delivered);
    EXPECT_EQ(respostas[0].session, QStringLiteral("loja"));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(QStringLiteral("command")).toArray().at(0).toString(),
              QStringLiteral("canal"));
    EXPECT_EQ(linhas[0].value(QStringLiteral("output")).toString(), QStringLiteral("OK loja"));
    EXPECT_TRUE(rodadas.empty());

    // Refused: the full run with the forced session takes over.
    aceitar = false;
    pipeline->execute({.transcript = QStringLiteral("outro"),
                       .source = QStringLiteral("texto"),
                       .forcedSession = QStringLiteral("loja")});
    ateQue([&] { return !rodadas.empty(); });
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].forcedSession, QStringLiteral("loja"));
    EXPECT_TRUE(log().contains(QStringLiteral("recusado (ocupado); vai pelo claude -p")));
}

TEST_F(PipelineTest, ChannelsAreNotUsedWhenSwitchedOffOrWithoutSocket)
{
    vivas = {
        {QStringLiteral("loja"), QStringLiteral("/p"), QStringLiteral("interactive"), {}, {}, 42},
        {QStringLiteral("sem"), QStringLiteral("/q"), QStringLiteral("interactive"), {}, {}, 7}};
    anuncios = {Canal::Anuncio{42, QStringLiteral("loja"), QStringLiteral("/p"), {}, true}};
    int postagens = 0;
    servicos.entregarNoCanal = [&](auto &&...) {
        ++postagens;
        return Canal::Entrega{true, 1, {}};
    };
    config.entregarPorCanal = false;
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("a"),
                       .source = QStringLiteral("texto"),
                       .forcedSession = QStringLiteral("loja")});
    pipeline->execute({.transcript = QStringLiteral("b"), .source = QStringLiteral("texto")});
    config.entregarPorCanal = true;
    pipeline->setConfig(config);
    pipeline->execute({.transcript = QStringLiteral("c"),
                       .source = QStringLiteral("texto"),
                       .forcedSession = QStringLiteral("sem")});
    QCoreApplication::processEvents();
    EXPECT_EQ(postagens, 0);
    ASSERT_EQ(rodadas.size(), 3u);
}

TEST_F(PipelineTest, ManualMarkerNeverReachesARoute)
{
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("/manual comprar pão"),
                       .source = QStringLiteral("voz"),
                       .forcedSession = QStringLiteral("loja"),
                       .thread = QStringLiteral("loja-0001"),
                       .completion = guardar()});
    pipeline->execute({.transcript = QStringLiteral("/"),
                       .source = QStringLiteral("voz"),
                       .completion = guardar()});
    EXPECT_TRUE(rodadas.empty());
    ASSERT_EQ(respostas.size(), 2u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("loja"));
    EXPECT_EQ(respostas[1].session, QStringLiteral("manual"));
    EXPECT_TRUE(respostas[1].delivered);
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(QStringLiteral("source")).toString(), QStringLiteral("manual"));
    EXPECT_TRUE(log().contains(QStringLiteral("registro manual vazio; nada a gravar")));
}

TEST_F(PipelineTest, OutcomesFollowTheirStatusLine)
{
    config.destinations = {{QStringLiteral("Varnel"), QStringLiteral("x"), std::nullopt},
                           {QStringLiteral("site-1"), QStringLiteral("y"), QStringLiteral("Site")}};
    config.session = QStringLiteral("Varnel");
    int sugestoes = 0;
    servicos.sugestaoDeProjeto = [&](auto &&...) { ++sugestoes; };
    auto pipeline = comRodadasPresas();
    // The notice shows the person's words: not the header written for the agent, nor Markdown.
    pipeline->execute(
        {.transcript = QStringLiteral("Demanda nova na thread site-1-0001, sobre o mesmo assunto."
                                      "\n\num **pedido**"),
         .source = QStringLiteral("texto"),
         .completion = guardar()});
    rodadas[0].completion(saida(QStringLiteral("pensando...\nOK site-1\n")));
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("site-1"));
    EXPECT_TRUE(respostas[0].delivered);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Site | um pedido")});
    EXPECT_EQ(modelo.recargasAoFundo, 1);

    pipeline->execute({.transcript = QStringLiteral("dois"),
                       .source = QStringLiteral("texto"),
                       .completion = guardar()});
    rodadas[1].completion(saida(QStringLiteral("FALHOU ninguém respondeu")));
    EXPECT_EQ(respostas[1].session, QStringLiteral("Varnel"));
    EXPECT_FALSE(respostas[1].delivered);
    EXPECT_EQ(avisos.last(), QStringLiteral("Não entregue em Varnel | ninguém respondeu"));
    EXPECT_EQ(sugestoes, 0);
    EXPECT_EQ(historico().size(), 2);
}

TEST_F(PipelineTest, ForcedSessionWinsOverTheRouterAnswer)
{
    config.entregarPorCanal = false;
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("x"),
                       .source = QStringLiteral("texto"),
                       .forcedSession = QStringLiteral("loja"),
                       .completion = guardar()});
    rodadas[0].completion(saida(QStringLiteral("OK outra")));
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("loja"));
    EXPECT_EQ(historico().at(0).value(QStringLiteral("session")).toString(),
              QStringLiteral("loja"));
}

TEST_F(PipelineTest, UnknownProjectToStartGoesToTheFallback)
{
    config.session = QStringLiteral("Varnel");
    servicos.projetoDoRelvo = [](const QString &) { return std::optional<RelvoProject>(); };
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("faz"),
                       .source = QStringLiteral("texto"),
                       .completion = guardar()});
    rodadas[0].completion(saida(QStringLiteral("INICIAR Zeta")));
    EXPECT_TRUE(historico().isEmpty());
    ASSERT_EQ(rodadas.size(), 2u);
    EXPECT_EQ(rodadas[1].forcedSession, QStringLiteral("Varnel"));
    EXPECT_TRUE(rodadas[1].startable.isEmpty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Não entregue em Zeta | Projeto não existe. "
                                                    "Mandei para Varnel")));
    rodadas[1].completion(saida(QStringLiteral("INICIAR Zeta")));
    ASSERT_EQ(respostas.size(), 1u); // a re-submission asks for no start
    EXPECT_EQ(respostas[0].session, QStringLiteral("Varnel"));
}

TEST_F(PipelineTest, NoProjectAsksForASuggestionOnlyWithoutParent)
{
    config.session.clear();
    QStringList pedidos;
    servicos.sugestaoDeProjeto = [&](const QString &pedido,
                                     const QString &demanda,
                                     const Config &,
                                     std::function<void(const std::optional<QString> &)> fim) {
        pedidos << pedido;
        fim(QStringLiteral("sugestão para ") + demanda);
    };
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("ideia"),
                       .source = QStringLiteral("texto"),
                       .thread = QStringLiteral("th-0001")});
    rodadas[0].completion(saida(QString()));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("ideia")});
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].value(QStringLiteral("transcript")).toString(),
              QStringLiteral("sugestão para th-0001.1"));
    EXPECT_EQ(linhas[1].value(QStringLiteral("title")).toString(), QStringLiteral("Sem projeto"));
    EXPECT_EQ(avisos.last(),
              QStringLiteral("Não entregue em Sem projeto | o roteador não disse o que fez"));

    pipeline->execute({.transcript = QStringLiteral("mais"),
                       .source = QStringLiteral("texto"),
                       .parent = linhas[0].value(QStringLiteral("at")).toString()});
    rodadas[1].completion(saida(QString()));
    EXPECT_EQ(pedidos.size(), 1);
}

TEST_F(PipelineTest, AnOutcomeAfterThePipelineIsGoneIsDropped)
{
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("x"),
                       .source = QStringLiteral("texto"),
                       .completion = guardar()});
    pipeline.reset();
    rodadas[0].completion(saida(QStringLiteral("OK x")));
    EXPECT_TRUE(respostas.empty());
    EXPECT_TRUE(historico().isEmpty());
}

TEST_F(PipelineTest, DeliveryResultTable)
{
    const QList<Destination> destinos{
        {QStringLiteral("Varnel"), QStringLiteral("a"), std::nullopt},
        {QStringLiteral("site-1"), QStringLiteral("b"), QStringLiteral("Site")}};
    auto pipeline = criar();
    struct Caso
    {
        QString saida;
        int code;
        Pipeline::ResultadoDaEntrega esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("OK site-1"), 0, {QStringLiteral("site-1"), true, {}}},
        {QStringLiteral("x\nOK   Site  \n\n"), 0, {QStringLiteral("site-1"), true, {}}},
        {QStringLiteral("FALHOU sem sessão"),
         0,
         {QStringLiteral("fb"), false, QStringLiteral("sem sessão")}},
        {QStringLiteral("OK zzz"),
         0,
         {QStringLiteral("fb"),
          false,
          QStringLiteral("disse ter entregue em \"zzz\", que não é sessão aberta")}},
        {QStringLiteral("SITE"),
         0,
         {QStringLiteral("site-1"), true, QStringLiteral("sem confirmação")}},
        {QStringLiteral("SITE"),
         1,
         {QStringLiteral("site-1"), false, QStringLiteral("sem confirmação")}},
        {QStringLiteral("Pronto! A mensagem foi **entregue** para site.\nAté"),
         0,
         {QStringLiteral("site-1"), true, QStringLiteral("confirmação em prosa")}},
        {QStringLiteral("Não consegui, mas foi entregue para site"),
         0,
         {QStringLiteral("fb"),
          false,
          QStringLiteral("resposta fora do combinado: Não consegui, mas foi entregue para site")}},
        {QString(),
         0,
         {QStringLiteral("fb"), false, QStringLiteral("o roteador não disse o que fez")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        EXPECT_EQ(pipeline->deliveryResult(saida(c.saida, c.code), destinos, QStringLiteral("fb")),
                  c.esperado);
    }
    config.autoRoute = false;
    config.session = QStringLiteral("Fixo");
    pipeline->setConfig(config);
    EXPECT_EQ(pipeline->deliveryResult(
                  saida(QStringLiteral("OK site-1"), 0), destinos, QStringLiteral("fb")),
              (Pipeline::ResultadoDaEntrega{QStringLiteral("Fixo"), true, {}}));
}

TEST_F(PipelineTest, StartRequestReadsTheLastLine)
{
    QStringList pedidos;
    servicos.projetoDoRelvo = [&](const QString &nome) -> std::optional<RelvoProject> {
        pedidos << nome;
        if (nome == QLatin1String("site"))
            return RelvoProject{QStringLiteral("Site"), QStringLiteral("/p/site"), {}, {}, {}, {}};
        return std::nullopt;
    };
    auto pipeline = criar();
    const auto achou = pipeline->startRequest(saida(QStringLiteral("pensei\n iniciar site \n\n")));
    EXPECT_EQ(achou.tipo, Pipeline::PedidoDeAbertura::Tipo::projeto);
    EXPECT_EQ(achou.projeto->name, QStringLiteral("Site"));
    EXPECT_EQ(pipeline->startRequest(saida(QStringLiteral("INICIAR"))).tipo,
              Pipeline::PedidoDeAbertura::Tipo::nada);
    const auto faltou = pipeline->startRequest(saida(QStringLiteral("INICIAR Zeta")));
    EXPECT_EQ(faltou.tipo, Pipeline::PedidoDeAbertura::Tipo::inexistente);
    EXPECT_EQ(faltou.nome, QStringLiteral("Zeta"));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("site"), QStringLiteral("Zeta")}));
}

// A phone is named as one, whatever system it runs, in the interface's language.
TEST_F(PipelineTest, SourceLabels)
{
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("voz")),
              QStringLiteral("ditado neste computador"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("Voz")), QStringLiteral("Voz"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("tvx-inbox-ditado")),
              QStringLiteral("vindo do TVX Inbox"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("iphone-compartilhar")),
              QStringLiteral("compartilhado do celular"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("android-voz")),
              QStringLiteral("ditado no celular"));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("iphone")),
              QStringLiteral("dictated on the phone"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("texto")),
              QStringLiteral("typed on this computer"));
}

TEST_F(PipelineTest, NativeAgentsTakeTheRequestWhenSwitchedOn)
{
    config.agentesNativos = true;
    config.destinations = {{QStringLiteral("Site"), QStringLiteral("x"), std::nullopt}};
    QStringList despachados;
    servicos.despacharNativo = [&](const PedidoNativo &p, Runner::Completion aoTerminar) {
        despachados << p.transcript + QStringLiteral(" | ") + p.entregue + QStringLiteral(" | ")
                           + p.forcedSession.value_or(QString()) + QStringLiteral(" | ")
                           + p.demanda;
        aoTerminar(saida(QStringLiteral("OK Site")));
    };
    config.notifyOnCompletion = false;
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("faz"),
                       .source = "texto",
                       .forcedSession = QStringLiteral("Site"),
                       .thread = QStringLiteral("site-0001"),
                       .completion = guardar()});
    EXPECT_EQ(despachados, QStringList{QStringLiteral("faz | faz | Site | site-0001.1")});
    EXPECT_TRUE(rodadas.empty());
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_TRUE(respostas[0].delivered);
}

// --- manual records, journal, API and resend

namespace {

ThreadDeDemandas threadCom(const QString &chave,
                           const QString &projeto,
                           const QString &referencia,
                           const QString &id)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.projeto = projeto;
    Demanda d;
    d.chave = id;
    d.referencia = referencia;
    t.demandas = {d};
    return t;
}

} // namespace

TEST_F(PipelineTest, ManualLineHasExactlyItsKeys)
{
    auto pipeline = criar();
    const auto r = pipeline->gravarManual(QStringLiteral("comprar pão"),
                                          QStringLiteral("Loja"),
                                          {.audio = QStringLiteral("/tmp/audio/a1.m4a")},
                                          false);
    EXPECT_TRUE(r.gravado);
    EXPECT_TRUE(r.thread.startsWith(QStringLiteral("loja-")));
    EXPECT_EQ(r.demanda, r.thread + QStringLiteral(".1"));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    const QJsonObject l = linhas[0];
    QStringList chaves = l.keys();
    chaves.sort();
    EXPECT_EQ(chaves,
              (QStringList{"at",
                           "audio",
                           "command",
                           "delivered",
                           "demandaId",
                           "exitCode",
                           "output",
                           "parent",
                           "session",
                           "source",
                           "thread",
                           "title",
                           "tituloDaThread",
                           "transcript"}));
    EXPECT_EQ(l.value("source").toString(), QStringLiteral("manual"));
    EXPECT_EQ(l.value("session").toString(), QStringLiteral("Loja"));
    EXPECT_EQ(l.value("audio").toString(), QStringLiteral("a1.m4a"));
    EXPECT_TRUE(l.value("delivered").toBool());
    EXPECT_TRUE(l.value("command").toArray().isEmpty());
    EXPECT_TRUE(l.value("exitCode").isNull());
    EXPECT_TRUE(l.value("parent").isNull());
    EXPECT_TRUE(l.value("tituloDaThread").isNull());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                    .match(l.value("at").toString())
                    .hasMatch());
    EXPECT_EQ(modelo.aviso, QStringLiteral("Registro manual guardado em ") + r.thread + ".");
    EXPECT_EQ(modelo.recargas, 1);
}

TEST_F(PipelineTest, AManualLineThatCannotBeWrittenIsNotReportedAsKept)
{
    QDir().mkpath(home.file(QStringLiteral(".quenvar/history.jsonl")));
    servicos.registroDoProjeto = [](const QString &nome) {
        return std::optional(ListaDeProjetos::Resumo{nome, QStringLiteral("/p"), {}});
    };
    auto pipeline = criar();
    const auto r = pipeline->gravarManual(QStringLiteral("x"), QStringLiteral("Loja"), {}, false);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(modelo.aviso, QStringLiteral("Não consegui guardar o registro manual."));
    const auto api = pipeline->registrarPelaAPI(
        QStringLiteral("Loja"), QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(api.status, QStringLiteral("500 Internal Server Error"));
    // Named with the file and the system's reason.
    EXPECT_TRUE(api.corpo.value("error").toString().startsWith("não consegui gravar o registro ("
                                                               + History::caminho() + ": "))
        << api.corpo.value("error").toString().toStdString();
}

TEST_F(PipelineTest, ApiRecordChecksProjectRequestAndThread)
{
    servicos.registroDoProjeto = [](const QString &nome) -> std::optional<ListaDeProjetos::Resumo> {
        if (nome.compare(QStringLiteral("loja"), Qt::CaseInsensitive) == 0)
            return ListaDeProjetos::Resumo{QStringLiteral("Loja"), QStringLiteral("/p"), {}};
        if (nome == QLatin1String("Site"))
            return ListaDeProjetos::Resumo{QStringLiteral("Site"), QStringLiteral("/s"), {}};
        return std::nullopt;
    };
    modelo.lista = {threadCom("loja-0001", "Loja", "loja-0001.1", "2026-01-01T10:00:00Z"),
                    threadCom("site-0001", "Site", "site-0001.1", "2026-01-01T11:00:00Z")};
    auto pipeline = criar();
    const auto reg
        = [&](const QString &projeto, std::optional<QString> thread, std::optional<QString> pai) {
              return pipeline->registrarPelaAPI(
                  projeto, QStringLiteral("nota"), thread, pai, std::nullopt);
          };
    struct Caso
    {
        QString projeto;
        std::optional<QString> thread, pai;
        QString status, erro;
    };
    const Caso casos[] = {
        {"Zeta", {}, {}, "404 Not Found", "projeto Zeta não encontrado"},
        {"loja",
         {},
         QStringLiteral("loja-0009.1"),
         "404 Not Found",
         "demanda loja-0009.1 não encontrada"},
        {"loja",
         {},
         QStringLiteral("site-0001.1"),
         "409 Conflict",
         "a demanda site-0001.1 é do projeto Site, não de Loja"},
        {"loja",
         QStringLiteral("nada-0000"),
         {},
         "404 Not Found",
         "thread nada-0000 não encontrada"},
        {"loja",
         QStringLiteral("site-0001"),
         {},
         "409 Conflict",
         "a thread site-0001 é do projeto Site, não de Loja"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.erro.toStdString());
        const auto r = reg(c.projeto, c.thread, c.pai);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.corpo, (QJsonObject{{"error", c.erro}}));
    }
    EXPECT_TRUE(historico().isEmpty());

    // A registry that is there and does not read is named, never taken for a missing project.
    QDir().mkpath(QFileInfo(ListaDeProjetos::caminho()).absolutePath());
    {
        QFile registro(ListaDeProjetos::caminho());
        ASSERT_TRUE(registro.open(QIODevice::WriteOnly | QIODevice::Truncate));
        registro.write("[{\"name\":\"Zeta\",}");
    }
    const auto ilegivel = reg(QStringLiteral("Zeta"), {}, {});
    EXPECT_EQ(ilegivel.status, "503 Service Unavailable");
    EXPECT_TRUE(ilegivel.corpo.value("error").toString().startsWith(
        "registro de projetos ilegível (" + ListaDeProjetos::caminho() + ": "))
        << ilegivel.corpo.value("error").toString().toStdString();
    EXPECT_TRUE(historico().isEmpty());
    QFile::remove(ListaDeProjetos::caminho());

    // The request named by `pai` wins over a given thread; its id becomes the parent.
    const auto ok
        = reg(QStringLiteral("LOJA"), QStringLiteral("site-0001"), QStringLiteral("loja-0001.1"));
    EXPECT_EQ(ok.status, QStringLiteral("200 OK"));
    EXPECT_EQ(ok.corpo.value("projeto").toString(), QStringLiteral("Loja"));
    EXPECT_EQ(ok.corpo.value("thread").toString(), QStringLiteral("loja-0001"));
    EXPECT_EQ(ok.corpo.value("link").toString(), QStringLiteral("quenvar://thread/loja-0001"));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value("parent").toString(), QStringLiteral("2026-01-01T10:00:00Z"));
    EXPECT_FALSE(modelo.registroNovoNoDia);

    // Two records without thread or parent open two threads.
    const auto a = reg(QStringLiteral("Site"), {}, {});
    const auto b = reg(QStringLiteral("Site"), {}, {});
    EXPECT_NE(a.corpo.value("thread"), b.corpo.value("thread"));
}

TEST_F(PipelineTest, ApiJournalRecordGoesToTodaysDay)
{
    // The last minute of a day, which a clock read apart from the pipeline's could miss.
    const QDate hoje(2026, 3, 10);
    servicos.agora = [hoje] { return QDateTime(hoje, QTime(23, 59, 59)).toUTC(); };
    auto pipeline = criar();
    const QString chave = QStringLiteral("dia-") + hoje.toString(QStringLiteral("yyyy-MM-dd"));
    const auto r = pipeline->registrarPelaAPI(QStringLiteral("DIARIO"),
                                              QStringLiteral("hoje sim"),
                                              std::nullopt,
                                              std::nullopt,
                                              QStringLiteral("ignorado"));
    EXPECT_EQ(r.status, QStringLiteral("200 OK"));
    EXPECT_EQ(r.corpo.value("projeto").toString(), QStringLiteral("Diário"));
    EXPECT_EQ(r.corpo.value("thread").toString(), chave);
    EXPECT_EQ(r.corpo.value("demanda").toString(), chave + QStringLiteral(".1"));
    EXPECT_EQ(r.corpo.value("link").toString(), QStringLiteral("quenvar://thread/") + chave);
    EXPECT_TRUE(modelo.registroNovoNoDia);
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value("tituloDaThread").toString(), Pipeline::tituloDoDia(hoje));
    EXPECT_TRUE(linhas[0].value("tituloDaThread").toString().at(0).isUpper());
}

TEST_F(PipelineTest, ManualRoadAsksTheChooserWithoutThread)
{
    QStringList perguntas;
    std::function<void(const std::optional<QString> &)> responder;
    servicos.perguntarThread = [&](const QString &projeto, const QString &texto, auto aoEscolher) {
        perguntas << projeto + QStringLiteral(": ") + texto;
        responder = aoEscolher;
    };
    config.destinations
        = {{QStringLiteral("loja-d7"), QStringLiteral("x"), QStringLiteral("Loja")}};
    config.session = QStringLiteral("  Varnel ");
    config.save();
    auto pipeline = criar();
    struct Caso
    {
        std::optional<QString> projeto, forced, filtro;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("Dado"), QStringLiteral("loja-d7"), QStringLiteral("F"), "Dado"},
        {{}, QStringLiteral("loja-d7"), QStringLiteral("F"), "Loja"},
        {{}, QStringLiteral("outra"), QStringLiteral("F"), "F"},
        {{}, {}, {}, "Varnel"},
    };
    for (const Caso &c : casos) {
        modelo.filtro = c.filtro;
        pipeline->registrarManual(
            QStringLiteral("t"), {.forcedSession = c.forced}, QStringLiteral("tri"), c.projeto);
        EXPECT_EQ(perguntas.last(), c.esperado + QStringLiteral(": t"));
    }
    EXPECT_EQ(modelo.fechadas.size(), 4);
    EXPECT_TRUE(historico().isEmpty());
    responder(QStringLiteral("varnel-0001"));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value("thread").toString(), QStringLiteral("varnel-0001"));

    // With a thread the record is written at once.
    pipeline->registrarManual(QStringLiteral("u"), {.thread = QStringLiteral("th-0002")}, {}, {});
    EXPECT_EQ(perguntas.size(), 4);
    EXPECT_EQ(historico().size(), 2);
}

TEST_F(PipelineTest, ResendFindsTheJournalDayOrALiveSession)
{
    modelo.dia = QDate(2026, 2, 3);
    vivas = {{QStringLiteral("loja-abcde"), "/a", "interactive", {}, {}, {}},
             {QStringLiteral("site-d7"), "/b", "print", {}, {}, {}},
             {QStringLiteral("loja-d7"), "/c", "interactive", {}, {}, {}},
             {QStringLiteral("velha"), "/d", "interactive", {}, {}, {}}};
    auto pipeline = comRodadasPresas();
    pipeline->resend(reenvio(QStringLiteral("dia"), QStringLiteral("Diário")));
    EXPECT_EQ(modelo.selecionada, QStringLiteral("dia-2026-02-03 | registro do dia"));
    EXPECT_EQ(historico().at(0).value("thread").toString(), QStringLiteral("dia-2026-02-03"));

    struct Caso
    {
        QString project;
        std::optional<QString> recorded;
        std::optional<QString> sessao;
    };
    const Caso casos[] = {
        {"Loja", {}, QStringLiteral("loja-d7")},
        {"site", {}, std::nullopt}, // not interactive
        {"velha-x1", QStringLiteral("loja-abcde"), QStringLiteral("velha")},
        {"nada", QStringLiteral("loja-abcde"), QStringLiteral("loja-abcde")},
        {"nada", QStringLiteral("zz"), std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.project.toStdString());
        const size_t antes = rodadas.size();
        avisos.clear();
        pipeline->resend(reenvio(QStringLiteral("de novo"), c.project, c.recorded));
        if (c.sessao) {
            ASSERT_EQ(rodadas.size(), antes + 1);
            EXPECT_EQ(rodadas.back().forcedSession, c.sessao);
        } else {
            EXPECT_EQ(rodadas.size(), antes);
            EXPECT_EQ(avisos,
                      QStringList{QStringLiteral("Reenvio falhou | ") + c.project
                                  + " não está aberto. Use o comando por texto para "
                                    "escolher o destino."});
        }
    }
}

TEST_F(PipelineTest, ResendGoesToTheNamedPickOrTheWindowsJournalDay)
{
    std::optional<Destinations::Pick> loja = Destinations::Pick{
        QStringLiteral("Loja"), "/l", QStringLiteral("loja-d7"), {}, false, false};
    servicos.destinoDoReenvio
        = [&](const QString &nome) { return nome == QLatin1String("Loja") ? loja : std::nullopt; };
    const QDate hoje(2026, 3, 10);
    servicos.agora = [hoje] { return QDateTime(hoje, QTime(23, 59, 59)).toUTC(); };
    auto pipeline = comRodadasPresas();
    pipeline->resend(reenvio(QStringLiteral("de novo"), QStringLiteral("Loja")));
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].forcedSession, QStringLiteral("loja-d7"));
    EXPECT_TRUE(log().contains(QStringLiteral("reenvio: 7 chars → Loja (loja-d7)")));

    // The pending day of the window, as a day relative to now.
    modelo.pendente = Agenda::amanha;
    pipeline->resend(reenvio(QStringLiteral("amanhã"), QStringLiteral("Diário")));
    EXPECT_EQ(historico().last().value("thread").toString(),
              Diario::chaveDaThread(hoje.addDays(1)));
}

TEST_F(PipelineTest, TheRealServicesStandBehindTheDefaults)
{
    auto pipeline = criar();
    EXPECT_EQ(pipeline->servicos().linkDaThread(QStringLiteral("a b/c")),
              QStringLiteral("quenvar://thread/a%20b/c"));
    // The journal is always a pick; any spelling of its name reaches it, on the real clock's
    // day (read before and after, as midnight may pass in between).
    const QDate diaAntes = QDate::currentDate();
    pipeline->resend(reenvio(QStringLiteral("nota"), QStringLiteral("diário")));
    const QDate diaDepois = QDate::currentDate();
    const QString dia = historico().last().value("thread").toString();
    EXPECT_TRUE(dia == Diario::chaveDaThread(diaAntes) || dia == Diario::chaveDaThread(diaDepois))
        << dia.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("reenvio: 4 chars → Diário (sessão a abrir)")));

    // A proposal from the command line is kept as a manual record under the request.
    qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
    config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");
    pipeline->setConfig(config);
    home.write(QStringLiteral("saida"),
               QJsonDocument(QJsonObject{{QStringLiteral("result"),
                                          QStringLiteral(R"({"nome":"Casa","objetivo":"O",)"
                                                         R"("descricao":"D","motivo":"M"})")}})
                   .toJson());
    const qsizetype antes = historico().size();
    modelo.aviso = QStringLiteral("antes");
    pipeline->sugerirProjeto(
        QStringLiteral("trocar o telhado"), QStringLiteral("th-1a2b.1"), QStringLiteral("th-1a2b"));
    ateQue([&] { return historico().size() != antes; });
    qunsetenv("FAKE_CLAUDE_DIR");
    ASSERT_EQ(historico().size(), antes + 1);
    const QJsonObject linha = historico().last();
    EXPECT_EQ(linha.value("thread").toString(), QStringLiteral("th-1a2b"));
    const auto guardada = SugestaoNoRegistro::ler(linha.value("transcript").toString());
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->nome, QStringLiteral("Casa"));
    EXPECT_EQ(modelo.aviso, QStringLiteral("antes")) << "no notice names the record's thread";
}

TEST_F(PipelineTest, JournalRecordsFromTheServersThreadAreWrittenThereAndShownOnTheMainThread)
{
    const QDate hoje(2026, 3, 14);
    servicos.agora = [hoje] { return QDateTime(hoje, QTime(12, 0)).toUTC(); };
    auto pipeline = criar();
    const GanchosDoPipeline ganchos = ganchosDoPipeline(*pipeline);
    const auto registrar = ganchos.onRegistroDoDia;
    constexpr int kCada = 15;
    int gravados = 0;
    // The server's thread and the window write into the same day at once.
    std::thread servidor([&] {
        for (int i = 0; i < kCada; ++i)
            gravados += registrar(QStringLiteral("do agente %1").arg(i)) ? 1 : 0;
    });
    for (int i = 0; i < kCada; ++i)
        pipeline->registrarNoDia(QStringLiteral("da janela %1").arg(i), hoje, false);
    servidor.join();
    EXPECT_EQ(gravados, kCada);
    EXPECT_FALSE(modelo.registroNovoNoDia) << "the model is the main thread's";
    EXPECT_EQ(modelo.recargasAoFundo, kCada);

    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2 * kCada);
    QSet<QString> demandas;
    for (const QJsonObject &l : linhas) {
        EXPECT_EQ(l.value(QStringLiteral("thread")).toString(), Pipeline::chaveDoDia(hoje));
        demandas.insert(l.value(QStringLiteral("demandaId")).toString());
    }
    EXPECT_EQ(demandas.size(), 2 * kCada) << "no two records take the same number";

    QCoreApplication::processEvents();
    EXPECT_TRUE(modelo.registroNovoNoDia);
    EXPECT_EQ(modelo.recargasAoFundo, 2 * kCada);
    EXPECT_TRUE(modelo.aviso.startsWith(QStringLiteral("Registro manual guardado em ")));
}

// A day the application opens on its own (for a task's date) is written without a notice;
// the person hears of it only when it could not be written.
TEST_F(PipelineTest, ADayOpenedByTheApplicationShowsNoNoticeUnlessItFails)
{
    const QDate dia(2026, 3, 14);
    auto pipeline = criar();
    modelo.aviso = QStringLiteral("antes");
    EXPECT_TRUE(pipeline->registrarNoDia(QStringLiteral("Dia aberto"), dia, false, false));
    EXPECT_EQ(modelo.aviso, QStringLiteral("antes"));
    EXPECT_EQ(modelo.recargasAoFundo, 1);
    ASSERT_EQ(historico().size(), 1);

    // The person's own record of the day says where it went.
    EXPECT_TRUE(pipeline->registrarNoDia(QStringLiteral("meu"), dia, false));
    EXPECT_TRUE(modelo.aviso.startsWith(QStringLiteral("Registro manual guardado em ")));

    // A log that cannot be written is told.
    modelo.aviso = QStringLiteral("antes");
    QFile::remove(History::caminho());
    ASSERT_TRUE(QDir().mkpath(History::caminho()));
    EXPECT_FALSE(pipeline->registrarNoDia(QStringLiteral("Dia aberto"), dia, false, false));
    EXPECT_EQ(modelo.aviso, QStringLiteral("Não consegui guardar o registro manual."));
}

TEST_F(PipelineTest, ServerHooksAnswerNeutrallyOnceThePipelineIsGone)
{
    auto pipeline = criar();
    const GanchosDoPipeline ganchos = ganchosDoPipeline(*pipeline);
    pipeline.reset();
    const auto r = ganchos.onRegistro(QStringLiteral("Loja"), QStringLiteral("x"), {}, {}, {});
    EXPECT_EQ(r.status, QStringLiteral("503 Service Unavailable"));
    EXPECT_EQ(r.corpo, (QJsonObject{{"error", "app saindo"}}));
    ganchos.onDictate(QStringLiteral("x"), QStringLiteral("api"), QStringLiteral("t"), {});
    EXPECT_EQ(ganchos.onApagarRegistro(QStringLiteral("r")).error(),
              (Error{503, QStringLiteral("app saindo")}));
    EXPECT_TRUE(historico().isEmpty());
}

// --- direct delivery, session start and the choice round

TEST_F(PipelineTest, DaemonStartThatNeverComesKeepsTheTextAndNotifiesOnce)
{
    FakeClock relogio;
    servicos.relvoAtivo = [] { return true; };
    servicos.trocarProjeto = [](const QString &) { return true; };
    servicos.tmux = [] { return std::optional<QString>(); };
    config.agentesNoTmux = true; // no tmux found: the daemon is asked
    auto pipeline = comRodadasPresas();
    const qint64 inicio = relogio.now;
    pipeline->deliverDirect(digitado(QStringLiteral("sobe o site"), QStringLiteral("site-0001")),
                            {QStringLiteral("Site"), home.file("site"), {}, {}, false});
    ateQue([&] { return !avisos.isEmpty(); });
    EXPECT_GE(relogio.now - inicio, 45'000);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0],
              QStringLiteral("Não entregue em Site | A sessão não abriu em 45s. Guardei o "
                             "texto na linha do tempo do projeto — abra a sessão e "
                             "reenvie."));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value("thread").toString(), QStringLiteral("site-0001"));
    EXPECT_EQ(linhas[0].value("title").toString(), QStringLiteral("Site"));
    EXPECT_TRUE(rodadas.empty());
}

TEST_F(PipelineTest, DirectDeliveryRoutes)
{
    config.entregarPorCanal = false;
    std::optional<LiveSession> surge
        = LiveSession{QStringLiteral("site-x1"), "/s/sub", "interactive", {}, {}, {}};
    servicos.relvoAtivo = [] { return true; };
    servicos.trocarProjeto = [](const QString &) { return true; };
    servicos.esperarSessao = [&](const QString &, double limite, double intervalo) {
        EXPECT_EQ(limite, 45.0);
        EXPECT_EQ(intervalo, 0.5);
        return surge;
    };
    QStringList nativos;
    servicos.despacharNativo = [&](const PedidoNativo &p, Runner::Completion) {
        nativos << p.forcedSession.value_or(QString());
    };
    auto pipeline = comRodadasPresas();
    const Pipeline::AlvoDireto semSessao{QStringLiteral("Site"), "/s", {}, {}, false};
    const Pipeline::AlvoDireto comSessao{
        QStringLiteral("Loja"), "/l", QStringLiteral("loja-d7"), QStringLiteral("Lojinha"), false};
    const Pipeline::AlvoDireto semIA{
        QStringLiteral("Caderno"), "/c", QStringLiteral("cad"), {}, true};
    const auto enviar = [&](const QString &texto, const Pipeline::AlvoDireto &alvo) {
        pipeline->deliverDirect(digitado(texto, QStringLiteral("t-0001")), alvo);
    };

    enviar(QStringLiteral("oi"), comSessao);
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].forcedSession, QStringLiteral("loja-d7"));

    enviar(QStringLiteral("/nota manual"), comSessao);
    enviar(QStringLiteral("para o caderno"), semIA);
    EXPECT_EQ(rodadas.size(), 1u);
    auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value("session").toString(), QStringLiteral("loja-d7"));
    EXPECT_EQ(linhas[0].value("title").toString(), QStringLiteral("Lojinha"));
    EXPECT_EQ(linhas[1].value("session").toString(), QStringLiteral("Caderno"));

    enviar(QStringLiteral("sobe"), semSessao);
    ateQue([&] { return rodadas.size() >= 2; });
    ASSERT_EQ(rodadas.size(), 2u);
    EXPECT_EQ(rodadas[1].forcedSession, QStringLiteral("site-x1"));

    config.agentesNativos = true;
    pipeline->setConfig(config);
    enviar(QStringLiteral("nativo"), semSessao);
    EXPECT_EQ(nativos, QStringList{QStringLiteral("Site")});
}

TEST_F(PipelineTest, JournalPickWritesIntoTheNamedDay)
{
    modelo.dia = QDate(2026, 5, 6);
    auto pipeline = criar();
    const Pipeline::AlvoDireto diario{QStringLiteral("Diário"), {}, {}, {}, false};
    pipeline->deliverDirect(digitado(QStringLiteral("um"), QStringLiteral("dia-2026-01-02")),
                            diario);
    pipeline->deliverDirect(digitado(QStringLiteral("dois"), QStringLiteral("dia-2026-13-40")),
                            diario);
    EXPECT_TRUE(modelo.selecionada.isEmpty());
    pipeline->deliverDirect(digitado(QStringLiteral("três")), diario);
    EXPECT_EQ(modelo.selecionada, QStringLiteral("dia-2026-05-06 | registro do dia"));
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].value("thread").toString(), QStringLiteral("dia-2026-01-02"));
    EXPECT_EQ(linhas[1].value("thread").toString(), QStringLiteral("dia-2026-05-06"));
    EXPECT_EQ(linhas[2].value("thread").toString(), QStringLiteral("dia-2026-05-06"));
    EXPECT_EQ(linhas[0].value("title").toString(), QStringLiteral("Diário"));
}

TEST_F(PipelineTest, StartingAProject)
{
    const QString pasta = home.file(QStringLiteral("site"));
    QDir().mkpath(pasta);
    servicos.relvoAtivo = [] { return false; };
    auto pipeline = comRodadasPresas();
    const RelvoProject site{QStringLiteral("Site"), pasta, {}, {}, {}, {}};

    pipeline->startProject(site,
                           {.transcript = QStringLiteral("faz"),
                            .source = "texto",
                            .thread = QStringLiteral("site-0001"),
                            .triagem = QStringLiteral("site-0001"),
                            .completion = guardar()});
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].forcedSession, std::nullopt);
    EXPECT_TRUE(rodadas[0].startable.isEmpty());
    EXPECT_TRUE(
        log().contains(QStringLiteral("Relvo indisponível; entregando sem abrir a sessão")));

    home.write(QStringLiteral("site/.quenvar.json"), R"({"comIA": false})");
    pipeline->startProject(site,
                           {.transcript = QStringLiteral("guarda"),
                            .source = "texto",
                            .thread = QStringLiteral("site-0001"),
                            .triagem = QStringLiteral("site-0001"),
                            .completion = guardar()});
    EXPECT_EQ(rodadas.size(), 1u);
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("Site"));
    EXPECT_TRUE(respostas[0].delivered);
    EXPECT_EQ(modelo.fechadas, QStringList{QStringLiteral("site-0001")});
    EXPECT_EQ(historico().size(), 1);
}

TEST_F(PipelineTest, ChoiceRoundNamesASessionAndDeliversIntoIt)
{
    anuncios = {Canal::Anuncio{42, QStringLiteral("Varnel"), "/v", {}, true}};
    vivas = {{QStringLiteral("Varnel"), "/v", "interactive", {}, {}, 7}};
    config.destinations = {{QStringLiteral("Varnel"), QStringLiteral("x"), std::nullopt}};
    auto pipeline = comRodadasPresas();
    const auto pedir = [&] {
        pipeline->execute(
            {.transcript = QStringLiteral("oi"), .source = "texto", .completion = guardar()});
    };

    pedir();
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_TRUE(rodadas[0].soEscolher);
    EXPECT_EQ(rodadas[0].transcript, QStringLiteral("oi"));
    rodadas[0].completion(saida(QStringLiteral("VARNEL")));
    ASSERT_EQ(rodadas.size(), 2u); // no socket for pid 7: the session run
    EXPECT_EQ(rodadas[1].forcedSession, QStringLiteral("Varnel"));
    EXPECT_FALSE(rodadas[1].soEscolher);
    rodadas[1].completion(saida(QStringLiteral("qualquer coisa")));
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("Varnel"));
    EXPECT_TRUE(respostas[0].delivered);
    EXPECT_TRUE(log().contains(QStringLiteral("roteamento: escolheu Varnel em ")));

    // An answer outside the list goes to the full round.
    pedir();
    rodadas[2].completion(saida(QStringLiteral("Zeta")));
    ASSERT_EQ(rodadas.size(), 4u);
    EXPECT_FALSE(rodadas[3].soEscolher);
    EXPECT_EQ(rodadas[3].forcedSession, std::nullopt);

    // Through the channel when the chosen session has one.
    vivas[0].pid = 42;
    servicos.entregarNoCanal = [](auto &&...) { return Canal::Entrega{true, 3, {}}; };
    pipeline = comRodadasPresas();
    respostas.clear();
    pedir();
    rodadas[4].completion(saida(QStringLiteral("Varnel")));
    esperarRespostas(1);
    EXPECT_TRUE(respostas[0].delivered);
    const QJsonArray command = historico().last().value("command").toArray();
    ASSERT_GE(command.size(), 3);
    EXPECT_EQ(command[command.size() - 3].toString(), QStringLiteral("→"));
    EXPECT_EQ(command[command.size() - 2].toString(), QStringLiteral("canal"));
}

TEST_F(PipelineTest, ProjectFlagsComeFromTheRegistry)
{
    servicos.registroBruto = [] {
        return QList<QJsonObject>{{{"directory", "/a"}, {"flags", ""}},
                                  {{"directory", "/b"}, {"flags", "--x"}},
                                  {{"directory", "/c"}, {"flags", 3}}};
    };
    auto pipeline = criar();
    EXPECT_EQ(pipeline->flagsDoProjeto(QStringLiteral("/a")), QString());
    EXPECT_EQ(pipeline->flagsDoProjeto(QStringLiteral("/b")), QStringLiteral("--x"));
    EXPECT_EQ(pipeline->flagsDoProjeto(QStringLiteral("/c")),
              QStringLiteral("--dangerously-skip-permissions"));
    EXPECT_EQ(pipeline->flagsDoProjeto(QStringLiteral("/z")),
              QStringLiteral("--dangerously-skip-permissions"));
}

TEST_F(PipelineTest, RoleAgentInstructionGoesInFrontOfTheRequest)
{
    home.write(".claude/agents/revisor.md",
               "---\nname: revisor\ndescription: revisa\n---\nCorpo\n");
    home.write("proj/.claude/agents/local.md", "---\nname: local\ndescription: x\n---\nCorpo\n");
    vivas = {{QStringLiteral("proj-s"), home.file("proj"), "interactive", {}, {}, {}}};
    config.notifyOnCompletion = false;
    config.entregarPorCanal = false;
    auto pipeline = comRodadasPresas();
    pipeline->execute({.transcript = QStringLiteral("@revisor olha isto"), .source = "texto"});
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_TRUE(
        rodadas[0].transcript.startsWith(QStringLiteral("Este pedido é para o agente `revisor`")))
        << rodadas[0].transcript.toStdString();
    EXPECT_TRUE(rodadas[0].transcript.endsWith(QStringLiteral("@revisor olha isto")));

    // The forced session's folder lends its own agents.
    pipeline->execute({.transcript = QStringLiteral("@local faz"),
                       .source = "texto",
                       .forcedSession = QStringLiteral("proj-s")});
    EXPECT_TRUE(
        rodadas[1].transcript.startsWith(QStringLiteral("Este pedido é para o agente `local`")));
    pipeline->execute({.transcript = QStringLiteral("sem menção"), .source = "texto"});
    EXPECT_EQ(rodadas[2].transcript, QStringLiteral("sem menção"));
}
