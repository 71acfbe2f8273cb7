#include "base/api/RotasDoServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include "ClienteDeTeste.h"
#include "base/api/ApiDoAgente.h"
#include "base/api/DebugPage.h"
#include "base/config/Log.h"
#include "base/core/TeclaDaApi.h"
#include "support/TestHome.h"

using DebugHttp::Resposta;

namespace {

class ServicosFalsos final : public ServicosDoServidor
{
public:
    QList<Destination> destinos(const QList<Destination> &configurados) override
    {
        destinosPedidos = configurados;
        return destinosDados;
    }
    QStringList projetosIniciaveis() override
    {
        return {"Alfa", "Beta [registro manual: sem agente]"};
    }
    QList<SessaoViva> sessoesVivas() override
    {
        return {{"alfa", "/p/alfa", "interactive", "busy"}};
    }
    QList<EntradaDoHistorico> historicoRecente(int limite) override
    {
        limiteDoHistorico = limite;
        return historico;
    }
    QJsonArray estadoDoCanal() override { return {QJsonObject{{"sessao", "alfa"}}}; }
    Result<QJsonObject> situacao(const QStringList &ids) override
    {
        idsPedidos = ids;
        if (situacaoRecusada)
            return Result<QJsonObject>::failure(*situacaoRecusada);
        return QJsonObject{{"pedido", true}};
    }
    Result<void> gravarTituloDoAgente(const QString &titulo, const QString &thread) override
    {
        titulos << titulo + "@" + thread;
        if (tituloRecusado)
            return Error{0, *tituloRecusado};
        return {};
    }
    QString novaThread(const QString &projeto) override { return projeto + "-beef"; }
    QString blocoDeAnexos(const QStringList &caminhos) override
    {
        return caminhos.isEmpty() ? QString() : "\n[" + caminhos.join(",") + "]";
    }
    QString linkDaThread(const QString &thread) override { return "quenvar://thread/" + thread; }
    std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) override
    {
        urls << url;
        if (url.host() == "projeto")
            return AlvoDoLink{AlvoDoLink::Tipo::Projeto, url.path().mid(1)};
        if (url.host() == "thread" && url.path() != "/desconhecida")
            return AlvoDoLink{AlvoDoLink::Tipo::Thread, url.path().mid(1)};
        return std::nullopt;
    }
    void enviarMudancas(const QJsonArray &mudancas, AoTerminarMudancas aoTerminar) override
    {
        mudancasRecebidas = mudancas;
        relay = std::move(aoTerminar);
    }

    QList<Destination> destinosDados, destinosPedidos;
    QList<EntradaDoHistorico> historico;
    int limiteDoHistorico = 0;
    QStringList idsPedidos, titulos;
    std::optional<QString> situacaoRecusada;
    std::optional<QString> tituloRecusado;
    QList<QUrl> urls;
    QJsonArray mudancasRecebidas;
    AoTerminarMudancas relay;
};

class RotasTest : public HomeTest
{
protected:
    RotasTest() { rotas.definirPorta(8765); }

    std::optional<Resposta> pedirSemEsperar(const QString &metodo,
                                            const QString &alvo,
                                            const QByteArray &corpo = {},
                                            const QByteArray &cabecalhos = {})
    {
        DebugHttp::Leitor leitor;
        const QByteArray bytes = pedidoHttp(metodo, alvo, corpo, cabecalhos);
        EXPECT_EQ(leitor.acrescentar(bytes), DebugHttp::Leitura::Pronto);
        std::optional<Resposta> resposta;
        rotas.atender(leitor.pedido(), [&](const Resposta &r) {
            EXPECT_FALSE(resposta.has_value()) << "answered twice";
            resposta = r;
        });
        return resposta;
    }

    Resposta pedir(const QString &metodo,
                   const QString &alvo,
                   const QByteArray &corpo = {},
                   const QByteArray &cabecalhos = {})
    {
        const auto resposta = pedirSemEsperar(metodo, alvo, corpo, cabecalhos);
        EXPECT_TRUE(resposta.has_value());
        return resposta.value_or(Resposta{});
    }

    static void rodarFila() { QCoreApplication::processEvents(); }

    static Resposta esperado(const QString &status,
                             const QByteArray &corpo,
                             const QString &tipo = "application/json")
    {
        return {status, corpo, tipo};
    }

    GanchosDoServidor ganchos;
    std::shared_ptr<ServicosFalsos> servicos = std::make_shared<ServicosFalsos>();
    QObject principal;
    RotasDoServidor rotas{ganchos, servicos, &principal, {}};
};

QJsonObject objetoDaResposta(const Resposta &resposta)
{
    return QJsonDocument::fromJson(resposta.corpo).object();
}

} // namespace

