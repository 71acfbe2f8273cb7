#include "base/sync/Sincronia.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTimeZone>

#include "CasaDaSincronia.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ArquivosLocais.h"
#include "base/sync/Cifra.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "platform/UserDefaults.h"

namespace {

class SincroniaTest : public CasaDaSincronia
{
protected:
    struct Agendado
    {
        std::chrono::milliseconds espera;
        std::function<void()> fazer;
    };

    void SetUp() override
    {
        CasaDaSincronia::SetUp();
        registrar({});
        tarefas("{}");
        motor
            = std::make_unique<Sincronia>(std::make_shared<RelogioDeTeste>(RelogioDeTeste::Ganchos{
                [this](std::chrono::milliseconds espera, std::function<void()> fazer) {
                    agendados.push_back({espera, std::move(fazer)});
                },
                [this] { return agora; }}));
        QObject::connect(motor.get(), &Sincronia::rodadaComecou, [this] { ++rodadas; });
        QObject::connect(motor.get(), &Sincronia::rodadaTerminou, [this] { ++terminadas; });
    }
    void TearDown() override
    {
        motor.reset();
        CasaDaSincronia::TearDown();
    }

    // A key in the keychain, so rounds skip the key preparation.
    static QByteArray comChave()
    {
        const auto chave = ChaveDaSincronia::obterOuGerar();
        EXPECT_TRUE(chave.ok());
        return chave.ok() ? chave->first : QByteArray();
    }

    void rodar()
    {
        bool feito = false;
        motor->rodar([&feito] { feito = true; });
        ASSERT_TRUE(esperar([&] { return feito; }));
    }
    // Runs the quiet waits that are due, as the timer would.
    void dispararAgendados()
    {
        auto vez = std::move(agendados);
        agendados.clear();
        for (auto &a : vez)
            a.fazer();
    }
    void esperarAsRodadas(int n)
    {
        ASSERT_TRUE(esperar([&] { return terminadas >= n; }));
    }

    std::vector<FakeSincronia::Pedido> envios() const
    {
        std::vector<FakeSincronia::Pedido> posts;
        for (const auto &p : servidor.pedidos("mudancas"))
            if (p.metodo == "POST")
                posts.push_back(p);
        return posts;
    }

    std::unique_ptr<Sincronia> motor;
    std::vector<Agendado> agendados;
    // Later than any file the test writes, so no write time is capped.
    QDateTime agora = QDateTime::currentDateTimeUtc().addDays(1);
    int rodadas = 0;
    int terminadas = 0;
};

TEST_F(SincroniaTest, StartingTwiceKeepsOneTimerAndOneSetOfHooks)
{
    escreverInbox({}, {});
    motor->iniciar();
    EXPECT_EQ(motor->relogio(), nullptr);
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "sincronia: sem conta e sem syncToken em inbox.json — desligada até entrar")),
              1);
    EXPECT_FALSE(CaixaDeTarefas::aoGravar);

    comChave();
    escreverInbox(servidor.base(), QStringLiteral("tok-1"));
    motor->iniciar();
    const QTimer *relogio = motor->relogio();
    ASSERT_NE(relogio, nullptr);
    EXPECT_EQ(relogio->interval(), Sincronia::kIntervaloMs);
    EXPECT_TRUE(relogio->isActive());
    esperarAsRodadas(1);
    motor->iniciar();
    EXPECT_EQ(motor->relogio(), relogio);
    esperarAsRodadas(2);
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: ligada")), 1);

    // One hook call, one nudge.
    ASSERT_TRUE(CaixaDeTarefas::aoGravar && ListaDeProjetos::aoGravar && Etiquetas::aoGravar
                && ReferenciasLocais::aoMudar);
    CaixaDeTarefas::aoGravar();
    QCoreApplication::processEvents();
    EXPECT_EQ(agendados.size(), 1u);
    // Reference changes nudge only while reference sync is on.
    ReferenciasLocais::aoMudar();
    QCoreApplication::processEvents();
    EXPECT_EQ(agendados.size(), 1u);
    UserDefaults::setValue(QStringLiteral("sincronizarReferencias"), true);
    ReferenciasLocais::aoMudar();
    QCoreApplication::processEvents();
    EXPECT_EQ(agendados.size(), 2u);
}

