#include "base/intake/Pipeline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/history/DemandsStore.h"
#include "base/intake/ModeloDoPipeline.h"
#include "support/TestHome.h"

namespace {

class FakeModelo final : public ModeloDoPipeline
{
public:
    QList<ThreadDeDemandas> threads() const override { return lista; }
    void recarregar() override { ++recargas; }
    void recarregarAoFundo() override { ++recargasAoFundo; }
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
    std::optional<QDate> diaPendente(const QDateTime &) const override { return pendente; }
    void limparDiaPendente() override { pendente.reset(); }
    void marcarRegistroNovoNoDia() override { registroNovoNoDia = true; }
    std::pair<bool, std::optional<QString>> apagarRegistro(const QString &) override
    {
        return {false, QStringLiteral("não")};
    }

    QList<ThreadDeDemandas> lista;
    std::optional<QString> filtro;
    QString aviso;
    QString selecionada;
    QList<EntradaDeTriagem> entradas;
    QStringList fechadas;
    std::optional<QDate> dia;
    std::optional<QDate> pendente;
    bool registroNovoNoDia = false;
    int recargas = 0;
    int recargasAoFundo = 0;
    int limpezas = 0;
};

struct Rodada
{
    QString transcript;
    std::optional<QString> forcedSession;
    QStringList startable;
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
                                      const QString &transcript,
                                      const QList<Destination> &,
                                      const std::optional<PreviousDictation> &,
                                      const QStringList &startable,
                                      const std::optional<QString> &forced,
                                      bool,
                                      Runner::Completion completion) {
            rodadas.push_back({transcript, forced, startable, std::move(completion)});
        };
        return criar();
    }

    std::unique_ptr<Pipeline> criar()
    {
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
        auto p = std::make_unique<Pipeline>(servicos, &modelo);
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
        QDeadlineTimer prazo(10'000);
        while (respostas.size() < n && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(respostas.size(), n);
    }

    Config config;
    ServicosDoPipeline servicos;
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
    pipeline->execute(QStringLiteral("arruma o build"),
                      std::nullopt,
                      QStringLiteral("voz"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());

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
    EXPECT_EQ(modelo.entradas[0].origem, QStringLiteral("ditado aqui"));
    EXPECT_EQ(modelo.fechadas, QStringList{thread});
    EXPECT_TRUE(log().contains(QStringLiteral("destinos: nenhum")));
    EXPECT_TRUE(log().contains(QStringLiteral("saída bruta: [dry run] comando não executado")));
}

TEST_F(PipelineTest, NonZeroExitWithoutErrorTextReportsTheCode)
{
    config.claudePath = home.makeExecutable(QStringLiteral("bin/claude7"), "#!/bin/sh\nexit 7\n");
    config.session = QStringLiteral("Varnel");
    auto pipeline = criar();
    pipeline->execute(QStringLiteral("faz algo"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(QStringLiteral("pedido"),
                      std::nullopt,
                      QStringLiteral("iphone"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      QStringLiteral("tri-1"),
                      true,
                      guardar());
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
        pipeline->execute(QStringLiteral("texto"), std::nullopt, QStringLiteral("texto"), c.forced);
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
    pipeline->execute(QStringLiteral("um"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      QStringLiteral("minha-abcd"));
    ASSERT_EQ(modelo.entradas.size(), 1);
    modelo.entradas.clear();
    pipeline->execute(QStringLiteral("dois"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      QStringLiteral("minha-abcd"));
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
    pipeline->execute(QStringLiteral("oi"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      QStringLiteral("t-0001"));
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].transcript, QStringLiteral("[de: eu] oi (porta 9000, t-0001.1, t-0001)"));

    config.notifyOnCompletion = false;
    pipeline->setConfig(config);
    pipeline->execute(QStringLiteral("oi"), std::nullopt, QStringLiteral("texto"));
    EXPECT_EQ(rodadas[1].transcript, QStringLiteral("[de: eu] oi"));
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
    pipeline->execute(QStringLiteral("pedido"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      QStringLiteral("loja"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(
        QStringLiteral("outro"), std::nullopt, QStringLiteral("texto"), QStringLiteral("loja"));
    QDeadlineTimer prazo(10'000);
    while (rodadas.empty() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
    pipeline->execute(
        QStringLiteral("a"), std::nullopt, QStringLiteral("texto"), QStringLiteral("loja"));
    pipeline->execute(QStringLiteral("b"), std::nullopt, QStringLiteral("texto"));
    config.entregarPorCanal = true;
    pipeline->setConfig(config);
    pipeline->execute(
        QStringLiteral("c"), std::nullopt, QStringLiteral("texto"), QStringLiteral("sem"));
    QCoreApplication::processEvents();
    EXPECT_EQ(postagens, 0);
    ASSERT_EQ(rodadas.size(), 3u);
}

TEST_F(PipelineTest, ManualMarkerNeverReachesARoute)
{
    auto pipeline = comRodadasPresas();
    pipeline->execute(QStringLiteral("/manual comprar pão"),
                      std::nullopt,
                      QStringLiteral("voz"),
                      QStringLiteral("loja"),
                      std::nullopt,
                      QStringLiteral("loja-0001"),
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
    pipeline->execute(QStringLiteral("/"),
                      std::nullopt,
                      QStringLiteral("voz"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(QStringLiteral("um"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
    rodadas[0].completion(saida(QStringLiteral("pensando...\nOK site-1\n")));
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].session, QStringLiteral("site-1"));
    EXPECT_TRUE(respostas[0].delivered);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Site | um")});
    EXPECT_EQ(modelo.recargasAoFundo, 1);

    pipeline->execute(QStringLiteral("dois"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(QStringLiteral("x"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      QStringLiteral("loja"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(QStringLiteral("faz"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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
    pipeline->execute(QStringLiteral("ideia"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      QStringLiteral("th-0001"));
    rodadas[0].completion(saida(QString()));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("ideia")});
    const auto linhas = historico();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].value(QStringLiteral("transcript")).toString(),
              QStringLiteral("sugestão para th-0001.1"));
    EXPECT_EQ(linhas[1].value(QStringLiteral("title")).toString(), QStringLiteral("Sem projeto"));
    EXPECT_EQ(avisos.last(),
              QStringLiteral("Não entregue em Sem projeto | o roteador não disse o que fez"));

    pipeline->execute(QStringLiteral("mais"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      linhas[0].value(QStringLiteral("at")).toString());
    rodadas[1].completion(saida(QString()));
    EXPECT_EQ(pedidos.size(), 1);
}

TEST_F(PipelineTest, AnOutcomeAfterThePipelineIsGoneIsDropped)
{
    auto pipeline = comRodadasPresas();
    pipeline->execute(QStringLiteral("x"),
                      std::nullopt,
                      QStringLiteral("texto"),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      true,
                      guardar());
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

TEST_F(PipelineTest, SourceLabels)
{
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("voz")), QStringLiteral("ditado aqui"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("Voz")), QStringLiteral("Voz"));
    EXPECT_EQ(Pipeline::nomeDaOrigem(QStringLiteral("tvx-inbox-ditado")),
              QStringLiteral("vindo do TVX Inbox"));
}

TEST_F(PipelineTest, NativeAgentsTakeTheRequestWhenSwitchedOn)
{
    config.agentesNativos = true;
    config.destinations = {{QStringLiteral("Site"), QStringLiteral("x"), std::nullopt}};
    QStringList despachados;
    servicos.despacharNativo = [&](const QString &transcript,
                                   const QString &entregue,
                                   const std::optional<QString> &forced,
                                   const QString &demanda,
                                   const QString &,
                                   const QList<Destination> &,
                                   const std::optional<PreviousDictation> &,
                                   Runner::Completion aoTerminar) {
        despachados << transcript + QStringLiteral(" | ") + entregue + QStringLiteral(" | ")
                           + forced.value_or(QString()) + QStringLiteral(" | ") + demanda;
        aoTerminar(saida(QStringLiteral("OK Site")));
    };
    config.notifyOnCompletion = false;
    auto pipeline = comRodadasPresas();
    pipeline->execute(QStringLiteral("faz"),
                      {},
                      "texto",
                      QStringLiteral("Site"),
                      {},
                      QStringLiteral("site-0001"),
                      {},
                      {},
                      true,
                      guardar());
    EXPECT_EQ(despachados, QStringList{QStringLiteral("faz | faz | Site | site-0001.1")});
    EXPECT_TRUE(rodadas.empty());
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_TRUE(respostas[0].delivered);
}