TEST_F(RotasTest, GateRefusesInItsOrder)
{
    const QString utf8 = "application/json; charset=utf-8";
    const struct
    {
        const char *metodo;
        QByteArray cabecalhos;
        QByteArray corpo;
        const char *status;
        const char *erro;
    } casos[] = {
        {"POST", "Host: evil.example\r\n", "[]", "403 Forbidden", "só pelo endereço local"},
        {"POST",
         "Origin: https://example.com\r\n",
         "{}",
         "403 Forbidden",
         "só pelo endereço local"},
        {"POST",
         "Content-Type: text/plain\r\n",
         "{}",
         "415 Unsupported Media Type",
         "mande Content-Type: application/json"},
        {"POST", "", "[1]", "400 Bad Request", "corpo precisa ser um objeto JSON"},
        {"POST", "", "\"texto\"", "400 Bad Request", "corpo precisa ser um objeto JSON"},
        {"POST", "", "{mal", "400 Bad Request", "corpo precisa ser um objeto JSON"},
        {"POST", "", "", "400 Bad Request", "corpo precisa ser um objeto JSON"},
        {"POST", "", "{}", "503 Service Unavailable", "app ainda subindo"},
        {"GET", "", "[1]", "503 Service Unavailable", "app ainda subindo"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cabecalhos.toStdString() + caso.corpo.toStdString());
        QByteArray cabecalhos = caso.cabecalhos;
        // A second Host or Content-Type line is not looked at: the first one counts.
        if (cabecalhos.startsWith("Host"))
            cabecalhos.clear();
        DebugHttp::Leitor leitor;
        QByteArray bytes = pedidoHttp(caso.metodo, "/api/tarefas", caso.corpo, cabecalhos);
        if (caso.cabecalhos.startsWith("Host"))
            bytes.replace("Host: 127.0.0.1:8765", "Host: evil.example");
        if (caso.cabecalhos.startsWith("Content-Type"))
            bytes.replace("Content-Type: application/json\r\n", "");
        if (caso.corpo.isEmpty())
            bytes.replace("\r\n\r\n", "\r\nContent-Length: 0\r\n\r\n");
        ASSERT_EQ(leitor.acrescentar(bytes), DebugHttp::Leitura::Pronto);
        std::optional<Resposta> resposta;
        rotas.atender(leitor.pedido(), [&](const Resposta &r) { resposta = r; });
        ASSERT_TRUE(resposta);
        EXPECT_EQ(resposta->status, caso.status);
        EXPECT_EQ(resposta->tipo, utf8);
        EXPECT_EQ(objetoDaResposta(*resposta).value("error").toString(),
                  QString::fromUtf8(caso.erro));
    }
}

TEST_F(RotasTest, GatePassesMethodPathQueryAndBodyToTheAgentApi)
{
    QStringList chamadas;
    ganchos.onAgente = [&](const QString &metodo,
                           const QString &rota,
                           const QMap<QString, QString> &consulta,
                           const QJsonObject &corpo) {
        chamadas << metodo + " " + rota + " " + consulta.value("q") + " "
                        + QJsonDocument(corpo).toJson(QJsonDocument::Compact);
        return RespostaDoAgente{"200 OK", QJsonArray{"a/b"}};
    };
    const Resposta post = pedir("POST", "/api/tarefas?q=%C3%A9", R"({"x":1})", "");
    EXPECT_EQ(post.corpo, R"(["a/b"])");
    EXPECT_EQ(pedir("DELETE", "/api/tarefas", "{\"x\":2}").status, "200 OK");
    EXPECT_EQ(pedir("GET", "/api/threads", "{").status, "200 OK");
    EXPECT_EQ(chamadas,
              (QStringList{QStringLiteral("POST /api/tarefas é {\"x\":1}"),
                           "DELETE /api/tarefas  {}",
                           "GET /api/threads  {}"}));

    // Only the six exact paths are the agent's: these go to the route table.
    EXPECT_EQ(pedir("GET", "/api/tarefas/").status, "404 Not Found");
    EXPECT_EQ(pedir("GET", "/API/TAREFAS").status, "404 Not Found");
}

TEST_F(RotasTest, TheAgentApiAnswersThroughTheGate)
{
    ApiDoAgente api;
    ganchos.onAgente
        = [&](const QString &metodo,
              const QString &rota,
              const QMap<QString, QString> &consulta,
              const QJsonObject &corpo) { return api.atender(metodo, rota, consulta, corpo); };
    EXPECT_EQ(pedir("DELETE", "/api/tarefas"),
              esperado("405 Method Not Allowed",
                       R"({"error":"DELETE não vale em /api/tarefas"})",
                       "application/json; charset=utf-8"));
    EXPECT_EQ(pedir("GET", "/api/threads").corpo, R"({"error":"janela ainda não montada"})");
}