TEST_F(SincroniaTest, WritesInABurstStartOneRoundAQuietSecondAfterTheLast)
{
    comChave();
    motor->iniciar();
    esperarAsRodadas(1);
    Etiquetas::criar(QStringLiteral("casa"));
    ASSERT_TRUE(CaixaDeTarefas::acrescentar(
        QStringLiteral("pão"), QStringLiteral("Sem projeto"), Tarefa::Tipo::tarefa));
    ASSERT_FALSE(ListaDeProjetos::gravar({}).has_value());
    QCoreApplication::processEvents();
    ASSERT_EQ(agendados.size(), 3u);
    for (const auto &a : agendados)
        EXPECT_EQ(a.espera, std::chrono::milliseconds(1000));
    dispararAgendados();
    esperarAsRodadas(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(rodadas, 2);
    // The round sent the tag and the task, and wrote nothing that nudges again.
    EXPECT_TRUE(agendados.empty());
    EXPECT_TRUE(servidor.entidades()
                    .value(QStringLiteral("etiqueta"))
                    .contains(ArquivosLocais::idDaEtiqueta(QStringLiteral("casa"))));
    EXPECT_EQ(servidor.entidades().value(QStringLiteral("tarefa")).size(), 1);
}

TEST_F(SincroniaTest, ANudgeDuringARoundGivesExactlyOneMore)
{
    comChave();
    motor->rodar();
    motor->rodar();
    motor->rodar();
    esperarAsRodadas(1);
    EXPECT_FALSE(motor->rodando());
    ASSERT_EQ(agendados.size(), 1u);
    EXPECT_EQ(agendados[0].espera, std::chrono::milliseconds(1000));
    dispararAgendados();
    esperarAsRodadas(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(rodadas, 2);
    EXPECT_TRUE(agendados.empty());
}

TEST_F(SincroniaTest, ARoundWithNothingToDoLogsNothingAndReadsNoLocalFile)
{
    comChave();
    rodar(); // sends the list without project
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: ↑1 ↓0 · cursor 1")), 1);
    rodar();
    const QString antes = log();
    rodar();
    EXPECT_EQ(log(), antes);

    // Unchanged write times: the files are not read, so even a broken task file goes unseen.
    const QString caminho = home.file(QStringLiteral(".quenvar/tarefas.json"));
    const QDateTime hora = QFileInfo(caminho).lastModified();
    tarefas("{quebrado");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
    rodar();
    EXPECT_TRUE(motor->ultimoErro().isEmpty());
    // A new write time makes the round read it.
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora.addSecs(5), QFileDevice::FileModificationTime));
    }
    rodar();
    EXPECT_TRUE(motor->ultimoErro().startsWith(caminho + QStringLiteral(" ilegível (")))
        << motor->ultimoErro().toStdString();
    EXPECT_TRUE(motor->ultimoErro().endsWith(QStringLiteral(") — não sincronizo por cima")));
}

