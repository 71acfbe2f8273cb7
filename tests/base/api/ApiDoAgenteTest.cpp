#include "base/api/ApiDoAgente.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/Log.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TaskStoreSignals.h"
#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"

namespace {

// Counts the task store's change notices while it lives.
class Avisos
{
public:
    Avisos()
    {
        m_conexao = QObject::connect(TaskStoreSignals::instance(),
                                     &TaskStoreSignals::mudaramDeFora,
                                     [this](const QObject *) { ++m_contagem; });
    }
    ~Avisos() { QObject::disconnect(m_conexao); }
    int count() const { return m_contagem; }

private:
    QMetaObject::Connection m_conexao;
    int m_contagem = 0;
};

std::string sDaApi(const QJsonValue &v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return v.toVariant().toString().toStdString();
}

QJsonObject projetoJson(const QString &nome, const QString &pasta)
{
    return {{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}};
}

class ApiDoAgenteTest : public HomeTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ListaDeProjetos::gravar({projetoJson("Orçamento", "/p/orcamento/"),
                                              projetoJson("Casa", "/p/casa"),
                                              projetoJson("Interno", "/p/casa/interno")}));
    }

    ApiDoAgente::Resposta get(const QString &rota, const QMap<QString, QString> &consulta = {})
    {
        return api.atender("GET", rota, consulta, {});
    }
    ApiDoAgente::Resposta post(const QString &rota, const QJsonObject &corpo)
    {
        return api.atender("POST", rota, {}, corpo);
    }
    QJsonObject tarefa(const QJsonObject &corpo)
    {
        const auto r = post("/api/tarefas", corpo);
        EXPECT_EQ(r.status, "200 OK") << sDaApi(r.corpo);
        return r.corpo.toObject().value("tarefa").toObject();
    }
    QString criar(const QString &titulo, const QString &projeto = "Casa")
    {
        return tarefa({{"acao", "criar"}, {"projeto", projeto}, {"titulo", titulo}})
            .value("id")
            .toString();
    }
    QString log()
    {
        Log::flush();
        QFile f(Log::caminho());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    ApiDoAgente api;
};

TEST_F(ApiDoAgenteTest, DispatchAnswers405ForUnpairedMethods)
{
    const struct
    {
        const char *metodo;
        const char *rota;
    } cases[] = {{"DELETE", "/api/tarefas"},
                 {"POST", "/api/projetos"},
                 {"GET", "/api/anotar"},
                 {"get", "/api/projetos"},
                 {"POST", "/api/hospedagem"}};
    for (const auto &c : cases) {
        const auto r = api.atender(c.metodo, c.rota, {}, {});
        EXPECT_EQ(r.status, "405 Method Not Allowed");
        EXPECT_EQ(r.corpo.toObject().value("error").toString(),
                  QStringLiteral("%1 não vale em %2").arg(c.metodo, c.rota));
    }
}