TEST_F(RotasTest, RouteTableRefusesForeignHostsOriginsAndNonJsonPosts)
{
    int ditados = 0;
    ganchos.onDictate = [&](auto &&...) { ++ditados; };
    const QByteArray corpo = R"({"text":"x"})";
    QByteArray estranho = pedidoHttp("POST", "/dictate", corpo);
    estranho.replace("127.0.0.1:8765", "192.168.0.2:8765");
    DebugHttp::Leitor leitor;
    ASSERT_EQ(leitor.acrescentar(estranho), DebugHttp::Leitura::Pronto);
    std::optional<Resposta> negado;
    rotas.atender(leitor.pedido(), [&](const Resposta &r) { negado = r; });
    EXPECT_EQ(negado->status, "403 Forbidden");

    const Resposta origem = pedir("POST", "/dictate", corpo, "Origin: https://example.com\r\n");
    EXPECT_EQ(origem,
              esperado("403 Forbidden",
                       R"({"error":"só pelo endereço local"})",
                       "application/json; charset=utf-8"));
    // The diagnostics page's own origin may post.
    EXPECT_EQ(pedir("POST", "/dictate", corpo, "Origin: http://localhost:8765\r\n").status,
              "200 OK");

    QByteArray textoPlano = pedidoHttp("POST", "/dictate", corpo);
    textoPlano.replace("application/json", "text/plain");
    DebugHttp::Leitor outro;
    ASSERT_EQ(outro.acrescentar(textoPlano), DebugHttp::Leitura::Pronto);
    std::optional<Resposta> tipo;
    rotas.atender(outro.pedido(), [&](const Resposta &r) { tipo = r; });
    EXPECT_EQ(tipo->status, "415 Unsupported Media Type");
    rodarFila();
    EXPECT_EQ(ditados, 1);
}