// Idle rounds keep what they read; every kind of local change made after them is still sent,
// alone, and the round after it sends nothing again. A state file rewritten behind the
// engine's back at the same size and write time is read as it now is.
TEST_F(SincroniaTest, ChangesAfterIdleRoundsAreSentOnceAndOnlyThey)
{
    comChave();
    registrar({projeto(QStringLiteral("prj-1"), QStringLiteral("Um"), QStringLiteral("p/um"))});
    tarefas(R"({"Um":[{"id":"tar-1","titulo":"a","ordem":1,"criadaEm":"2024-05-01T10:00:00Z"}]})");
    rodar();
    rodar();
    ASSERT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
    size_t enviados = envios().size();
    ASSERT_GE(enviados, 1u);

    int segundos = 0;
    const auto escrever = [&](const QString &arquivo, const QByteArray &bytes) {
        home.write(arquivo, bytes);
        QFile f(home.file(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(++segundos),
                                  QFileDevice::FileModificationTime));
    };
    const auto campo = [&](const char *entidade, const QString &id, const char *nome) {
        return servidor.entidades()
            .value(QLatin1String(entidade))
            .value(id)
            .value(QLatin1String(nome))
            .toString();
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> mudar;
        std::function<bool()> chegou;
    };
    const Caso casos[] = {
        {"task edited",
         [&] {
             escrever(
                 QStringLiteral(".quenvar/tarefas.json"),
                 R"({"Um":[{"id":"tar-1","titulo":"b","ordem":1,"criadaEm":"2024-05-01T10:00:00Z"}]})");
         },
         [&] { return campo("tarefa", QStringLiteral("tar-1"), "titulo") == u"b"; }},
        {"tag created",
         [&] { ASSERT_TRUE(Etiquetas::criar(QStringLiteral("casa"))); },
         [&] {
             return campo("etiqueta", ArquivosLocais::idDaEtiqueta(QStringLiteral("casa")), "nome")
                    == u"casa";
         }},
        {"project metadata",
         [&] {
             escrever(QStringLiteral("p/um/.quenvar.json"),
                      QJsonDocument(QJsonObject{{QStringLiteral("descricao"), QStringLiteral("d")}})
                          .toJson());
         },
         [&] { return campo("projeto", QStringLiteral("prj-1"), "descricao") == u"d"; }},
        {"task edited again",
         [&] {
             escrever(
                 QStringLiteral(".quenvar/tarefas.json"),
                 R"({"Um":[{"id":"tar-1","titulo":"c","ordem":1,"criadaEm":"2024-05-01T10:00:00Z"}]})");
         },
         [&] { return campo("tarefa", QStringLiteral("tar-1"), "titulo") == u"c"; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.mudar();
        rodar();
        EXPECT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
        ASSERT_EQ(envios().size(), enviados + 1);
        EXPECT_EQ(envios().back().json.value(QLatin1String("mudancas")).toArray().size(), 1);
        EXPECT_TRUE(c.chegou());
        enviados = envios().size();
        rodar();
        EXPECT_EQ(envios().size(), enviados);
    }

    // The cursor rewritten by hand, the file's size and write time kept: the pull asks from it.
    const QString estado = QStringLiteral(".quenvar/sincronia/estado.json");
    ASSERT_GT(servidor.cursor(), 1);
    ASSERT_LT(servidor.cursor(), 10);
    QByteArray bytes = home.read(estado);
    const QByteArray cursor = "\"cursor\":" + QByteArray::number(servidor.cursor());
    ASSERT_TRUE(bytes.contains(cursor)) << bytes.left(80).toStdString();
    const QDateTime hora = QFileInfo(home.file(estado)).lastModified();
    home.write(estado, bytes.replace(cursor, "\"cursor\":1"));
    {
        QFile f(home.file(estado));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
    const size_t antes = servidor.pedidos("mudancas").size();
    rodar();
    const auto pedidos = servidor.pedidos("mudancas");
    ASSERT_GT(pedidos.size(), antes);
    EXPECT_EQ(pedidos[antes].metodo, "GET");
    EXPECT_TRUE(pedidos[antes].consulta.startsWith("desde=1&"))
        << pedidos[antes].consulta.toStdString();
}

TEST_F(SincroniaTest, AnUnreadableLocalStorePushesNothingAndIsKept)
{
    comChave();
    registrar({projeto(QStringLiteral("prj-1"),
                       QStringLiteral("Um"),
                       QStringLiteral("p/um"),
                       QJsonObject{{QStringLiteral("revisao"), 7}})});
    tarefas(R"({"Um":[{"id":"tar-1","titulo":"a","ordem":1,"criadaEm":"2024-05-01T10:00:00Z"}]})");
    ASSERT_TRUE(Etiquetas::criar(QStringLiteral("casa")));
    rodar();
    ASSERT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
    const size_t enviados = envios().size();
    ASSERT_GE(enviados, 1u);

    struct Caso
    {
        QString arquivo;
        QByteArray ruim;
    };
    const Caso casos[] = {
        {QStringLiteral(".config/quenvar/projects.json"), "[{\"name\":\"Um\"},]"},
        {QStringLiteral(".quenvar/tarefas.json"), "{\"Um\":[}"},
        {QStringLiteral(".quenvar/etiquetas.json"), "[\"casa\",]"},
        {QStringLiteral("p/um/.quenvar.json"), "{\"revisao\":7,}"},
        {QStringLiteral(".quenvar/sincronia/estado.json"), "{\"cursor\":1,"},
    };
    int segundos = 0;
    const auto escrever = [&](const QString &arquivo, const QByteArray &bytes) {
        home.write(arquivo, bytes);
        // A later write time, so the round reads the files again.
        QFile f(home.file(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(++segundos),
                                  QFileDevice::FileModificationTime));
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const QByteArray bom = home.read(c.arquivo);
        escrever(c.arquivo, c.ruim);
        rodar();
        EXPECT_EQ(envios().size(), enviados);
        EXPECT_TRUE(
            motor->ultimoErro().startsWith(home.file(c.arquivo) + QStringLiteral(" ilegível (")))
            << motor->ultimoErro().toStdString();
        EXPECT_TRUE(motor->ultimoErro().contains(QStringLiteral("na linha 1, coluna")));
        EXPECT_EQ(home.read(c.arquivo), c.ruim);
        escrever(c.arquivo, bom);
        rodar();
        EXPECT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
        EXPECT_EQ(envios().size(), enviados);
    }
}

TEST_F(SincroniaTest, ItemsThatCouldNotBeWrittenComeAgainAndAreNeverPushedBackAsDeletions)
{
    comChave();
    const QString etiquetasJson = QStringLiteral(".quenvar/etiquetas.json");
    const QString idDaTag = ArquivosLocais::idDaEtiqueta(QStringLiteral("remota"));
    servidor.acrescentar(QJsonObject{
        {QStringLiteral("entidade"), QStringLiteral("projeto")},
        {QStringLiteral("id"), QStringLiteral("prj-novo")},
        {QStringLiteral("campos"), QJsonObject{{QStringLiteral("nome"), QStringLiteral("Novo")}}}});
    servidor.acrescentar(
        QJsonObject{{QStringLiteral("entidade"), QStringLiteral("etiqueta")},
                    {QStringLiteral("id"), idDaTag},
                    {QStringLiteral("campos"),
                     QJsonObject{{QStringLiteral("nome"), QStringLiteral("remota")}}}});
    home.write(etiquetasJson, R"(["casa"])");
    // The registry is written before the tags: the tags file goes bad in between.
    ListaDeProjetos::aoGravar
        = [this, &etiquetasJson] { home.write(etiquetasJson, "[\"casa\",]"); };
    const auto semGancho = qScopeGuard([] { ListaDeProjetos::aoGravar = {}; });
    rodar();
    ListaDeProjetos::aoGravar = {};
    EXPECT_TRUE(
        motor->ultimoErro().startsWith(home.file(etiquetasJson) + QStringLiteral(" ilegível (")))
        << motor->ultimoErro().toStdString();
    EXPECT_EQ(home.read(etiquetasJson), "[\"casa\",]");
    auto estado = Sincronia::Estado::ler();
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->cursor, 0);
    EXPECT_TRUE(
        estado->entidades.value(QStringLiteral("projeto")).contains(QStringLiteral("prj-novo")));
    EXPECT_FALSE(estado->entidades.value(QStringLiteral("etiqueta")).contains(idDaTag));

    // Mended: the tag arrives, and nothing of it goes back to the server as a deletion.
    home.write(etiquetasJson, R"(["casa"])");
    QFile f(home.file(etiquetasJson));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5),
                              QFileDevice::FileModificationTime));
    f.close();
    rodar();
    EXPECT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(home.read(etiquetasJson)).array(),
              (QJsonArray{QStringLiteral("casa"), QStringLiteral("remota")}));
    estado = Sincronia::Estado::ler();
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->cursor, servidor.cursor());
    EXPECT_TRUE(estado->entidades.value(QStringLiteral("etiqueta")).contains(idDaTag));
    EXPECT_TRUE(servidor.entidades().value(QStringLiteral("etiqueta")).contains(idDaTag));
    for (const auto &envio : envios())
        EXPECT_FALSE(envio.corpo.contains(idDaTag.toUtf8())) << envio.corpo.toStdString();
}