TEST_F(ApiDoAgenteTest, ResolvesProjectsLoosely)
{
    const struct
    {
        QJsonValue valor;
        std::optional<QString> nome;
    } cases[] = {{"Orçamento", "Orçamento"},
                 {"  ORCAMENTO \n", "Orçamento"},
                 {"orcamento", "Orçamento"},
                 {"sem projeto", "Sem projeto"},
                 {"SEM PROJÉTO", "Sem projeto"},
                 {"Sem projeto", "Sem projeto"},
                 {"   ", std::nullopt},
                 {"", std::nullopt},
                 {3, std::nullopt},
                 {QJsonValue(), std::nullopt},
                 {"Nenhum", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(ApiDoAgente::projeto(c.valor), c.nome) << sDaApi(c.valor);
}

TEST_F(ApiDoAgenteTest, FolderOwnerIsTheInnermostProject)
{
    const struct
    {
        const char *pasta;
        std::optional<QString> dono;
    } cases[] = {{"/p/orcamento/.worktrees/x", "Orçamento"},
                 {"/p/orcamento", "Orçamento"},
                 {"/p/orcamento//a/../", "Orçamento"},
                 {"/p/orcamentox", std::nullopt},
                 {"/p/casa/interno/src", "Interno"},
                 {"/p/casa/outro", "Casa"},
                 {"/q", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(ApiDoAgente::donoDaPasta(c.pasta), c.dono) << c.pasta;
}

TEST_F(ApiDoAgenteTest, ProjectListMarksTheFolderOwnerAndCountsOpenTasks)
{
    criar("uma");
    const QString feita = criar("feita");
    post("/api/tarefas", {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", feita}});
    post("/api/tarefas",
         {{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "Seção"}, {"tipo", "cabecalho"}});

    auto r = get("/api/projetos", {{"pasta", "/p/orcamento/.worktrees/x"}});
    ASSERT_EQ(r.status, "200 OK");
    QJsonObject corpo = r.corpo.toObject();
    EXPECT_EQ(corpo.value("daPasta").toString(), "Orçamento");
    EXPECT_TRUE(corpo.value("emFoco").isNull());
    const QJsonArray lista = corpo.value("projetos").toArray();
    ASSERT_EQ(lista.size(), 3);
    int marcados = 0;
    for (const QJsonValue &p : lista)
        marcados += p.toObject().contains("daPasta");
    EXPECT_EQ(marcados, 1);
    EXPECT_TRUE(lista[0].toObject().value("daPasta").toBool());
    EXPECT_EQ(lista[0].toObject().value("pasta").toString(), "/p/orcamento/");
    EXPECT_EQ(lista[1].toObject().value("tarefasAbertas").toInt(), 1);

    corpo = get("/api/projetos", {{"pasta", "/p/orcamentox"}}).corpo.toObject();
    EXPECT_FALSE(corpo.contains("daPasta"));
    for (const QJsonValue &p : corpo.value("projetos").toArray())
        EXPECT_FALSE(p.toObject().contains("daPasta"));
}

TEST_F(ApiDoAgenteTest, CreateKeepsTheTitleLiteralAndAppliesFields)
{
    Avisos avisos;
    const QJsonObject t = tarefa({{"acao", "criar"},
                                  {"projeto", "orcamento"},
                                  {"titulo", "  Ligar amanhã #casa "},
                                  {"vence", "2026-11-10T15:30:00-03:00"},
                                  {"tags", QJsonArray{" #um ", "d#o#is", "#", 3}},
                                  {"nivel", 5},
                                  {"notas", "  n  "}});
    EXPECT_EQ(t.value("titulo").toString(), "Ligar amanhã #casa");
    EXPECT_EQ(t.value("vence").toString(), "2026-11-10T18:30:00Z");
    EXPECT_FALSE(t.contains("tags")) << "a list with a non-text element changes nothing";
    EXPECT_EQ(t.value("nivel").toInt(), 3);
    EXPECT_EQ(t.value("notas").toString(), "n");
    EXPECT_EQ(t.value("tipo").toString(), "tarefa");
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("api do agente: tarefa %1 criada · Orçamento")
                                   .arg(t.value("id").toString())));

    const QJsonObject u = tarefa({{"acao", "criar"},
                                  {"projeto", "Casa"},
                                  {"titulo", "dia"},
                                  {"vence", "2026-11-10"},
                                  {"tags", QJsonArray{" #um ", "d#o#is", "#"}},
                                  {"nivel", 0}});
    EXPECT_EQ(u.value("vence").toString(), "2026-11-10");
    EXPECT_EQ(u.value("tags").toArray(), (QJsonArray{"um", "dois"}));
    EXPECT_FALSE(u.contains("nivel"));
}

TEST_F(ApiDoAgenteTest, CreateAfterAnAnchorAndRefusals)
{
    const QString cabecalho
        = tarefa({{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "S"}, {"tipo", "cabecalho"}})
              .value("id")
              .toString();
    criar("depois");
    const QString nova
        = tarefa({{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "n"}, {"depoisDe", cabecalho}})
              .value("id")
              .toString();
    const auto lista = get("/api/tarefas", {{"projeto", "casa"}}).corpo.toObject();
    EXPECT_EQ(lista.value("projeto").toString(), "Casa");
    const QJsonArray rows = lista.value("tarefas").toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].toObject().value("id").toString(), nova);

    Avisos avisos;
    const struct
    {
        QJsonObject corpo;
        const char *status;
        const char *erro;
    } cases[] = {
        {{{"acao", "criar"}, {"projeto", "Nada"}}, "404 Not Found", "projeto Nada não encontrado"},
        {{{"acao", "criar"}}, "404 Not Found", "projeto (vazio) não encontrado"},
        {{{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", " "}},
         "400 Bad Request",
         "criar pede titulo"},
        {{{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "x"}, {"vence", " sexta "}},
         "400 Bad Request",
         "vence não é uma data ISO 8601: sexta"},
        {{{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "x"}, {"vence", "10-11-2026"}},
         "400 Bad Request",
         "vence não é uma data ISO 8601: 10-11-2026"},
        {{{"projeto", "Casa"}, {"id", nova}},
         "400 Bad Request",
         "acao deve ser criar, alterar, concluir, reabrir, apagar ou mover"},
        {{{"acao", "voar"}, {"projeto", "Casa"}, {"id", "tar-zzzz"}},
         "404 Not Found",
         "tarefa tar-zzzz não está em Casa"},
        {{{"acao", "apagar"}, {"projeto", "Casa"}},
         "404 Not Found",
         "tarefa (sem id) não está em Casa"},
        {{{"acao", "alterar"}, {"projeto", "Casa"}, {"id", nova}, {"titulo", "  "}},
         "400 Bad Request",
         "titulo não pode ficar vazio"},
        {{{"acao", "mover"}, {"projeto", "Casa"}, {"id", nova}, {"para", 1}},
         "404 Not Found",
         "projeto de destino (vazio) não encontrado"},
        {{{"acao", "mover"}, {"projeto", "Casa"}, {"id", nova}, {"para", "CASA"}},
         "409 Conflict",
         "a tarefa já está em Casa"},
    };
    for (const auto &c : cases) {
        const auto r = post("/api/tarefas", c.corpo);
        EXPECT_EQ(r.status, c.status) << c.erro;
        EXPECT_EQ(r.corpo.toObject().value("error").toString(), QString::fromUtf8(c.erro));
    }
    EXPECT_EQ(avisos.count(), 0);
    EXPECT_EQ(CaixaDeTarefas::abertas("Casa").size(), 3) << "refused creations leave no row";
}

TEST_F(ApiDoAgenteTest, ChangeCompleteReopenMoveAndDelete)
{
    const QString id = tarefa({{"acao", "criar"},
                               {"projeto", "Casa"},
                               {"titulo", "t"},
                               {"notas", "n"},
                               {"link", "https://x"},
                               {"vence", "2026-11-10T10:00"}})
                           .value("id")
                           .toString();
    QJsonObject t = tarefa({{"acao", "alterar"},
                            {"projeto", "Casa"},
                            {"id", id},
                            {"notas", QJsonValue()},
                            {"link", ""},
                            {"vence", QJsonValue()}});
    EXPECT_FALSE(t.contains("notas") || t.contains("link") || t.contains("vence")) << sDaApi(t);

    const QJsonObject feita = tarefa({{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}});
    const QJsonObject deNovo = tarefa({{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}});
    EXPECT_EQ(deNovo.value("concluidaEm"), feita.value("concluidaEm"));
    EXPECT_TRUE(get("/api/tarefas", {{"projeto", "Casa"}})
                    .corpo.toObject()
                    .value("tarefas")
                    .toArray()
                    .isEmpty());
    EXPECT_EQ(get("/api/tarefas", {{"projeto", "Casa"}, {"concluidas", "1"}})
                  .corpo.toObject()
                  .value("tarefas")
                  .toArray()
                  .size(),
              1);
    EXPECT_TRUE(get("/api/tarefas", {{"projeto", "Casa"}, {"concluidas", "True"}})
                    .corpo.toObject()
                    .value("tarefas")
                    .toArray()
                    .isEmpty());
    EXPECT_FALSE(
        tarefa({{"acao", "reabrir"}, {"projeto", "Casa"}, {"id", id}}).contains("concluidaEm"));

    const auto movida
        = post("/api/tarefas",
               {{"acao", "mover"}, {"projeto", "Casa"}, {"id", id}, {"para", "sem projeto"}});
    EXPECT_EQ(movida.corpo.toObject().value("projeto").toString(), "Sem projeto");
    EXPECT_TRUE(log().contains(
        QStringLiteral("api do agente: tarefa %1 movida de Casa · Sem projeto").arg(id)));

    const auto apagada
        = post("/api/tarefas", {{"acao", "apagar"}, {"projeto", "Sem projeto"}, {"id", id}});
    EXPECT_EQ(apagada.status, "200 OK");
    EXPECT_TRUE(apagada.corpo.toObject().value("ok").toBool());
    EXPECT_FALSE(apagada.corpo.toObject().contains("tarefa"));
    EXPECT_TRUE(CaixaDeTarefas::abertas("Sem projeto").isEmpty());
}

TEST_F(ApiDoAgenteTest, CompletingARecurringTaskAnswersTheNextOne)
{
    const QString id = criar("diária");
    Tarefa t = CaixaDeTarefas::abertas("Casa").first();
    t.vence = QDateTime(QDate(2026, 11, 10), QTime(12, 0), Qt::UTC);
    t.repeticaoPadrao = QStringLiteral(R"({"type":"days","interval":1})");
    CaixaDeTarefas::guardar(t, "Casa");
    const auto r = post("/api/tarefas", {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}});
    const QJsonObject proxima = r.corpo.toObject().value("proxima").toObject();
    ASSERT_FALSE(proxima.isEmpty()) << sDaApi(r.corpo);
    EXPECT_NE(proxima.value("id").toString(), id);
    EXPECT_FALSE(proxima.contains("concluidaEm"));
    EXPECT_EQ(proxima.value("repeticao").toObject().value("tipo").toString(), "absolute");
    EXPECT_EQ(proxima.value("vence").toString(),
              ApiDoAgente::diaLocal(QDateTime(QDate(2026, 11, 11), QTime(12, 0), Qt::UTC)));
}

TEST_F(ApiDoAgenteTest, AnUnreadableTaskFileIsNamedWithItsFaultByEveryTaskRoute)
{
    struct Conteudo
    {
        const char *nome;
        QByteArray bytes; // empty: a folder stands where the file should be
        QString motivo;
    };
    const QList<Conteudo> conteudos = {
        {"not JSON", "{ não é json", QStringLiteral("linha 1, coluna")},
        {"wrong shape", "[1, 2]", QStringLiteral("o conteúdo não tem a forma esperada")},
        {"a folder", {}, QString()},
    };
    const QString arquivo = home.file(".quenvar/tarefas.json");
    for (const Conteudo &c : conteudos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(arquivo));
        else
            home.write(".quenvar/tarefas.json", c.bytes);
        Avisos avisos;
        const QList<ApiDoAgente::Resposta> respostas = {
            post("/api/tarefas", {{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "x"}}),
            post("/api/tarefas",
                 {{"acao", "alterar"}, {"projeto", "Casa"}, {"id", "tar-1"}, {"titulo", "y"}}),
            post("/api/tarefas", {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", "tar-1"}}),
            post("/api/tarefas", {{"acao", "apagar"}, {"projeto", "Casa"}, {"id", "tar-1"}}),
            get("/api/tarefas", {{"projeto", "Casa"}}),
        };
        for (const ApiDoAgente::Resposta &r : respostas) {
            EXPECT_EQ(r.status, "503 Service Unavailable") << sDaApi(r.corpo);
            const QString texto = r.corpo.toObject().value("error").toString();
            EXPECT_TRUE(texto.startsWith("arquivo de tarefas ilegível (" + arquivo + ": "))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(c.motivo)) << texto.toStdString();
        }
        EXPECT_EQ(avisos.count(), 0);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(home.read(".quenvar/tarefas.json"), c.bytes);
        }
        EXPECT_EQ(QFileInfo(arquivo).isDir(), c.bytes.isEmpty());
    }
}

TEST_F(ApiDoAgenteTest, AChangeTheStoreCouldNotWriteIsNeverAnsweredAsDone)
{
    const QString id = criar("Antes");
    const QString feita = criar("Feita");
    post("/api/tarefas", {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", feita}});
    const QByteArray antes = home.read(".quenvar/tarefas.json");
    ASSERT_GT(antes.size(), 64);
    const QJsonObject casos[] = {
        {{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "Nova"}},
        {{"acao", "alterar"}, {"projeto", "Casa"}, {"id", id}, {"titulo", "Outra"}},
        {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}},
        {{"acao", "reabrir"}, {"projeto", "Casa"}, {"id", feita}},
        {{"acao", "mover"}, {"projeto", "Casa"}, {"id", id}, {"para", "Orçamento"}},
        {{"acao", "apagar"}, {"projeto", "Casa"}, {"id", id}},
    };
    Avisos avisos;
    {
        const ArquivosPequenos limite(64);
        for (const QJsonObject &caso : casos) {
            const auto r = post("/api/tarefas", caso);
            EXPECT_EQ(r.status, "500 Internal Server Error") << sDaApi(caso);
            // Named with the file and why.
            const QString erro = r.corpo.toObject().value("error").toString();
            EXPECT_TRUE(erro.startsWith(QStringLiteral("não consegui gravar o arquivo de tarefas (")
                                        + home.file(".quenvar/tarefas.json")
                                        + QStringLiteral(": ")))
                << erro.toStdString();
        }
    }
    EXPECT_EQ(avisos.count(), 0);
    EXPECT_EQ(home.read(".quenvar/tarefas.json"), antes);
}

TEST_F(ApiDoAgenteTest, AcceptedDates)
{
    const struct
    {
        const char *texto;
        const char *utc; // nullptr: refused
        bool comHora;
    } cases[] = {{"2026-11-10T18:30:00Z", "2026-11-10T18:30:00Z", true},
                 {"2026-11-10T18:30:00.750+01:00", "2026-11-10T17:30:00Z", true},
                 {"2026-11-10T18:30:00+0100", "2026-11-10T17:30:00Z", true},
                 {"2026-02-30", nullptr, false},
                 {"10/11/2026", nullptr, false},
                 {"2026-11-10T25:00:00Z", nullptr, false},
                 {"amanhã", nullptr, false}};
    for (const auto &c : cases) {
        const auto d = ApiDoAgente::data(QString::fromUtf8(c.texto));
        if (!c.utc) {
            EXPECT_FALSE(d) << c.texto;
            continue;
        }
        ASSERT_TRUE(d) << c.texto;
        EXPECT_EQ(DatasDasTarefas::texto(d->first), c.utc);
        EXPECT_EQ(d->second, c.comHora);
    }
    const auto local = ApiDoAgente::data("2026-11-10 09:15");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->first, QDateTime(QDate(2026, 11, 10), QTime(9, 15)));
    const auto dia = ApiDoAgente::data("2026-11-10");
    ASSERT_TRUE(dia);
    EXPECT_FALSE(dia->second);
    EXPECT_EQ(dia->first, QDateTime(QDate(2026, 11, 10), QTime(0, 0)));
}

} // namespace

TEST_F(ApiDoAgenteTest, TaskCallsFromSeveralThreadsAndTheWindowAreEachAnsweredOnceInTheFile)
{
    const struct
    {
        const char *nome;
        int clientes;
        int porCliente;
        int daJanela;
    } casos[] = {
        {"one client", 1, 20, 0},
        {"four clients and the window", 4, 10, 10},
        {"eight clients and the window", 8, 6, 6},
    };
    const auto noDisco = [] {
        QFile f(CaixaDeTarefas::url());
        f.open(QIODevice::ReadOnly);
        return CaixaDeTarefas::decodificar(f.readAll()).value_or(CaixaDeTarefas::Mapa());
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(CaixaDeTarefas::gravar({}));
        std::atomic<int> falhas = 0;
        std::vector<std::thread> clientes;
        for (int c = 0; c < caso.clientes; ++c)
            clientes.emplace_back([&, c] {
                for (int i = 0; i < caso.porCliente; ++i) {
                    const QJsonObject corpo{{"acao", "criar"},
                                            {"projeto", "Casa"},
                                            {"titulo", QStringLiteral("c%1 n%2").arg(c).arg(i)}};
                    const auto r = ApiDoAgente::tarefaNaFila("POST", {}, corpo)();
                    const QJsonObject dela = r.corpo.toObject().value("tarefa").toObject();
                    // Answered once the row is in the file, as the answer shows it.
                    const auto linhas = noDisco().value("Casa");
                    const bool noArquivo
                        = std::any_of(linhas.begin(), linhas.end(), [&](const Tarefa &t) {
                              return ApiDoAgente::json(t) == dela;
                          });
                    if (r.status != "200 OK" || !noArquivo)
                        ++falhas;
                }
            });
        // The window's own edits meanwhile, on the main thread: a new row, then its change.
        for (int i = 0; i < caso.daJanela; ++i) {
            const QString titulo = QStringLiteral("janela n%1").arg(i);
            const auto nova = CaixaDeTarefas::acrescentar(
                titulo, "Casa", Tarefa::Tipo::tarefa, std::nullopt, [&](Tarefa &t) {
                    t.titulo = titulo;
                });
            ASSERT_TRUE(nova);
            Tarefa alterada = *nova;
            alterada.notas = QStringLiteral("da janela");
            EXPECT_TRUE(CaixaDeTarefas::guardar(alterada, "Casa"));
        }
        for (auto &t : clientes)
            t.join();
        EXPECT_EQ(falhas, 0);

        // None lost, each numbered after the largest as one call at a time does, each writer's
        // rows in the order it sent them.
        QList<Tarefa> linhas = noDisco().value("Casa");
        ASSERT_EQ(linhas.size(), caso.clientes * caso.porCliente + caso.daJanela);
        std::sort(linhas.begin(), linhas.end(), [](const Tarefa &a, const Tarefa &b) {
            return a.ordem < b.ordem;
        });
        QMap<QString, int> ultimoDe;
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            const Tarefa &linha = linhas[k];
            EXPECT_EQ(linha.ordem, (k + 1) * 10) << linha.titulo.toStdString();
            const QStringList partes = linha.titulo.split(u' ');
            ASSERT_EQ(partes.size(), 2);
            const int n = partes[1].mid(1).toInt();
            EXPECT_EQ(n, ultimoDe.value(partes[0], -1) + 1) << linha.titulo.toStdString();
            ultimoDe[partes[0]] = n;
            EXPECT_EQ(linha.notas.has_value(), partes[0] == u"janela");
        }
    }
}