TEST_F(RotasTest, DictationQueuesTheTextWithAThreadAndItsLink)
{
    struct Ditado
    {
        QString texto, origem, thread;
        std::optional<QString> titulo;
    };
    std::vector<Ditado> ditados;
    ganchos.onDictate = [&](const QString &t,
                            const QString &o,
                            const QString &th,
                            const std::optional<QString> &ti) {
        ditados.push_back({t, o, th, ti});
    };
    EXPECT_EQ(pedir("POST", "/dictate", R"({"text":"  "})"),
              esperado("400 Bad Request", R"({"error":"campo text ausente ou vazio"})"));
    const Resposta resposta = pedir("POST", "/dictate", R"({"text":" x "})");
    EXPECT_EQ(
        resposta,
        esperado("200 OK", R"({"link":"quenvar://thread/th-beef","ok":true,"thread":"th-beef"})"));
    EXPECT_TRUE(ditados.empty()) << "the hook runs on the main thread's turn, after the answer";
    rodarFila();
    ASSERT_EQ(ditados.size(), 1u);
    EXPECT_EQ(ditados[0].texto, "x");
    EXPECT_EQ(ditados[0].origem, "desconhecido");
    EXPECT_EQ(ditados[0].thread, "th-beef");
    EXPECT_FALSE(ditados[0].titulo);

    const QString anexo = home.file("nota.txt");
    home.write("nota.txt", "oi");
    pedir(
        "POST",
        "/api/dictate",
        QStringLiteral(
            R"({"text":"y","source":"inbox","thread":" alfa-1 ","titulo":"","title":"T","anexos":["%1","rel.txt","%2"]})")
            .arg(anexo, home.path())
            .toUtf8());
    pedir("POST", "/dictate", R"({"text":"z","title":"  Só título  "})");
    rodarFila();
    ASSERT_EQ(ditados.size(), 3u);
    EXPECT_EQ(ditados[1].texto, "y\n[" + anexo + "]");
    EXPECT_EQ(ditados[1].origem, "inbox");
    EXPECT_EQ(ditados[1].thread, "alfa-1");
    EXPECT_FALSE(ditados[1].titulo) << "an empty titulo is taken, and counts as absent";
    EXPECT_EQ(ditados[2].titulo, QStringLiteral("Só título"));

    EXPECT_EQ(pedir("GET", "/dictate"),
              esperado("405 Method Not Allowed", R"({"error":"GET não vale em /dictate; use POST"})"));
    EXPECT_EQ(pedir("DELETE", "/api/registro").status, "405 Method Not Allowed");
    EXPECT_EQ(pedir("GET", "/nada"), esperado("404 Not Found", "não encontrado", "text/plain"));
}

TEST_F(RotasTest, AcknowledgementAndItsSynonymRunTheHookAndStoreTheTitleFirst)
{
    QStringList acks;
    ganchos.onAck = [&](const QString &demanda,
                        const std::optional<QString> &thread,
                        const std::optional<QString> &projeto) {
        acks << demanda + "|" + thread.value_or("-") + "|" + projeto.value_or("-") + "|"
                    + servicos->titulos.join(",");
        return true;
    };
    for (const char *caminho : {"/api/ack", "/api/recebido"}) {
        SCOPED_TRACE(caminho);
        acks.clear();
        servicos->titulos.clear();
        EXPECT_EQ(pedir("POST", caminho, R"({"demanda":"   "})"),
                  esperado("400 Bad Request", R"({"error":"campo demanda ausente"})"));
        EXPECT_EQ(
            pedir("POST",
                  caminho,
                  R"({"demanda":" r-1 ","thread":"alfa-1","project":"Alfa","titulo":"Novo"})"),
            DebugHttp::ok());
        EXPECT_EQ(pedir("POST", caminho, R"({"demanda":"r-2","thread":"","titulo":"Nada"})"),
                  DebugHttp::ok());
        EXPECT_EQ(pedir("POST", caminho, R"({"demanda":"r-3","thread":7,"titulo":"Nada"})"),
                  DebugHttp::ok());
        EXPECT_EQ(acks,
                  (QStringList{
                      "r-1|alfa-1|Alfa|Novo@alfa-1", "r-2||-|Novo@alfa-1", "r-3|-|-|Novo@alfa-1"}));
    }
}

TEST_F(RotasTest, ReportReadsItsFieldsLeniently)
{
    QStringList relatos;
    ganchos.onReport = [&](const History::Relato &r) {
        relatos << QStringList{r.projeto,
                               r.resumo,
                               r.ok ? "ok" : "falhou",
                               r.demanda.value_or("-"),
                               r.thread.value_or("-"),
                               r.links.join(",")}
                       .join("|");
        return true;
    };
    EXPECT_EQ(pedir("POST", "/api/report", R"({"summary":" "})"),
              esperado("400 Bad Request", R"({"error":"campo summary ausente"})"));
    pedir("POST", "/api/report", R"({"summary":" feito ","ok":"no","links":" a.md "})");
    pedir(
        "POST",
        "/api/report",
        R"({"summary":"x","project":"","ok":false,"demanda":" r-1 ","thread":"  ","titulo":"T","links":["a",3,"",  " b "]})");
    pedir("POST",
          "/api/report",
          R"({"summary":"y","project":"Alfa","thread":" alfa-1 ","titulo":"T"})");
    rodarFila();
    EXPECT_EQ(
        relatos,
        (QStringList{"Quenvar|feito|ok|-|-|a.md", "|x|falhou|r-1||a,b", "Alfa|y|ok|-|alfa-1|"}));
    EXPECT_EQ(servicos->titulos, QStringList{"T@alfa-1"});
}

TEST_F(RotasTest, IntakeAndWindowRoutesCheckTheirFields)
{
    QStringList chamadas;
    ganchos.onResend = [&](const QString &t, const QString &d, const std::optional<QString> &s) {
        chamadas << "resend " + t + "|" + d + "|" + s.value_or("-");
    };
    ganchos.onRetranscribe = [&](const QString &n) { chamadas << "retranscribe " + n; };
    ganchos.onRegistroDoDia = [&](const QString &t) {
        chamadas << "dia " + t;
        return true;
    };
    ganchos.onFiltro
        = [&](const std::optional<QString> &p) { chamadas << "filtro " + p.value_or("-"); };
    ganchos.onTecla = [&](const QString &c, bool s, bool cmd, bool alt) {
        chamadas << QStringLiteral("tecla %1 %2%3%4").arg(c).arg(s).arg(cmd).arg(alt);
    };
    ganchos.onAcompanhar = [&](const QString &r) { chamadas << "acompanhar " + r; };
    ganchos.onConversa = [&](const QString &p, const QString &t, bool a) {
        chamadas << QStringLiteral("conversa %1|%2|%3").arg(p, t).arg(a);
    };

    const struct
    {
        const char *caminho;
        const char *corpo;
        const char *erro; // nullptr: {"ok":true}
    } casos[] = {
        {"/api/resend", R"({"text":" "})", "campo text ausente"},
        {"/api/resend", R"({"text":" oi ","session":"alfa"})", nullptr},
        {"/api/resend", R"({"text":"oi","session":"alfa","title":""})", nullptr},
        {"/api/resend", R"({"text":"oi"})", nullptr},
        {"/api/retranscribe", R"({"audio":"a/b.m4a"})", "áudio inválido"},
        {"/api/retranscribe", R"({"audio":"..x.m4a"})", "áudio inválido"},
        {"/api/retranscribe", R"({"audio":""})", "áudio inválido"},
        {"/api/retranscribe", R"({"audio":3})", "áudio inválido"},
        {"/api/retranscribe", R"({"audio":"falta.m4a"})", nullptr},
        {"/api/dia/registro", R"({"texto":""})", "campo texto ausente"},
        {"/api/dia/registro", R"({"texto":"a\ud800b"})", "texto tem meio par substituto sem o seu par"},
        {"/api/resend", R"({"text":"oi","x":["ok","\udc00"]})", "x[1] tem meio par substituto sem o seu par"},
        {"/api/dia/registro", R"({"texto":" nota "})", nullptr},
        {"/api/ui/filtro", "não é json", nullptr},
        {"/api/ui/filtro", R"({"projeto":""})", nullptr},
        {"/api/ui/filtro", R"({"projeto":"Alfa"})", nullptr},
        {"/api/ui/tecla", R"({"c":""})", "campo c ausente"},
        {"/api/ui/tecla", R"({"c":"esc","cmd":true,"shift":"sim"})", nullptr},
        {"/api/acompanhar", R"({"demanda":""})", "campo demanda ausente"},
        {"/api/acompanhar", R"({"demanda":" r-1"})", nullptr},
        {"/api/conversa", R"({"pasta":"~/p","text":" "})", "pasta e text são obrigatórios"},
        {"/api/conversa", R"({"text":"oi"})", "pasta e text são obrigatórios"},
        {"/api/conversa", R"({"pasta":"~/p","text":" oi ","acompanhar":true})", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.caminho) + " " + caso.corpo);
        const Resposta resposta = pedir("POST", caso.caminho, caso.corpo);
        if (caso.erro)
            EXPECT_EQ(resposta,
                      DebugHttp::erro(
                          "400 Bad Request", QString::fromUtf8(caso.erro), "application/json"));
        else
            EXPECT_EQ(resposta, DebugHttp::ok());
    }
    rodarFila();
    // The journal record is written before it is answered; the others were queued.
    EXPECT_EQ(chamadas,
              (QStringList{"dia  nota ",
                           "resend oi|alfa|alfa",
                           "resend oi||alfa",
                           "resend oi||-",
                           "retranscribe falta.m4a",
                           "filtro -",
                           "filtro -",
                           "filtro Alfa",
                           "tecla esc 010",
                           "acompanhar  r-1",
                           "conversa ~/p|oi|1"}));
}

TEST_F(RotasTest, AConversationNobodyCanTakeIsRefusedNotAcknowledged)
{
    EXPECT_EQ(pedir("POST", "/api/conversa", R"({"pasta":"~/p","text":"oi"})"),
              esperado("503 Service Unavailable",
                       R"({"error":"conversas em segundo plano indisponíveis"})"));
    EXPECT_EQ(pedir("POST", "/api/conversa", R"({"text":"oi"})"),
              esperado("400 Bad Request", R"({"error":"pasta e text são obrigatórios"})"));
}

TEST_F(RotasTest, WaitedForRoutesAnswerWithTheHookOrTheirFixedResult)
{
    EXPECT_EQ(pedir("POST", "/api/registro", R"({"projeto":"Alfa"})"),
              esperado("400 Bad Request", R"({"error":"campos obrigatórios: projeto e texto"})"));
    EXPECT_EQ(pedir("POST", "/api/registro", R"({"projeto":"Alfa","texto":"t"})"),
              esperado("503 Service Unavailable", R"({"error":"registro indisponível"})"));
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({})"),
              esperado("400 Bad Request", R"({"error":"campo demanda ausente"})"));
    // Without its hook nothing could be deleted: not "not found", but a moment of start-up.
    Resposta subindo = esperado("503 Service Unavailable", R"({"error":"app ainda subindo"})");
    subindo.tenteDepois = 1;
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({"demanda":"r"})"), subindo);

    QString recebido;
    ganchos.onRegistro = [&](const QString &p,
                             const QString &t,
                             const std::optional<QString> &th,
                             const std::optional<QString> &pai,
                             const std::optional<QString> &ti) {
        recebido
            = QStringList{p, t, th.value_or("-"), pai.value_or("-"), ti.value_or("-")}.join("|");
        return RespostaDoGancho{"404 Not Found",
                                QJsonObject{{"error", "projeto Zeta não encontrado"}}};
    };
    EXPECT_EQ(pedir("POST",
                    "/api/registro",
                    R"({"projeto":" Zeta ","texto":" t ","thread":"","pai":" r-1","titulo":"T"})"),
              esperado("404 Not Found", R"({"error":"projeto Zeta não encontrado"})"));
    EXPECT_EQ(recebido, "Zeta|t|-| r-1|T");

    // The hook's failure code is the answer's status: what is not there, a store that does not
    // read, a write that failed.
    Result<void> resultado = Error{404, QStringLiteral("registro r não encontrado")};
    ganchos.onApagarRegistro = [&](const QString &) { return resultado; };
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({"demanda":"r"})"),
              esperado("404 Not Found", R"({"error":"registro r não encontrado"})"));
    resultado = Error{503, QStringLiteral("/h/reviews.json ilegível — não gravei por cima (x)")};
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({"demanda":"r"})"),
              esperado("503 Service Unavailable",
                       R"j({"error":"/h/reviews.json ilegível — não gravei por cima (x)"})j"));
    resultado = Error{500, QStringLiteral("não consegui gravar /h/reviews.json (disco cheio)")};
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({"demanda":"r"})"),
              esperado("500 Internal Server Error",
                       R"j({"error":"não consegui gravar /h/reviews.json (disco cheio)"})j"));
    resultado = {};
    EXPECT_EQ(pedir("POST", "/api/registro/apagar", R"({"demanda":"r"})"), DebugHttp::ok());
}

