#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QRegularExpression>

#include "base/api/ApiDoAgente.h"
#include "base/api/ModeloDaApi.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/history/DemandsStore.h"
#include "base/projects/ListaDeProjetos.h"
#include "platform/Keychain.h"
#include "support/TestHome.h"

namespace {

std::string sDasThreads(const QJsonValue &v)
{
    return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

QString erroDe(const ApiDoAgente::Resposta &r)
{
    return r.corpo.toObject().value("error").toString();
}

Demanda demanda(const QString &referencia, EstadoDemanda estado, QList<Demanda> filhos = {})
{
    Demanda d;
    d.chave = referencia;
    d.referencia = referencia;
    d.em = QDateTime(QDate(2026, 11, 10), QTime(12, 0), Qt::UTC);
    d.texto = "texto de " + referencia;
    d.entregue = true;
    d.estado = estado;
    d.filhos = filhos;
    return d;
}

ThreadDeDemandas threadDaApi(const QString &chave,
                             const QString &projeto,
                             int minuto,
                             const QString &origem = "ditado",
                             EstadoDaThread estado = EstadoDaThread::aberta)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = "título " + chave;
    t.projeto = projeto;
    t.origem = origem;
    t.ultimaEm = QDateTime(QDate(2026, 11, 10), QTime(10, minuto), Qt::UTC);
    t.estado = estado;
    return t;
}

class ModeloFalso final : public QObject, public ModeloDaApi
{
public:
    QList<ThreadDeDemandas> lista;
    std::optional<QString> foco;
    std::optional<QString> avisoAtual;
    bool converte = false;
    QStringList chamadas;

    bool lido = true;

    bool historicoLido() const override { return lido; }
    QList<ThreadDeDemandas> threads() const override { return lista; }
    std::optional<QString> projetoEmFoco() const override { return foco; }
    std::optional<Error> falha;

    Result<void> gravarTitulo(const QString &chave, const QString &titulo) override
    {
        chamadas << "titulo " + chave + " " + titulo;
        return falha ? Result<void>(*falha) : Result<void>();
    }
    Result<void> definirEncerramento(const QString &chave, bool encerrada) override
    {
        chamadas << QStringLiteral("encerrar %1 %2").arg(chave).arg(encerrada);
        return falha ? Result<void>(*falha) : Result<void>();
    }
    Result<void> converterParaIA(const QString &chave) override
    {
        chamadas << "converter " + chave;
        if (falha)
            return *falha;
        if (!converte) {
            avisoAtual = QStringLiteral("A thread não tem registro para mandar ao agente.");
            return {};
        }
        for (ThreadDeDemandas &t : lista)
            if (t.chave == chave)
                t.origem = "convertida";
        return {};
    }
    Result<bool> arquivarNoDeFora(const QString &referencia) override
    {
        chamadas << "arquivar " + referencia;
        if (falha && referencia == "th-1a2b.1")
            return *falha;
        return referencia == "th-1a2b.1";
    }
    std::optional<QString> aviso() const override { return avisoAtual; }
};

class JanelasFalsas final : public QObject, public JanelasDeImagemDaApi
{
public:
    bool abre = true;
    QStringList abertas;

    bool abrir(const QString &arquivo, const Demanda &d, const QString &titulo) override
    {
        abertas << arquivo + " | " + d.referencia + " | " + titulo;
        return abre;
    }
    bool abrirCaptura(const QString &arquivo, const QString &titulo) override
    {
        abertas << arquivo + " | " + titulo;
        return abre;
    }
};

class ApiDasThreadsTest : public HomeTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ListaDeProjetos::gravar(
            {QJsonObject{{"name", "Orçamento Anual"}, {"directory", "/p/orcamento"}}}));
        Demanda raiz = demanda("th-1a2b.1",
                               EstadoDemanda::emRevisao,
                               {demanda("th-1a2b.2", EstadoDemanda::emRevisao)});
        raiz.vista = true;
        raiz.relato = "feito";
        Demanda arquivada = demanda("th-1a2b.3", EstadoDemanda::aprovado);
        arquivada.arquivada = true;
        ThreadDeDemandas a = threadDaApi("th-1a2b", "Orçamento Anual", 5);
        a.demandas = {raiz, arquivada};
        modelo.lista = {
            a,
            threadDaApi("man-0001", "Orçamento Anual", 9, "manual"),
            threadDaApi("velha-0002", "Orçamento Anual", 30, "ditado", EstadoDaThread::encerrada),
            threadDaApi("outra-0003", "Outro", 20)};
        api.definirModelo(&modelo, &modelo);
    }

    ApiDoAgente::Resposta acao(const QJsonObject &corpo)
    {
        return api.atender("POST", "/api/threads", {}, corpo);
    }
    QString log()
    {
        Log::flush();
        QFile f(Log::caminho());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    ModeloFalso modelo;
    JanelasFalsas janelas;
    ApiDoAgente api;
};