TEST_F(ApiDoAgenteTest, TaskCallsHandedInOneAfterAnotherActInThatOrder)
{
    const QString id = criar("Primeira");
    // Handed in before anyone waits: the later calls act on what the earlier ones did.
    const auto alterar = ApiDoAgente::tarefaNaFila(
        "POST", {}, {{"acao", "alterar"}, {"projeto", "Casa"}, {"id", id}, {"titulo", "Segunda"}});
    const auto concluir = ApiDoAgente::tarefaNaFila(
        "POST", {}, {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}});
    const auto listar = ApiDoAgente::tarefaNaFila("GET", {{"projeto", "Casa"}}, {});
    const auto apagar = ApiDoAgente::tarefaNaFila(
        "POST", {}, {{"acao", "apagar"}, {"projeto", "Casa"}, {"id", id}});
    const auto reabrir = ApiDoAgente::tarefaNaFila(
        "POST", {}, {{"acao", "reabrir"}, {"projeto", "Casa"}, {"id", id}});

    // Waited for out of order, each answers as it stood in line.
    const auto r5 = reabrir();
    const auto r2 = concluir();
    const auto r1 = alterar();
    const auto r4 = apagar();
    const auto r3 = listar();
    EXPECT_EQ(r1.status, "200 OK");
    EXPECT_EQ(r1.corpo.toObject().value("tarefa").toObject().value("titulo"), "Segunda");
    EXPECT_FALSE(r1.corpo.toObject().value("tarefa").toObject().contains("concluidaEm"));
    EXPECT_EQ(r2.status, "200 OK");
    EXPECT_EQ(r2.corpo.toObject().value("tarefa").toObject().value("titulo"), "Segunda");
    EXPECT_TRUE(r2.corpo.toObject().value("tarefa").toObject().contains("concluidaEm"));
    // The listing waited for the changes before it: the row is done, so it is left out.
    EXPECT_EQ(r3.status, "200 OK");
    EXPECT_EQ(r3.corpo.toObject().value("tarefas").toArray().size(), 0) << sDaApi(r3.corpo);
    EXPECT_EQ(r4.status, "200 OK");
    EXPECT_EQ(r5.status, "404 Not Found") << sDaApi(r5.corpo);
    EXPECT_TRUE(CaixaDeTarefas::abertas("Casa").isEmpty());
}