TEST_F(RotasTest, WritingRoutesAnswerOkOnlyForWhatTheirHookWrote)
{
    const struct
    {
        const char *caminho;
        const char *corpo;
    } casos[] = {{"/api/ack", R"({"demanda":"r-1","thread":"alfa-1","titulo":"T"})"},
                 {"/api/recebido", R"({"demanda":"r-1"})"},
                 {"/api/report", R"({"summary":"feito","thread":"alfa-1","titulo":"T"})"},
                 {"/api/dia/registro", R"({"texto":"nota"})"}};
    bool gravou = false;
    const auto ligar = [&] {
        ganchos.onAck = [&](const QString &, auto, auto) { return gravou; };
        ganchos.onReport = [&](auto &&...) { return gravou; };
        ganchos.onRegistroDoDia = [&](const QString &) { return gravou; };
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caminho);
        // Without its hook nothing would be written, so nothing is said to be; a moment later
        // (start-up) it will be.
        Resposta subindo = esperado("503 Service Unavailable", R"({"error":"app ainda subindo"})");
        subindo.tenteDepois = 1;
        EXPECT_EQ(pedir("POST", caso.caminho, caso.corpo), subindo);
        ligar();
        gravou = false;
        EXPECT_EQ(pedir("POST", caso.caminho, caso.corpo),
                  esperado("500 Internal Server Error",
                           R"({"error":"não consegui gravar no histórico"})"));
        gravou = true;
        EXPECT_EQ(pedir("POST", caso.caminho, caso.corpo), DebugHttp::ok());
        ganchos.onAck = nullptr;
        ganchos.onReport = nullptr;
        ganchos.onRegistroDoDia = nullptr;
    }
    // A title goes in with every call that reached its hook, and with none refused before.
    EXPECT_EQ(servicos->titulos, (QStringList{"T@alfa-1", "T@alfa-1", "T@alfa-1", "T@alfa-1"}));

    // A record written whose title did not stay is answered as written, with why the title
    // did not.
    servicos->tituloRecusado = QStringLiteral("/h/reviews.json: disco cheio");
    ligar();
    gravou = true;
    for (const auto &caso : {casos[0], casos[2]}) {
        SCOPED_TRACE(caso.caminho);
        EXPECT_EQ(
            pedir("POST", caso.caminho, caso.corpo),
            esperado("200 OK", R"({"erroDoTitulo":"/h/reviews.json: disco cheio","ok":true})"));
    }
}