TEST_F(SincroniaTest, AFailureIsLoggedOnceAndTheRecoveryToo)
{
    comChave();
    servidor.roteirizar("mudancas?", {{500, "fora do ar"}, {500, "fora do ar"}, {503, "x"}});
    rodar();
    rodar();
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: falhou — HTTP 500 fora do ar")), 1);
    rodar();
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: falhou — HTTP 503 x")), 1);
    rodar();
    rodar();
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: voltou")), 1);
    EXPECT_TRUE(motor->ultimoErro().isEmpty());
}

TEST_F(SincroniaTest, TheEnginesOwnWritesStartNoRound)
{
    comChave();
    servidor.acrescentar(
        QJsonObject{{QStringLiteral("entidade"), QStringLiteral("etiqueta")},
                    {QStringLiteral("id"), ArquivosLocais::idDaEtiqueta(QStringLiteral("remota"))},
                    {QStringLiteral("campos"),
                     QJsonObject{{QStringLiteral("nome"), QStringLiteral("remota")}}}});
    servidor.acrescentar(QJsonObject{
        {QStringLiteral("entidade"), QStringLiteral("referencia")},
        {QStringLiteral("id"), QStringLiteral("ref-1")},
        {QStringLiteral("campos"), QJsonObject{{QStringLiteral("nome"), QStringLiteral("r")}}}});
    motor->iniciar();
    esperarAsRodadas(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(agendados.empty());
    EXPECT_EQ(QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/etiquetas.json"))).array(),
              QJsonArray{QStringLiteral("remota")});
    const auto estado = Sincronia::Estado::ler();
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->cursor, 3);
    EXPECT_FALSE(estado->entidades.contains(QStringLiteral("referencia")));
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: ↑1 ↓1 · cursor 3")), 1);
}