TEST_F(ApiDoAgenteTest, TaskCallsWaitingTogetherAreWrittenOnceInOrderAndAnsweredFromTheFile)
{
    const QString antiga = criar("Antiga");
    int escritas = 0;
    CaixaDeTarefas::aoGravar = [&] { ++escritas; };
    const auto criarNaFila = [](const QString &titulo, const QString &projeto = "Casa") {
        return ApiDoAgente::tarefaNaFila(
            "POST", {}, {{"acao", "criar"}, {"projeto", projeto}, {"titulo", titulo}});
    };
    std::vector<std::function<ApiDoAgente::Resposta()>> chamadas{
        criarNaFila("Um"),
        criarNaFila("Dois"),
        criarNaFila("Perdida", "Nenhum"),
        ApiDoAgente::tarefaNaFila(
            "POST",
            {},
            {{"acao", "alterar"}, {"projeto", "Casa"}, {"id", antiga}, {"titulo", "Velha"}}),
        criarNaFila("Tres"),
    };
    // Waited for last first: the whole line goes into the file in one write, and every
    // answer names a row the file holds as answered.
    std::vector<ApiDoAgente::Resposta> respostas(chamadas.size());
    for (size_t i = chamadas.size(); i-- > 0;) {
        respostas[i] = chamadas[i]();
        if (respostas[i].status != "200 OK")
            continue;
        const auto noDisco = CaixaDeTarefas::decodificar(home.read(".quenvar/tarefas.json"));
        ASSERT_TRUE(noDisco);
        const QJsonObject dita = respostas[i].corpo.toObject().value("tarefa").toObject();
        const auto &linhas = noDisco->value("Casa");
        const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const Tarefa &t) {
            return t.id == dita.value("id").toString();
        });
        ASSERT_NE(linha, linhas.end()) << i;
        EXPECT_EQ(ApiDoAgente::json(*linha), dita) << i;
    }
    EXPECT_EQ(escritas, 1);
    EXPECT_EQ(respostas[2].status, "404 Not Found") << sDaApi(respostas[2].corpo);
    EXPECT_EQ(respostas[3].corpo.toObject().value("tarefa").toObject().value("titulo"), "Velha");
    // Each creation took the place after the ones handed in before it.
    QStringList titulos;
    for (const Tarefa &t : CaixaDeTarefas::abertas("Casa"))
        titulos << t.titulo;
    EXPECT_EQ(titulos, (QStringList{"Velha", "Um", "Dois", "Tres"}));
    CaixaDeTarefas::aoGravar = nullptr;
}