TEST_F(RotasTest, ShortLinksOpenTheirTargetWithAPage)
{
    std::vector<AlvoDoLink> alvos;
    ganchos.onLink = [&](const AlvoDoLink &alvo) { alvos.push_back(alvo); };
    const Resposta semAlvo
        = esperado("400 Bad Request", "link sem alvo", "text/plain; charset=utf-8");
    EXPECT_EQ(pedir("GET", "/t/"), semAlvo);
    EXPECT_EQ(pedir("GET", "/t/%zz"), semAlvo);
    EXPECT_EQ(pedir("GET", "/t/desconhecida"), semAlvo);
    const Resposta pagina = pedir("GET", "/p/Meu%20Projeto%20%3Cb%3E");
    EXPECT_EQ(pagina.status, "200 OK");
    EXPECT_EQ(pagina.tipo, "text/html; charset=utf-8");
    EXPECT_TRUE(pagina.corpo.contains("<code>Meu Projeto &lt;b&gt;</code>"));
    EXPECT_EQ(pedir("POST", "/t/alfa-1", "{}").status, "405 Method Not Allowed");
    EXPECT_TRUE(alvos.empty());
    rodarFila();
    ASSERT_EQ(alvos.size(), 1u);
    EXPECT_EQ(alvos[0], (AlvoDoLink{AlvoDoLink::Tipo::Projeto, "Meu Projeto <b>"}));
}