TEST_F(ApiDasThreadsTest, WithoutAModelEveryThreadRouteAnswers503)
{
    ApiDoAgente semModelo;
    {
        ModeloFalso passageiro;
        semModelo.definirModelo(&passageiro, &passageiro);
        EXPECT_EQ(semModelo.atender("GET", "/api/threads", {}, {}).status, "200 OK");
    }
    for (const auto &r : {semModelo.atender("GET", "/api/threads", {}, {}),
                          semModelo.atender("GET", "/api/thread", {{"chave", "x"}}, {}),
                          semModelo.atender("POST", "/api/threads", {}, {{"acao", "pedir"}})}) {
        EXPECT_EQ(r.status, "503 Service Unavailable");
        EXPECT_EQ(erroDe(r), "janela ainda não montada");
    }
    const auto projetos = semModelo.atender("GET", "/api/projetos", {}, {});
    EXPECT_TRUE(projetos.corpo.toObject().value("emFoco").isNull());
}

TEST_F(ApiDasThreadsTest, ListsOpenThreadsNewestFirst)
{
    auto r = api.atender("GET", "/api/threads", {{"projeto", "orcamento anual"}}, {});
    ASSERT_EQ(r.status, "200 OK");
    QJsonObject corpo = r.corpo.toObject();
    EXPECT_EQ(corpo.value("projeto").toString(), "Orçamento Anual");
    QJsonArray lista = corpo.value("threads").toArray();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].toObject().value("chave").toString(), "man-0001");
    const QJsonObject a = lista[1].toObject();
    EXPECT_EQ(
        sDasThreads(a),
        R"({"arquivada":false,"chave":"th-1a2b","demandas":2,"link":"quenvar://thread/th-1a2b",)"
        R"("manual":false,"projeto":"Orçamento Anual","situacao":"aguardando o usuário",)"
        R"("titulo":"título th-1a2b","ultimaEm":"2026-11-10T10:05:00Z"})");

    lista = api.atender("GET", "/api/threads", {{"arquivadas", "sim"}}, {})
                .corpo.toObject()
                .value("threads")
                .toArray();
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista[0].toObject().value("chave").toString(), "velha-0002");
    EXPECT_TRUE(lista[0].toObject().value("arquivada").toBool());
    EXPECT_TRUE(
        api.atender("GET", "/api/threads", {}, {}).corpo.toObject().value("projeto").isNull());

    r = api.atender("GET", "/api/threads", {{"projeto", "Nada"}}, {});
    EXPECT_EQ(r.status, "404 Not Found");
    EXPECT_EQ(erroDe(r), "projeto Nada não encontrado");
}

TEST_F(ApiDasThreadsTest, ListsAreCapped)
{
    modelo.lista.clear();
    for (int i = 0; i < 600; ++i)
        modelo.lista << threadDaApi(
            QStringLiteral("t-%1").arg(i), i % 2 ? "Orçamento Anual" : "Outro", i % 60);
    EXPECT_EQ(api.atender("GET", "/api/threads", {}, {})
                  .corpo.toObject()
                  .value("threads")
                  .toArray()
                  .size(),
              60);
    EXPECT_EQ(api.atender("GET", "/api/threads", {{"projeto", "Orçamento Anual"}}, {})
                  .corpo.toObject()
                  .value("threads")
                  .toArray()
                  .size(),
              300);
}