TEST_F(ApiDoAgenteTest, AFailedWriteAnswersEveryCallItCarriedAsEachWouldBeAnsweredAlone)
{
    const QString id = criar("Antes");
    const QByteArray antes = home.read(".quenvar/tarefas.json");
    const QJsonObject corpos[] = {
        {{"acao", "criar"}, {"projeto", "Casa"}, {"titulo", "Nova"}},
        {{"acao", "criar"}, {"projeto", "Nenhum"}, {"titulo", "Perdida"}},
        {{"acao", "alterar"}, {"projeto", "Casa"}, {"id", id}, {"titulo", "Outra"}},
        {{"acao", "apagar"}, {"projeto", "Casa"}, {"id", "tar-nada"}},
        {{"acao", "concluir"}, {"projeto", "Casa"}, {"id", id}},
    };
    Avisos avisos;
    const ArquivosPequenos limite(64);
    std::vector<ApiDoAgente::Resposta> sozinhas;
    for (const QJsonObject &corpo : corpos)
        sozinhas.push_back(ApiDoAgente::tarefaNaFila("POST", {}, corpo)());
    std::vector<std::function<ApiDoAgente::Resposta()>> juntas;
    for (const QJsonObject &corpo : corpos)
        juntas.push_back(ApiDoAgente::tarefaNaFila("POST", {}, corpo));
    for (size_t i = juntas.size(); i-- > 0;) {
        const auto r = juntas[i]();
        EXPECT_EQ(r.status, sozinhas[i].status) << i;
        EXPECT_EQ(r.corpo, sozinhas[i].corpo) << i << sDaApi(r.corpo);
    }
    EXPECT_EQ(sozinhas[0].status, "500 Internal Server Error");
    EXPECT_TRUE(sozinhas[0].corpo.toObject().value("error").toString().startsWith(
        QStringLiteral("não consegui gravar o arquivo de tarefas (")));
    EXPECT_EQ(sozinhas[1].status, "404 Not Found");
    EXPECT_EQ(sozinhas[2].status, "500 Internal Server Error");
    EXPECT_EQ(sozinhas[3].status, "404 Not Found");
    EXPECT_EQ(sozinhas[4].status, "500 Internal Server Error");
    EXPECT_EQ(avisos.count(), 0);
    EXPECT_EQ(home.read(".quenvar/tarefas.json"), antes);
}