TEST_F(SincroniaTest, EncryptedSyncWithoutAKeyFailsBeforeReadingAnything)
{
    UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
    // The account has sealed data elsewhere: this machine waits for the key.
    servidor.acrescentar(
        QJsonObject{{QStringLiteral("entidade"), QStringLiteral("tarefa")},
                    {QStringLiteral("id"), QStringLiteral("tar-1")},
                    {QStringLiteral("campos"),
                     QJsonObject{{QStringLiteral("titulo"), QStringLiteral("c1:AAAA")}}}});
    tarefas("{quebrado");
    rodar();
    EXPECT_EQ(
        motor->ultimoErro(),
        QStringLiteral("sincronia cifrada sem chave — gere ou cole a chave nos Ajustes › Sistema"));
    EXPECT_TRUE(envios().empty());
    EXPECT_FALSE(QFileInfo::exists(Sincronia::pastaDaCopia()));
}

TEST_F(SincroniaTest, PlainSyncSendsPlainValuesAndEncryptedSyncSealsThem)
{
    const QByteArray chave = comChave();
    Etiquetas::criar(QStringLiteral("casa"));
    rodar();
    ASSERT_EQ(envios().size(), 1u);
    const QJsonArray plano = envios()[0].json.value(QLatin1String("mudancas")).toArray();
    ASSERT_EQ(plano.size(), 2);
    EXPECT_EQ(plano[0]
                  .toObject()
                  .value(QLatin1String("campos"))
                  .toObject()
                  .value(QLatin1String("nome"))
                  .toString(),
              QStringLiteral("casa"));

    UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
    Etiquetas::criar(QStringLiteral("rua"));
    rodar();
    ASSERT_EQ(envios().size(), 2u);
    const QJsonObject selado
        = envios()[1].json.value(QLatin1String("mudancas")).toArray()[0].toObject();
    const QString nome
        = selado.value(QLatin1String("campos")).toObject().value(QLatin1String("nome")).toString();
    ASSERT_TRUE(nome.startsWith(QLatin1String("c1:")));
    EXPECT_EQ(Cifra::decifrar(nome, chave).value(), QJsonValue(QStringLiteral("rua")));
    EXPECT_TRUE(motor->ultimoErro().isEmpty());
}