TEST_F(RotasTest, WindowSnapshotAnswersForAnyMethod)
{
    EXPECT_EQ(pedir("GET", "/api/ui"),
              esperado("503 Service Unavailable", R"({"error":"janela fechada"})"));
    ganchos.estadoDaLista = [] { return QJsonObject{{"filtro", "Alfa"}}; };
    for (const char *metodo : {"GET", "DELETE", "POST"})
        EXPECT_EQ(pedir(metodo, "/api/ui", "{}"),
                  esperado("200 OK", R"({"filtro":"Alfa"})", "application/json; charset=utf-8"));
}

TEST_F(RotasTest, ThreadStatusChannelsAndRelay)
{
    for (const char *alvo :
         {"/api/threads/status", "/api/threads/status?ids=", "/api/threads/status?ids=,%20"})
        EXPECT_EQ(pedir("GET", alvo),
                  esperado("400 Bad Request", R"({"error":"parâmetro ids ausente"})"));
    EXPECT_EQ(pedir("GET", "/api/threads/status?x=1&ids=a-1,%20b-2"),
              esperado("200 OK", R"({"pedido":true})", "application/json; charset=utf-8"));
    EXPECT_EQ(servicos->idsPedidos, (QStringList{"a-1", "b-2"}));
    servicos->situacaoRecusada = QStringLiteral("arquivo ilegível (h: x)");
    EXPECT_EQ(pedir("GET", "/api/threads/status?ids=a-1"),
              esperado("503 Service Unavailable", R"j({"error":"arquivo ilegível (h: x)"})j"));
    servicos->situacaoRecusada.reset();
    EXPECT_EQ(pedir("DELETE", "/api/canais"),
              esperado("200 OK", R"([{"sessao":"alfa"}])", "application/json; charset=utf-8"));

    EXPECT_EQ(pedir("POST", "/api/mudancas", R"({"mudancas":{"a":1}})"),
              esperado("400 Bad Request", R"({"error":"mudancas precisa ser uma lista"})"));
    EXPECT_EQ(pedir("POST", "/api/mudancas", R"({"mudancas":[1]})").status, "400 Bad Request");
    // The relay answers when the sync engine is done, not before.
    DebugHttp::Leitor leitor;
    ASSERT_EQ(leitor.acrescentar(
                  pedidoHttp("POST", "/api/mudancas", R"({"mudancas":[{"entidadeId":"e"}]})")),
              DebugHttp::Leitura::Pronto);
    std::optional<Resposta> relay;
    rotas.atender(leitor.pedido(), [&](const Resposta &r) { relay = r; });
    EXPECT_FALSE(relay);
    rodarFila();
    ASSERT_TRUE(servicos->relay);
    EXPECT_EQ(servicos->mudancasRecebidas.size(), 1);
    servicos->relay("409 Conflict", QJsonObject{{"error", "sem chave"}});
    EXPECT_EQ(relay, esperado("409 Conflict", R"({"error":"sem chave"})"));
}

TEST_F(RotasTest, RecordingsStayInsideTheirFolder)
{
    home.write(".quenvar/audio/a b.m4a", "AUDIO");
    home.write(".quenvar/segredo.txt", "x");
    QDir().mkpath(home.file(".quenvar/audio/pasta"));
    EXPECT_EQ(pedir("GET", "/audio/a%20b.m4a"), esperado("200 OK", "AUDIO", "audio/mp4"));
    EXPECT_EQ(pedir("POST", "/audio/a%20b.m4a", "{}").status, "200 OK");
    EXPECT_EQ(pedir("GET", "/audio/..%2Fsegredo.txt"),
              esperado("400 Bad Request", "", "text/plain"));
    EXPECT_EQ(pedir("GET", "/audio/x%2Fy"), esperado("400 Bad Request", "", "text/plain"));
    EXPECT_EQ(pedir("GET", "/audio/"), esperado("404 Not Found", "", "text/plain"));
    EXPECT_EQ(pedir("GET", "/audio/pasta"), esperado("404 Not Found", "", "text/plain"));
    EXPECT_EQ(pedir("GET", "/audio/falta.m4a"), esperado("404 Not Found", "", "text/plain"));
}

TEST_F(RotasTest, DiagnosticsPageAnswersAnyMethod)
{
    for (const char *metodo : {"GET", "DELETE", "POST"}) {
        const Resposta pagina = pedir(metodo, "/", "{}");
        EXPECT_EQ(pagina.status, "200 OK");
        EXPECT_EQ(pagina.tipo, "text/html; charset=utf-8");
        EXPECT_TRUE(pagina.corpo.contains("Tarvix · debug"));
    }
}