TEST_F(ApiDasThreadsTest, OneThreadWithItsNodesInOrder)
{
    const auto r = api.atender("GET", "/api/thread", {{"chave", "th-1a2b"}}, {});
    ASSERT_EQ(r.status, "200 OK");
    const QJsonObject corpo = r.corpo.toObject();
    EXPECT_EQ(corpo.value("titulo").toString(), "título th-1a2b");
    EXPECT_FALSE(corpo.contains("situacao"));
    const QJsonArray nos = corpo.value("nos").toArray();
    ASSERT_EQ(nos.size(), 3);
    EXPECT_EQ(sDasThreads(nos[0]),
              R"({"em":"2026-11-10T12:00:00Z","nivel":0,"referencia":"th-1a2b.1","relato":"feito",)"
              R"("situacao":"relatada","texto":"texto de th-1a2b.1"})");
    EXPECT_EQ(nos[1].toObject().value("nivel").toInt(), 1);
    EXPECT_EQ(nos[1].toObject().value("situacao").toString(), "aguardando o usuário");
    EXPECT_TRUE(nos[2].toObject().value("arquivada").toBool());

    EXPECT_EQ(erroDe(api.atender("GET", "/api/thread", {}, {})),
              "thread (sem chave) não encontrada");
    EXPECT_EQ(erroDe(api.atender("GET", "/api/thread", {{"chave", "x"}}, {})),
              "thread x não encontrada");
}

TEST_F(ApiDasThreadsTest, AskingAnAgentMakesANewThread)
{
    QStringList pedidos;
    EXPECT_EQ(erroDe(acao({{"acao", "pedir"}, {"projeto", "Orçamento Anual"}, {"texto", "x"}})),
              "despacho indisponível");
    api.pedir = [&](const QString &texto, const QString &projeto, const QString &chave) {
        pedidos << texto + "|" + projeto + "|" + chave;
    };
    auto r = acao({{"acao", "pedir"}, {"projeto", "Sem projeto"}, {"texto", "x"}});
    EXPECT_EQ(r.status, "404 Not Found");
    EXPECT_EQ(erroDe(r), "projeto Sem projeto não encontrado");
    EXPECT_EQ(erroDe(acao({{"acao", "pedir"}, {"projeto", "orcamento anual"}, {"texto", "  "}})),
              "pedir pede texto");
    EXPECT_EQ(erroDe(acao({{"acao", "pedir"}})), "projeto (vazio) não encontrado");

    r = acao({{"acao", "pedir"},
              {"projeto", "orcamento anual"},
              {"texto", " faça \n"},
              {"titulo", " T "}});
    ASSERT_EQ(r.status, "200 OK") << sDasThreads(r.corpo);
    const QString chave = r.corpo.toObject().value("thread").toString();
    EXPECT_TRUE(QRegularExpression("^[a-z0-9-]{1,24}-[0-9a-f]{4}$").match(chave).hasMatch())
        << chave.toStdString();
    EXPECT_TRUE(chave.startsWith("orcamento-anual-"));
    EXPECT_EQ(r.corpo.toObject().value("link").toString(), "quenvar://thread/" + chave);
    EXPECT_EQ(pedidos, QStringList{"faça|Orçamento Anual|" + chave});
    EXPECT_TRUE(log().contains("api do agente: pedido a Orçamento Anual na thread " + chave));
    EXPECT_FALSE(r.corpo.toObject().contains("erroDoTitulo"));

    // The request goes even when its title cannot be kept, and the answer says so.
    home.write(".quenvar/reviews.json", "{");
    r = acao({{"acao", "pedir"}, {"projeto", "orcamento anual"}, {"texto", "y"}, {"titulo", "T2"}});
    ASSERT_EQ(r.status, "200 OK") << sDasThreads(r.corpo);
    EXPECT_EQ(pedidos.size(), 2);
    const QString erroDoTitulo = r.corpo.toObject().value("erroDoTitulo").toString();
    EXPECT_TRUE(erroDoTitulo.contains(home.file(".quenvar/reviews.json")))
        << erroDoTitulo.toStdString();
}