TEST_F(SincroniaTest, AShortPushAnswerLeavesTheBaseAsItWas)
{
    comChave();
    rodar();
    const QByteArray estadoAntes = home.read(QStringLiteral(".quenvar/sincronia/estado.json"));
    Etiquetas::criar(QStringLiteral("casa"));
    servidor.roteirizar("mudancas", {{200, R"({"aplicadas": []})"}});
    rodar();
    EXPECT_EQ(motor->ultimoErro(), QStringLiteral("resposta do servidor sem o formato esperado"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sincronia/estado.json")), estadoAntes);
    // The next round sends the change again, under a new change id.
    rodar();
    EXPECT_TRUE(motor->ultimoErro().isEmpty());
    const auto posts = envios();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_NE(posts[1]
                  .json.value(QLatin1String("mudancas"))
                  .toArray()[0]
                  .toObject()
                  .value(QLatin1String("id")),
              posts[2]
                  .json.value(QLatin1String("mudancas"))
                  .toArray()[0]
                  .toObject()
                  .value(QLatin1String("id")));
}

TEST_F(SincroniaTest, A401ForAnAccountForcesOneRenewal)
{
    comChave();
    sessao = sessaoDe(QStringLiteral("u-1"));
    servidor.roteirizar("mudancas?", {{401, "expirado"}});
    rodar();
    EXPECT_EQ(renovacoesForcadas, 1);
    EXPECT_EQ(servidor.pedidos("mudancas").back().cabecalhos.at("authorization"), "Bearer at-1");
    EXPECT_EQ(UserDefaults::string(QStringLiteral("contaDaSincronia")), QStringLiteral("u-1"));

    // A file token gets no renewal.
    sessao.reset();
    servidor.roteirizar("mudancas?", {{401, "expirado"}});
    rodar();
    EXPECT_EQ(renovacoesForcadas, 1);

    // Another account fails every round.
    sessao = sessaoDe(QStringLiteral("u-2"));
    rodar();
    rodar();
    EXPECT_EQ(
        vezesNoLog(QStringLiteral("sincronia: falhou — a conta que entrou não é a dona dos dados "
                                  "deste computador — não misturo uma com a outra")),
        1);
    EXPECT_EQ(motor->ultimoErro(),
              QStringLiteral("a conta que entrou não é a dona dos dados deste computador — não "
                             "misturo uma com a outra"));
}

// ---- Key preparation and re-encryption ----

TEST_F(SincroniaTest, TheFirstDeviceOfAnEmptyAccountMakesTheKey)
{
    rodar();
    EXPECT_TRUE(ChaveDaSincronia::ler().has_value());
    EXPECT_TRUE(UserDefaults::value(QStringLiteral("sincronizarCifrado")).toBool());
    EXPECT_FALSE(UserDefaults::value(QStringLiteral("recifrarTudo")).toBool());
    EXPECT_TRUE(log().contains(QStringLiteral("sincronia cifrada: primeiro aparelho da conta — "
                                              "chave gerada (este computador), cifra ligada\n")));
    // Its first changes already go sealed.
    ASSERT_EQ(envios().size(), 1u);
    const QJsonObject campos = envios()[0]
                                   .json.value(QLatin1String("mudancas"))
                                   .toArray()[0]
                                   .toObject()
                                   .value(QLatin1String("campos"))
                                   .toObject();
    EXPECT_TRUE(campos.value(QLatin1String("nome")).toString().startsWith(QLatin1String("c1:")));
}

TEST_F(SincroniaTest, PlainDataOnTheServerIsSentAgainSealed)
{
    servidor.acrescentar(QJsonObject{
        {QStringLiteral("entidade"), QStringLiteral("tarefa")},
        {QStringLiteral("id"), QStringLiteral("tar-1")},
        {QStringLiteral("campos"),
         QJsonObject{{QStringLiteral("titulo"), QStringLiteral("a")},
                     {QStringLiteral("vence"), QStringLiteral("2024-05-01T10:00:00.500Z")}}}});
    servidor.acrescentar(QJsonObject{{QStringLiteral("entidade"), QStringLiteral("nota")},
                                     {QStringLiteral("id"), QStringLiteral("n-1")},
                                     {QStringLiteral("campos"), QJsonObject()}});
    rodar();
    EXPECT_TRUE(log().contains(
        QStringLiteral("chave gerada (este computador), cifra ligada, recifrando o que havia\n")));
    EXPECT_FALSE(UserDefaults::value(QStringLiteral("recifrarTudo")).toBool());
    // The task and the list without project that this round sent first; the empty one stays.
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: recifrando tudo — entidades: 2")), 1);
    EXPECT_EQ(
        vezesNoLog(QStringLiteral("sincronia: recifrado — entidades que subiram cifradas: 2")), 1);
    const auto chave = ChaveDaSincronia::ler();
    ASSERT_TRUE(chave.has_value());
    bool achou = false;
    for (const auto &p : envios()) {
        for (const QJsonValue m : p.json.value(QLatin1String("mudancas")).toArray()) {
            const QJsonObject mudanca = m.toObject();
            if (!mudanca.value(QLatin1String("id")).toString().startsWith(QLatin1String("recifra-"))
                || mudanca.value(QLatin1String("entidadeId")).toString() != u"tar-1")
                continue;
            achou = true;
            const QString vence = mudanca.value(QLatin1String("campos"))
                                      .toObject()
                                      .value(QLatin1String("vence"))
                                      .toString();
            // The server's own date form travels back, sealed.
            EXPECT_EQ(Cifra::decifrar(vence, chave->first).valueOr(QJsonValue()),
                      QJsonValue(QStringLiteral("2024-05-01T10:00:00.500Z")));
        }
    }
    EXPECT_TRUE(achou);
}

TEST_F(SincroniaTest, SealedDataElsewhereMakesThisMachineWaitForTheKey)
{
    servidor.acrescentar(
        QJsonObject{{QStringLiteral("entidade"), QStringLiteral("tarefa")},
                    {QStringLiteral("id"), QStringLiteral("tar-1")},
                    {QStringLiteral("campos"),
                     QJsonObject{{QStringLiteral("ordem"), 1},
                                 {QStringLiteral("titulo"), QStringLiteral("c1:AAAA")}}}});
    for (int i = 0; i < 20; ++i)
        servidor.acrescentar(QJsonObject{
            {QStringLiteral("entidade"), QStringLiteral("nota")},
            {QStringLiteral("id"), QStringLiteral("n-%1").arg(i)},
            {QStringLiteral("campos"), QJsonObject{{QStringLiteral("t"), QStringLiteral("x")}}}});
    const QString espera = QStringLiteral("sincronia cifrada: esta conta já tem chave — esperando "
                                          "ela chegar pela cópia sincronizada do chaveiro");
    rodar();
    EXPECT_FALSE(ChaveDaSincronia::ler().has_value());
    EXPECT_EQ(motor->esperandoChaveDesde(), agora);
    agora = agora.addSecs(299);
    rodar();
    EXPECT_EQ(servidor.pedidos("snapshot").size(), 1u);
    agora = agora.addSecs(2);
    rodar();
    EXPECT_EQ(servidor.pedidos("snapshot").size(), 2u);
    EXPECT_EQ(vezesNoLog(espera), 1);
    EXPECT_FALSE(UserDefaults::value(QStringLiteral("sincronizarCifrado")).toBool());
    // Without encryption on, the pulled sealed item cannot be opened.
    EXPECT_EQ(
        motor->ultimoErro(),
        QStringLiteral("sincronia cifrada sem chave — gere ou cole a chave nos Ajustes › Sistema"));
}

TEST_F(SincroniaTest, ReEncryptionGoesInBatchesOfFiveHundred)
{
    comChave();
    UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
    UserDefaults::setValue(QStringLiteral("recifrarTudo"), true);
    // With the list without project that the round sends first, 1,201 entities.
    servidor.acrescentar(
        QJsonObject{{QStringLiteral("entidade"), QStringLiteral("projeto")},
                    {QStringLiteral("id"), QStringLiteral("prj-semprojeto")},
                    {QStringLiteral("campos"),
                     QJsonObject{{QStringLiteral("nome"), QStringLiteral("Sem projeto")},
                                 {QStringLiteral("solto"), true}}}});
    for (int i = 0; i < 1200; ++i)
        servidor.acrescentar(QJsonObject{
            {QStringLiteral("entidade"), QStringLiteral("nota")},
            {QStringLiteral("id"), QStringLiteral("n-%1").arg(i, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("campos"), QJsonObject{{QStringLiteral("t"), i}}}});
    servidor.acrescentar(QJsonObject{{QStringLiteral("entidade"), QStringLiteral("nota")},
                                     {QStringLiteral("id"), QStringLiteral("vazia")},
                                     {QStringLiteral("campos"), QJsonObject()}});
    rodar();
    EXPECT_TRUE(motor->ultimoErro().isEmpty()) << motor->ultimoErro().toStdString();
    std::vector<qsizetype> lotes;
    for (const auto &p : envios()) {
        const QJsonArray mudancas = p.json.value(QLatin1String("mudancas")).toArray();
        if (mudancas[0]
                .toObject()
                .value(QLatin1String("id"))
                .toString()
                .startsWith(QLatin1String("recifra-")))
            lotes.push_back(mudancas.size());
    }
    EXPECT_EQ(lotes, (std::vector<qsizetype>{500, 500, 201}));
    EXPECT_FALSE(UserDefaults::value(QStringLiteral("recifrarTudo")).toBool());
    EXPECT_EQ(
        vezesNoLog(QStringLiteral("sincronia: recifrado — entidades que subiram cifradas: 1201")),
        1);
}

} // namespace