TEST_F(RotasTest, StateHasItsSevenKeys)
{
    home.write(".quenvar/config.json", R"({"inputDeviceUID":"","contextualStrings":["Alfa"]})");
    servicos->destinosDados
        = {{"alfa", "o projeto alfa", std::nullopt}, {"beta", "b", QStringLiteral("Beta")}};
    servicos->historico = {{QDateTime(QDate(2026, 1, 31), QTime(9, 5), Qt::UTC),
                            QStringLiteral("ação"),
                            "alfa",
                            "Alfa",
                            "voz",
                            "pedido",
                            true,
                            std::nullopt,
                            std::nullopt}};
    const Resposta resposta = pedir("GET", "/api/state");
    EXPECT_EQ(resposta.tipo, "application/json; charset=utf-8");
    const QJsonObject estado = objetoDaResposta(resposta);
    EXPECT_EQ(estado.keys(),
              (QStringList{
                  "config", "destinations", "history", "inbox", "log", "sessions", "startable"}));
    const QJsonObject config = estado.value("config").toObject();
    EXPECT_EQ(config.size(), 7);
    EXPECT_EQ(config.value("microphone").toString(), QStringLiteral("padrão do sistema"));
    EXPECT_EQ(config.value("fallback").toString(), "Varnel");
    EXPECT_EQ(config.value("vocabulary").toArray(), QJsonArray{"Alfa"});
    EXPECT_EQ(estado.value("destinations").toArray().at(0).toObject().value("title").toString(),
              "alfa");
    EXPECT_EQ(estado.value("destinations").toArray().at(1).toObject().value("title").toString(),
              "Beta");
    EXPECT_EQ(estado.value("sessions").toArray().at(0).toObject().value("status").toString(),
              "busy");
    EXPECT_EQ(servicos->limiteDoHistorico, 40);
    const QJsonObject entrada = estado.value("history").toArray().at(0).toObject();
    EXPECT_EQ(entrada.size(), 10);
    EXPECT_EQ(entrada.value("at").toString(), "2026-01-31T09:05:00Z");
    EXPECT_EQ(entrada.value("chars").toInt(), 4);
    EXPECT_TRUE(entrada.value("audio").isNull());
    EXPECT_TRUE(entrada.value("prompt").isNull());
    EXPECT_EQ(estado.value("inbox").toObject(), (QJsonObject{{"configured", false}}));
    ganchos.inboxSnapshot = [] { return QJsonObject{{"configured", true}}; };
    EXPECT_TRUE(objetoDaResposta(pedir("POST", "/api/state", "{}"))
                    .value("inbox")
                    .toObject()
                    .value("configured")
                    .toBool());
}

TEST_F(RotasTest, LogTailReadsTheNewestLinesFirst)
{
    Log::flush();
    EXPECT_TRUE(RotasDoServidor::logTail(300).isEmpty());
    QByteArray log;
    for (int i = 1; i <= 1000; ++i) {
        log += "linha " + QByteArray::number(i) + "\n";
        if (i % 7 == 0)
            log += "\n";
    }
    // Long enough that the tail is read in more than one piece.
    log.prepend(QByteArray(200'000, 'x') + "\n");
    home.write(".quenvar/quenvar.log", log);
    const QStringList cauda = RotasDoServidor::logTail(300);
    ASSERT_EQ(cauda.size(), 300);
    EXPECT_EQ(cauda.first(), "linha 1000");
    EXPECT_EQ(cauda.last(), "linha 701");
    EXPECT_EQ(RotasDoServidor::logTail(5000).size(), 1001);
    EXPECT_EQ(objetoDaResposta(pedir("GET", "/api/state")).value("log").toArray().size(), 300);
}

TEST(DebugPage, LinkPageShowsTheIdentifierAsText)
{
    const QString pagina = DebugPage::abrindo("<b>&amp;</b>");
    EXPECT_TRUE(
        pagina.contains("<code>&lt;b&gt;&amp;amp;&lt;/b&gt;</code> — pode fechar esta aba."));
    EXPECT_TRUE(pagina.startsWith("<!doctype html>"));
    EXPECT_TRUE(pagina.contains("Abrindo no Tarvix…"));
    EXPECT_FALSE(pagina.contains("<script"));
}

TEST(TeclaDaApi, NamedKeysTypedTextAndModifiers)
{
    EXPECT_EQ(TeclaDaApi::de("espaco", false, false, false), (TeclaDaApi{49, " ", 0}));
    EXPECT_EQ(TeclaDaApi::de("x", false, false, false), (TeclaDaApi{0, "x", 0}));
    EXPECT_EQ(TeclaDaApi::de("esc", false, true, false), (TeclaDaApi{53, "", TeclaDaApi::command}));
    EXPECT_EQ(TeclaDaApi::de("direita", true, false, true),
              (TeclaDaApi{124, "", TeclaDaApi::shift | TeclaDaApi::option}));
    EXPECT_EQ(TeclaDaApi::de("Esc", false, false, false).codigo, 0);
}