TEST_F(ApiDasThreadsTest, RecordsGoThroughTheHook)
{
    EXPECT_EQ(erroDe(acao({{"acao", "registrar"}})), "registrar pede projeto");
    EXPECT_EQ(erroDe(acao({{"acao", "registrar"}, {"projeto", "x"}})), "registrar pede texto");
    EXPECT_EQ(erroDe(acao({{"acao", "registrar"}, {"projeto", "x"}, {"texto", "t"}})),
              "registro indisponível");
    QStringList chamadas;
    api.registrar = [&](const QString &p, const QString &t, const auto &chave, const auto &titulo) {
        chamadas << p + "|" + t + "|" + chave.value_or("-") + "|" + titulo.value_or("-");
        return RespostaDoAgente{"201 Feito", QJsonObject{{"x", 1}}};
    };
    const auto r = acao({{"acao", "registrar"},
                         {"projeto", " orc "},
                         {"texto", " t "},
                         {"chave", ""},
                         {"titulo", " "}});
    EXPECT_EQ(r.status, "201 Feito");
    EXPECT_EQ(chamadas, QStringList{" orc |t|-|-"});
}

TEST_F(ApiDasThreadsTest, KeyBasedActions)
{
    const struct
    {
        QJsonObject corpo;
        const char *status;
        const char *erro;
    } recusas[] = {
        {{{"acao", "renomear"}}, "404 Not Found", "thread (sem chave) não encontrada"},
        {{{"acao", "voar"}, {"chave", "nada"}}, "404 Not Found", "thread nada não encontrada"},
        {{{"acao", "voar"}, {"chave", "th-1a2b"}},
         "400 Bad Request",
         "acao deve ser registrar, pedir, renomear, arquivar, reabrir, paraIA ou arquivarNo"},
        {{{"acao", "renomear"}, {"chave", "th-1a2b"}, {"titulo", "  "}},
         "400 Bad Request",
         "renomear pede titulo"},
        {{{"acao", "paraIA"}, {"chave", "th-1a2b"}},
         "409 Conflict",
         "a thread th-1a2b não é manual"},
        {{{"acao", "paraIA"}, {"chave", "man-0001"}},
         "409 Conflict",
         "A thread não tem registro para mandar ao agente."},
        {{{"acao", "arquivarNo"}, {"referencia", ""}},
         "400 Bad Request",
         "arquivarNo pede referencia (ex.: th-1a2b.3)"},
        {{{"acao", "arquivarNo"}, {"referencia", "th-9.9"}},
         "404 Not Found",
         "nó th-9.9 não encontrado"},
    };
    for (const auto &c : recusas) {
        const auto r = acao(c.corpo);
        EXPECT_EQ(r.status, c.status) << c.erro;
        EXPECT_EQ(erroDe(r), QString::fromUtf8(c.erro));
    }

    modelo.chamadas.clear();
    for (const auto &[a, chave] : {std::pair{"renomear", "th-1a2b"},
                                   std::pair{"arquivar", "velha-0002"},
                                   std::pair{"reabrir", "velha-0002"},
                                   std::pair{"arquivar", "th-1a2b"}}) {
        const auto r = acao({{"acao", a}, {"chave", chave}, {"titulo", " Novo "}});
        EXPECT_EQ(
            sDasThreads(r.corpo),
            QStringLiteral(
                R"({"chave":"%1","link":"quenvar://thread/%1","ok":true,"projeto":"Orçamento Anual"})")
                .arg(chave)
                .toStdString());
        EXPECT_TRUE(log().contains(QStringLiteral("api do agente: thread %1 — %2").arg(chave, a)));
    }
    EXPECT_EQ(modelo.chamadas,
              (QStringList{"titulo th-1a2b Novo", "encerrar velha-0002 0", "encerrar th-1a2b 1"}));

    modelo.converte = true;
    EXPECT_EQ(acao({{"acao", "paraIA"}, {"chave", "man-0001"}}).status, "200 OK");
    const auto no = acao({{"acao", "arquivarNo"}, {"referencia", "th-1a2b.1"}});
    EXPECT_EQ(sDasThreads(no.corpo), R"({"ok":true,"referencia":"th-1a2b.1"})");
    EXPECT_TRUE(log().contains("api do agente: nó th-1a2b.1 arquivado"));
}

// Before the first read of the history is in, no thread is answered missing (nor listed as
// none, nor changed): 503 with a time to ask again.
TEST_F(ApiDasThreadsTest, BeforeTheFirstHistoryReadThreadRoutesAnswer503AndRetryAfter)
{
    modelo.lido = false;
    for (const auto &r : {api.atender("GET", "/api/thread", {{"chave", "th-1a2b"}}, {}),
                          api.atender("GET", "/api/threads", {}, {}),
                          acao({{"acao", "renomear"}, {"chave", "th-1a2b"}, {"titulo", "x"}})}) {
        EXPECT_EQ(r.status, "503 Service Unavailable");
        EXPECT_EQ(r.tenteDepois, 1);
        EXPECT_EQ(erroDe(r), "histórico ainda sendo lido");
    }
    EXPECT_TRUE(modelo.chamadas.isEmpty());
    modelo.lido = true;
    EXPECT_EQ(api.atender("GET", "/api/thread", {{"chave", "th-1a2b"}}, {}).status, "200 OK");
}

// A review file or history that is there and does not read is named, never answered with the
// threads as they would look without it; the file is kept.
TEST_F(ApiDasThreadsTest, AnUnreadableReviewFileOrHistoryIsNamedByTheThreadReads)
{
    const auto leituras = [&] {
        return std::vector{api.atender("GET", "/api/thread", {{"chave", "th-1a2b"}}, {}),
                           api.atender("GET", "/api/threads", {}, {})};
    };
    home.write(".quenvar/reviews.json", "{\"th-1a2b\": ");
    for (const auto &r : leituras()) {
        EXPECT_EQ(r.status, "503 Service Unavailable");
        EXPECT_TRUE(erroDe(r).startsWith("arquivo ilegível (" + home.file(".quenvar/reviews.json") + ": "))
            << erroDe(r).toStdString();
    }
    EXPECT_EQ(home.read(".quenvar/reviews.json"), "{\"th-1a2b\": ");
    QFile::remove(home.file(".quenvar/reviews.json"));
    // A folder where the history should be cannot be opened as it.
    QDir().mkpath(home.file(".quenvar/history.jsonl"));
    for (const auto &r : leituras()) {
        EXPECT_EQ(r.status, "503 Service Unavailable");
        EXPECT_TRUE(erroDe(r).startsWith("histórico ilegível (" + home.file(".quenvar/history.jsonl")))
            << erroDe(r).toStdString();
    }
    QDir(home.file(".quenvar/history.jsonl")).removeRecursively();
    for (const auto &r : leituras())
        EXPECT_EQ(r.status, "200 OK");
}

// With projects.json there and unreadable, a project is never answered "not found" nor the
// list as empty: 503 names the file and why, and the file is kept.
TEST_F(ApiDasThreadsTest, AnUnreadableRegistryIsNamedNotTakenForAMissingProject)
{
    QFile f(ListaDeProjetos::caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[{\"name\": \"Orçamento Anual\",}");
    f.close();
    for (const auto &r : {api.atender("GET", "/api/projetos", {}, {}),
                          api.atender("GET", "/api/tarefas", {{"projeto", "Orçamento Anual"}}, {}),
                          api.atender("GET", "/api/threads", {{"projeto", "Orçamento Anual"}}, {}),
                          acao({{"acao", "pedir"}, {"projeto", "Orçamento Anual"}, {"texto", "x"}})}) {
        EXPECT_EQ(r.status, "503 Service Unavailable");
        EXPECT_TRUE(erroDe(r).startsWith("registro de projetos ilegível (" + ListaDeProjetos::caminho() + ": "))
            << erroDe(r).toStdString();
    }
    QFile lido(ListaDeProjetos::caminho());
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "[{\"name\": \"Orçamento Anual\",}");
}

// A rename, an archive or a conversion that did not reach reviews.json answers why, never
// "ok" nor a conflict: 503 while the file is unreadable, 500 when the write failed (a full disk).
TEST_F(ApiDasThreadsTest, ARenameOrArchiveThatWasNotWrittenAnswersWhy)
{
    for (const auto &[falha, status] :
         {std::pair{Error{DemandsStore::kReviewsIlegiveis,
                          "/h/reviews.json ilegível — não gravei por cima (linha 1, coluna 2)"},
                    "503 Service Unavailable"},
          std::pair{Error{28, "não consegui gravar /h/reviews.json (No space left on device)"},
                    "500 Internal Server Error"}}) {
        modelo.falha = falha;
        for (const auto &[a, chave] : {std::pair{"renomear", "th-1a2b"},
                                       std::pair{"arquivar", "th-1a2b"},
                                       std::pair{"reabrir", "velha-0002"},
                                       std::pair{"paraIA", "man-0001"}}) {
            SCOPED_TRACE(a);
            const auto r = acao({{"acao", a}, {"chave", chave}, {"titulo", "Novo"}});
            EXPECT_EQ(r.status, status);
            EXPECT_EQ(sDasThreads(r.corpo),
                      QJsonDocument(QJsonObject{{"error", falha.message}})
                          .toJson(QJsonDocument::Compact)
                          .toStdString());
        }
        // A record that is there and could not be archived is not "not found".
        const auto no = acao({{"acao", "arquivarNo"}, {"referencia", "th-1a2b.1"}});
        EXPECT_EQ(no.status, status);
        EXPECT_EQ(erroDe(no), falha.message);
    }
    EXPECT_FALSE(log().contains(QStringLiteral("api do agente: thread th-1a2b")));
}

TEST_F(ApiDasThreadsTest, AnnotationRequests)
{
    home.write("img/Foto.PNG", "não é bem png");
    home.write("img/nota.txt", "x");
    const QString foto = home.file("img/Foto.PNG");
    const QString lista = "(bmp, gif, heic, heif, jpeg, jpg, png, tif, tiff, webp)";
    const struct
    {
        QJsonObject corpo;
        const char *status;
        QString erro;
    } recusas[] = {
        {{}, "400 Bad Request", "anotar pede arquivo (caminho absoluto da imagem)"},
        {{{"arquivo", ""}}, "400 Bad Request", "anotar pede arquivo (caminho absoluto da imagem)"},
        {{{"arquivo", "https://x.com/a.png"}},
         "404 Not Found",
         "https://x.com/a.png não existe ou não é imagem " + lista},
        {{{"arquivo", "~/img/nota.txt"}},
         "404 Not Found",
         "~/img/nota.txt não existe ou não é imagem " + lista},
        {{{"arquivo", "/nada/a.png"}},
         "404 Not Found",
         "/nada/a.png não existe ou não é imagem " + lista},
        {{{"arquivo", foto}, {"referencia", "th-9.9"}},
         "404 Not Found",
         "nó th-9.9 não encontrado"},
        {{{"arquivo", foto}}, "503 Service Unavailable", "janela de imagem indisponível"},
    };
    for (const auto &c : recusas) {
        const auto r = api.atender("POST", "/api/anotar", {}, c.corpo);
        EXPECT_EQ(r.status, c.status) << c.erro.toStdString();
        EXPECT_EQ(erroDe(r), c.erro);
    }

    api.definirJanelas(&janelas, &janelas);
    auto r = api.atender(
        "POST", "/api/anotar", {}, {{"arquivo", "~/img/Foto.PNG"}, {"referencia", "th-1a2b.2"}});
    EXPECT_EQ(
        sDasThreads(r.corpo),
        QStringLiteral(R"({"aberta":"%1","thread":"th-1a2b","volta":"retrabalho de th-1a2b.2"})")
            .arg(foto)
            .toStdString());
    r = api.atender("POST", "/api/anotar", {}, {{"arquivo", "file://" + foto}});
    EXPECT_EQ(sDasThreads(r.corpo),
              QStringLiteral("{\"aberta\":\"%1\",\"volta\":\"captura (sem nó)\"}")
                  .arg(foto)
                  .toStdString());
    EXPECT_EQ(
        janelas.abertas,
        (QStringList{foto + " | th-1a2b.2 | Foto.PNG · título th-1a2b", foto + " | Foto.PNG"}));
    EXPECT_TRUE(log().contains("anotar: agente abriu Foto.PNG para th-1a2b.2"));
    EXPECT_TRUE(log().contains("anotar: agente abriu Foto.PNG sem nó"));

    janelas.abre = false;
    r = api.atender("POST", "/api/anotar", {}, {{"arquivo", foto}});
    EXPECT_EQ(r.status, "422 Unprocessable Entity");
    EXPECT_EQ(erroDe(r), "Foto.PNG não abriu como imagem");

    ApiDoAgente semModelo;
    semModelo.definirJanelas(&janelas, &janelas);
    EXPECT_EQ(erroDe(semModelo.atender(
                  "POST", "/api/anotar", {}, {{"arquivo", foto}, {"referencia", "x"}})),
              "janela ainda não montada");
}

TEST_F(ApiDasThreadsTest, HostingForAgents)
{
    int perguntas = 0;
    api.senhaGuardada = [&] {
        ++perguntas;
        return true;
    };
    auto corpo = api.atender("GET", "/api/hospedagem", {}, {}).corpo.toObject();
    EXPECT_TRUE(corpo.value("habilitada").toBool());
    EXPECT_FALSE(corpo.value("configurada").toBool());
    EXPECT_EQ(corpo.value("usuario").toString(), "root");
    EXPECT_EQ(corpo.value("porta").toInt(), 22);
    EXPECT_EQ(corpo.value("autenticacao").toString(), "chave");
    EXPECT_EQ(corpo.value("chave").toString(), home.file(".ssh/id_ed25519"));
    EXPECT_EQ(corpo.value("ssh").toString(),
              QStringLiteral("ssh -i %1 -p 22 root@").arg(home.file(".ssh/id_ed25519")));
    EXPECT_EQ(perguntas, 0);

    Config c = Config::load();
    c.hospedagem = Hospedagem{" 1.2.3.4 ", "", 2222, "senha", "~/k", "ex.com", "n", std::nullopt};
    c.save();
    corpo = api.atender("GET", "/api/hospedagem", {}, {}).corpo.toObject();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(corpo.value("senhaGuardada").toBool());
    EXPECT_EQ(sDasThreads(corpo.value("senhaNoKeychain")),
              R"({"conta":"vps","servico":"Tarvix — hospedagem"})");
    EXPECT_FALSE(corpo.contains("chave"));
    EXPECT_EQ(corpo.value("ssh").toString(), "ssh -p 2222 root@1.2.3.4");
    EXPECT_EQ(corpo.value("endereco").toString(), " 1.2.3.4 ");
    EXPECT_FALSE(QJsonDocument(corpo).toJson().toLower().contains("password"));
}

TEST(Hospedagem, DescriptionForAgents)
{
    Hospedagem h = Hospedagem::padrao();
    h.habilitada = false;
    h.endereco = "x";
    EXPECT_EQ(
        sDasThreads(h.paraAgentes(false)),
        R"({"aviso":"Hospedagem desligada nos Ajustes: não há servidor padrão. Siga as instruções do projeto sobre onde publicar.","configurada":false,"habilitada":false})");

    h.habilitada = true;
    h.usuario = "o'neil";
    h.chave = "/chaves/minha chave";
    const QJsonObject o = h.paraAgentes(false);
    EXPECT_EQ(o.value("ssh").toString(), R"(ssh -i '/chaves/minha chave' -p 22 'o'\''neil@x')");
    EXPECT_TRUE(o.value("aviso").toString().contains("não roda o Tarvix"));

    for (const auto &[usuario, endereco] : {std::pair{"-oProxyCommand=x", "host"},
                                            std::pair{"u", "-oProxyCommand=x"},
                                            std::pair{"u", "ho\nst"}}) {
        h.usuario = usuario;
        h.endereco = endereco;
        const QJsonObject recusa = h.paraAgentes(false);
        EXPECT_FALSE(recusa.contains("ssh")) << usuario << endereco;
        EXPECT_TRUE(recusa.value("aviso").toString().contains("Sem comando ssh")) << usuario;
    }
}

} // namespace

namespace {

TEST(HospedagemSenha, AsksTheKeychainWithoutKeepingTheSecret)
{
    TestHome home;
    Keychain::definirSomenteArquivoParaTeste(true);
    EXPECT_FALSE(Hospedagem::senhaGuardada());
    Keychain::gravar(
        "Tarvix — hospedagem", "vps", "segredo", [](Keychain::Status, const QString &) {});
    EXPECT_TRUE(Hospedagem::senhaGuardada());

    Config c = Config::load();
    c.hospedagem = Hospedagem::padrao();
    c.hospedagem->autenticacao = "senha";
    c.save();
    ApiDoAgente api;
    const auto r = api.atender("GET", "/api/hospedagem", {}, {});
    EXPECT_TRUE(r.corpo.toObject().value("senhaGuardada").toBool());
    EXPECT_FALSE(QJsonDocument(r.corpo.toObject()).toJson().contains("segredo"));
    Keychain::definirSomenteArquivoParaTeste(false);
}

} // namespace
