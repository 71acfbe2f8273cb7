#include "inbox/dictation/DictationModel.h"

#include <time.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "inbox/clients/ClienteDoInboxTest.h"
#include "inbox/clients/InboxAPI.h"
#include "inbox/facade/InboxEmbutido.h"
#include "support/EsperasDoTeste.h"
#include "support/FakeAudioCapture.h"

namespace {

const QDateTime kInicioDoDitado(QDate(2024, 5, 1), QTime(12, 34, 56), Qt::UTC);
const QString kGravacaoDoDitado = QStringLiteral("tvx-ditado-1714566896.m4a");

InboxWebItem itemDoDitado(qint64 id, const char *kind = "text")
{
    InboxWebItem item = itemDoInbox(id, QString::fromLatin1(kind));
    item.text = QStringLiteral("abc");
    return item;
}

// The machine's time zone changed for the life of the object.
class ComFusoHorario
{
public:
    explicit ComFusoHorario(const char *tz)
        : m_antes(qgetenv("TZ"))
        , m_havia(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ComFusoHorario()
    {
        if (m_havia)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_antes;
    bool m_havia;
};

} // namespace

// The scratch home with the item service's settings, fakes of the local API and of the speech
// service, a microphone that delivers what the test feeds it and a fixed clock.
class DictationModelTest : public ClienteDoInboxTest
{
protected:
    DictationModelTest()
    {
        EnderecoLocal::porta = QUrl(apiLocal.endereco()).port();
        QDir().mkpath(pasta());
        QFile::setPermissions(
            pasta(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~DictationModelTest() override
    {
        InboxEmbutido::redefinirParaTeste();
        EnderecoLocal::porta = EnderecoLocal::kPortaPadrao;
    }

    QString pasta() const { return home.file(QStringLiteral("gravacoes")); }
    QString gravacao() const { return pasta() + u'/' + kGravacaoDoDitado; }
    PreferenciasDoInbox suite() const { return PreferenciasDoInbox(home.file("suite.ini")); }

    std::unique_ptr<DictationModel> novoModelo()
    {
        DictationModel::Dependencias d;
        d.captura = [this] {
            auto c = std::make_unique<FakeAudioCapture>();
            c->format = {44100, 1};
            c->startError = erroDoMicrofone;
            microfone = c.get();
            return c;
        };
        d.relogio = [this] { return agora; };
        d.preferencias = suite();
        d.pastaDasGravacoes = pasta();
        d.servicoDeTranscricao = QUrl(fala.endereco());
        return std::make_unique<DictationModel>(d);
    }

    void comChave(const QByteArray &conteudo = "  sk-teste\n")
    {
        home.write(QStringLiteral(".quenvar/openai.key"), conteudo);
    }

    // Records a moment of sound and sends it.
    void gravarEEnviar(const InboxWebItem &item)
    {
        modelo->start(item);
        ASSERT_EQ(modelo->phase.kind, DictationModel::Phase::Kind::recording);
        ASSERT_TRUE(microfone && microfone->running);
        for (int i = 0; i < 20; ++i)
            microfone->feed(0.2f);
        modelo->stopAndSend();
    }

    template <typename P>
    bool esperar(P condicao)
    {
        return QTest::qWaitFor(condicao, 20000);
    }

    bool falhouCom(const QString &mensagem)
    {
        return esperar([&] { return modelo->phase == DictationModel::Phase::failed(mensagem); });
    }

    FakeServicoHttp apiLocal;
    FakeServicoHttp fala;
    QDateTime agora = kInicioDoDitado;
    QString erroDoMicrofone;
    FakeAudioCapture *microfone = nullptr;
    std::unique_ptr<DictationModel> modelo = novoModelo();
};

TEST_F(DictationModelTest, TheContextDescribesTheItemLineByLine)
{
    InboxWebItem nota = itemDoInbox(8, QStringLiteral("audio"));
    nota.displayName = QStringLiteral("nota.m4a");
    nota.transcription = QStringLiteral("oi");
    nota.meta = QStringLiteral("m");
    EXPECT_EQ(DictationModel::context(nota),
              QStringLiteral("Contexto — item #8 do TVX Inbox em processamento:\nTipo: audio\n"
                             "Arquivo/nome: nota.m4a\nTranscrição: oi\nMeta: m"));

    InboxWebItem longo = itemDoInbox(42, QStringLiteral("texto"));
    longo.text = QString(600, u'a') + QStringLiteral("b");
    longo.displayName = QString();
    longo.hasFile = true;
    const QStringList linhas = DictationModel::context(longo).split(u'\n');
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[2], QStringLiteral("Texto: ") + QString(600, u'a'));
    EXPECT_EQ(linhas[3],
              QStringLiteral("Binário: GET ") + servico.endereco()
                  + QStringLiteral("/api/items/42/file (Authorization: Bearer <token do TVX Inbox "
                                   "— o agente do projeto o conhece>)"));
    EXPECT_FALSE(DictationModel::context(longo).contains(QStringLiteral("tk")));

    // Characters are what the user sees: a flag counts once.
    InboxWebItem bandeiras = itemDoInbox(1, QStringLiteral("text"));
    bandeiras.text = QString(601, u'x').replace(0, 1, QStringLiteral("🇧🇷"));
    EXPECT_EQ(DictationModel::context(bandeiras).split(u'\n')[2].size(), 7 + 4 + 599);
}

TEST_F(DictationModelTest, ADictationIsRecordedTranscribedAndHandedOverWithItsContext)
{
    comChave();
    fala.responder("POST /v1/audio/transcriptions", {{200, R"({"text":"Resumir isto"})"}});
    apiLocal.responder("POST /dictate", {{200, R"({"ok":true,"thread":"proj-1a2b","link":"x"})"}});
    const InboxWebItem item = itemDoDitado(42);

    modelo->start(item);
    EXPECT_EQ(modelo->itemId, 42);
    ASSERT_TRUE(modelo->timerDaGravacao());
    EXPECT_EQ(modelo->timerDaGravacao()->interval(), 1000);
    EXPECT_TRUE(QFileInfo::exists(gravacao()));
    for (int i = 0; i < 7; ++i)
        modelo->contarSegundo();
    EXPECT_EQ(modelo->elapsed, 7);
    for (int i = 0; i < 20; ++i)
        microfone->feed(0.2f);
    modelo->stopAndSend();
    EXPECT_EQ(modelo->phase.kind, DictationModel::Phase::Kind::transcribing);
    EXPECT_FALSE(modelo->timerDaGravacao());
    microfone = nullptr; // dropped with the recording
    modelo->start(itemDoDitado(99));
    EXPECT_EQ(modelo->itemId, 42);

    ASSERT_TRUE(esperar([this] { return !modelo->itemId; }));
    EXPECT_EQ(modelo->elapsed, 7);
    EXPECT_FALSE(QFileInfo::exists(gravacao()));

    ASSERT_EQ(fala.pedidos().size(), 1u);
    const FakeServicoHttp::Pedido &transcricao = fala.pedidos()[0];
    EXPECT_EQ(transcricao.alvo, "/v1/audio/transcriptions");
    EXPECT_EQ(transcricao.cabecalhos.at("authorization"), "Bearer sk-teste");
    const QRegularExpression tipo(QStringLiteral(
        "^multipart/form-data; boundary=(tvx-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
        "[0-9A-F]{12})$"));
    const QRegularExpressionMatch achado
        = tipo.match(QString::fromLatin1(transcricao.cabecalhos.at("content-type")));
    ASSERT_TRUE(achado.hasMatch());
    const QByteArray limite = achado.captured(1).toLatin1();
    const QByteArray corpo = transcricao.corpo;
    const QByteArray inicio = "--" + limite
                              + "\r\nContent-Disposition: form-data; name=\"model\"\r\n\r\n"
                                "whisper-1\r\n--"
                              + limite
                              + "\r\nContent-Disposition: form-data; name=\"language\"\r\n\r\n"
                                "pt\r\n--"
                              + limite
                              + "\r\nContent-Disposition: form-data; name=\"file\"; "
                                "filename=\"ditado.m4a\"\r\nContent-Type: audio/mp4\r\n\r\n";
    EXPECT_TRUE(corpo.startsWith(inicio));
    EXPECT_TRUE(corpo.endsWith("\r\n--" + limite + "--\r\n"));
    const QByteArray audio
        = corpo.mid(inicio.size(), corpo.size() - inicio.size() - limite.size() - 8);
    EXPECT_EQ(audio.mid(4, 4), "ftyp") << "an MPEG-4 file";

    ASSERT_EQ(apiLocal.pedidos().size(), 1u);
    EXPECT_EQ(apiLocal.pedidos()[0].cabecalhos.at("content-type"), "application/json");
    const QJsonObject enviado = QJsonDocument::fromJson(apiLocal.pedidos()[0].corpo).object();
    EXPECT_EQ(enviado.size(), 2);
    EXPECT_EQ(enviado.value(QStringLiteral("text")).toString(),
              QStringLiteral("Resumir isto\n\nContexto — item #42 do TVX Inbox em "
                             "processamento:\nTipo: text\nTexto: abc"));
    EXPECT_EQ(enviado.value(QStringLiteral("source")).toString(),
              QStringLiteral("tvx-inbox-ditado"));

    const auto registro = modelo->record(42);
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->thread, QStringLiteral("proj-1a2b"));
    EXPECT_EQ(registro->kind, QStringLiteral("ditado"));
    EXPECT_EQ(registro->date, kInicioDoDitado);
    // Saved as JSON bytes, dated from 2001.
    const QJsonObject guardado
        = QJsonDocument::fromJson(suite().bytes(DictationModel::sentKey).value_or(QByteArray()))
              .object()
              .value(QStringLiteral("42"))
              .toObject();
    EXPECT_DOUBLE_EQ(guardado.value(QStringLiteral("date")).toDouble(), 1714566896.0 - 978307200.0);
    EXPECT_EQ(guardado.value(QStringLiteral("thread")).toString(), QStringLiteral("proj-1a2b"));
    EXPECT_EQ(guardado.value(QStringLiteral("kind")).toString(), QStringLiteral("ditado"));
}

TEST_F(DictationModelTest, EachFailureStopsWithItsMessageAndKeepsTheRecording)
{
    const QString transcricaoFalhou
        = QStringLiteral("Transcrição falhou — o áudio fica em tvx-ditado-1714566896.m4a.");
    const struct
    {
        const char *nome;
        QByteArray chave;
        FakeServicoHttp::Resposta fala;
        FakeServicoHttp::Resposta dictate;
        QString mensagem;
    } casos[] = {
        {"sem chave",
         "  \n",
         {200, R"({"text":"oi"})"},
         {200, "{}"},
         QStringLiteral("Chave OpenAI não encontrada em ~/.quenvar/openai.key.")},
        {"serviço recusa", "k", {500, R"({"text":"oi"})"}, {200, "{}"}, transcricaoFalhou},
        {"texto em branco", "k", {200, "{\"text\":\" \\n \"}"}, {200, "{}"}, transcricaoFalhou},
        {"sem texto", "k", {200, R"({"texto":"oi"})"}, {200, "{}"}, transcricaoFalhou},
        {"api recusa",
         "k",
         {200, R"({"text":"oi"})"},
         {400, R"({"error":"x"})"},
         QStringLiteral("O ditado não foi entregue.")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        comChave(caso.chave);
        fala.responder("POST /v1/audio/transcriptions", {caso.fala});
        apiLocal.responder("POST /dictate", {caso.dictate});
        gravarEEnviar(itemDoDitado(5));
        ASSERT_TRUE(falhouCom(caso.mensagem));
        EXPECT_EQ(modelo->itemId, 5);
        EXPECT_TRUE(QFileInfo::exists(gravacao()));
        EXPECT_FALSE(modelo->record(5));
        modelo->stopAndSend();
        EXPECT_TRUE(modelo->phase == DictationModel::Phase::failed(caso.mensagem));
        modelo->cancel();
        EXPECT_FALSE(modelo->itemId);
        EXPECT_FALSE(QFileInfo::exists(gravacao()));
    }
    EXPECT_EQ(fala.pedidos().size(), 4u) << "nothing is sent without a key";

    // A recording that is gone.
    comChave();
    modelo->start(itemDoDitado(5));
    QFile::remove(gravacao());
    QDir().mkpath(gravacao());
    modelo->stopAndSend();
    EXPECT_TRUE(falhouCom(QStringLiteral("Gravação não encontrada.")));
    modelo->cancel();
    QDir().rmdir(gravacao());

    // A microphone that does not start fails at once, with no counter.
    erroDoMicrofone = QStringLiteral("recusado");
    modelo->start(itemDoDitado(6));
    EXPECT_TRUE(modelo->phase
                == DictationModel::Phase::failed(
                    QStringLiteral("Sem acesso ao microfone — autorize nos ajustes do desktop.")));
    EXPECT_EQ(modelo->itemId, 6);
    EXPECT_FALSE(modelo->timerDaGravacao());
    EXPECT_FALSE(QFileInfo::exists(gravacao()));
}

TEST_F(DictationModelTest, TheLocalEngineIsUsedAloneAndAnyAcceptedReplyCounts)
{
    InboxEmbutido::usaTranscricaoLocal = [] { return true; };
    QList<QUrl> transcritos;
    InboxEmbutido::transcreverNoMac
        = [&](const QUrl &audio, const InboxEmbutido::RespostaDaTranscricao &resposta) {
              transcritos.append(audio);
              resposta(QStringLiteral("  falado "));
          };
    apiLocal.responder("POST /dictate", {{202, "aceito, sem JSON"}});
    gravarEEnviar(itemDoDitado(3));
    ASSERT_TRUE(esperar([this] { return !modelo->itemId; }));
    EXPECT_EQ(transcritos, QList<QUrl>{QUrl::fromLocalFile(gravacao())});
    EXPECT_TRUE(fala.pedidos().empty());
    EXPECT_FALSE(QFileInfo::exists(gravacao()));
    const QJsonObject enviado = QJsonDocument::fromJson(apiLocal.pedidos()[0].corpo).object();
    EXPECT_TRUE(enviado.value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("  falado \n\nContexto — item #3")));
    ASSERT_TRUE(modelo->record(3));
    EXPECT_FALSE(modelo->record(3)->thread);
    EXPECT_FALSE(modelo->status(3));
}

TEST_F(DictationModelTest, ALateTaskOfACancelledDictationStillDeliversButTouchesNothing)
{
    comChave();
    fala.responder("POST /v1/audio/transcriptions", {{200, R"({"text":"primeiro"})"}});
    apiLocal.responder("POST /dictate", {{200, R"({"thread":"velha-0001"})"}});
    modelo->start(itemDoDitado(1));
    modelo->stopAndSend();
    // The task has read the recording once it asks the speech service.
    ASSERT_TRUE(esperar([this] { return fala.pedidos().size() == 1; }));
    modelo->cancel();
    agora = agora.addSecs(5);
    modelo->start(itemDoDitado(2));
    ASSERT_EQ(modelo->phase.kind, DictationModel::Phase::Kind::recording);

    ASSERT_TRUE(esperar([this] { return apiLocal.pedidos().size() == 1; }));
    // The hand-over's answer has reached the model.
    ASSERT_TRUE(esperarAsEntregas(*modelo));
    EXPECT_TRUE(QJsonDocument::fromJson(apiLocal.pedidos()[0].corpo)
                    .object()
                    .value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("primeiro\n\nContexto — item #1 ")));
    EXPECT_EQ(modelo->itemId, 2);
    EXPECT_EQ(modelo->phase.kind, DictationModel::Phase::Kind::recording);
    EXPECT_TRUE(modelo->sent.isEmpty());
    modelo->cancel();
}

TEST_F(DictationModelTest, ThePollAsksForEachThreadOnceEncodedAndTakesOnlyWholeReplies)
{
    EXPECT_TRUE(modelo->timerDaConsulta().isActive());
    EXPECT_EQ(modelo->timerDaConsulta().interval(), 60000);
    QFuture<void> consulta = modelo->refreshStatuses();
    EXPECT_TRUE(consulta.isFinished());

    modelo->markSent(1, QStringLiteral("b-1"), QStringLiteral("ditado"));
    modelo->markSent(2, QStringLiteral("a-2"), QStringLiteral("ditado"));
    modelo->markSent(3, QStringLiteral("a-2"), QStringLiteral("migração"));
    modelo->markSent(4, std::nullopt, QStringLiteral("ditado"));
    apiLocal.responder("GET /api/threads/status",
                       {{200, R"({"a-2":{"state":"trabalhando","ack_at":"2024-05-01T12:00:00Z",
                                  "report_at":null,"summary":null,"demanda":"D-1","project":"p"},
                            "b-1":{"state":"desconhecida","ack_at":null}})"},
                        {200, R"({"a-2":{"state":"concluido"},"b-1":{"ack_at":null}})"},
                        {200, R"({"a-2":{"state":"concluido","summary":"feito"}})"}});
    consulta = modelo->refreshStatuses();
    ASSERT_TRUE(esperar([&] { return consulta.isFinished(); }));
    ASSERT_EQ(apiLocal.pedidos().size(), 1u);
    EXPECT_EQ(apiLocal.pedidos()[0].alvo, "/api/threads/status?ids=a-2,b-1");
    const DictationModel::ThreadStatus trabalhando{QStringLiteral("trabalhando"),
                                                   QStringLiteral("2024-05-01T12:00:00Z"),
                                                   std::nullopt,
                                                   QStringLiteral("D-1")};
    EXPECT_EQ(modelo->status(3), trabalhando);
    EXPECT_EQ(modelo->status(1)->state, QStringLiteral("desconhecida"));
    EXPECT_FALSE(modelo->status(4));

    consulta = modelo->refreshStatuses();
    ASSERT_TRUE(esperar([&] { return consulta.isFinished(); }));
    EXPECT_EQ(modelo->status(2), trabalhando) << "an entry without state spoils the reply";

    consulta = modelo->refreshStatuses();
    ASSERT_TRUE(esperar([&] { return consulta.isFinished(); }));
    EXPECT_EQ(modelo->status(2)->summary, QStringLiteral("feito"));
    EXPECT_FALSE(modelo->status(1)) << "a thread left out of the reply loses its state";

    modelo->markSent(5, QStringLiteral("a b/ç"), QStringLiteral("ditado"));
    consulta = modelo->refreshStatuses();
    ASSERT_TRUE(esperar([&] { return consulta.isFinished(); }));
    EXPECT_EQ(apiLocal.pedidos().back().alvo, "/api/threads/status?ids=a%20b%2F%C3%A7,a-2,b-1");
}

TEST_F(DictationModelTest, RecordsSurviveInTheSuiteAndTheLegacyMapIsRead)
{
    modelo->markSent(7, QStringLiteral("t-1"), QStringLiteral("migração"));
    modelo->markSent(8, std::nullopt, QStringLiteral("ditado"));
    modelo.reset();
    modelo = novoModelo();
    ASSERT_EQ(modelo->sent.size(), 2);
    EXPECT_EQ(modelo->record(7),
              (DictationModel::SentRecord{
                  kInicioDoDitado, QStringLiteral("t-1"), QStringLiteral("migração")}));
    EXPECT_FALSE(modelo->record(8)->thread);
    EXPECT_FALSE(QJsonDocument::fromJson(*suite().bytes(DictationModel::sentKey))
                     .object()
                     .value(QStringLiteral("8"))
                     .toObject()
                     .contains(QStringLiteral("thread")));

    // Pruning saves only when it removed something.
    suite().definir(DictationModel::sentKey, QByteArray("sentinela"));
    modelo->prune({7, 8, 9});
    EXPECT_EQ(suite().bytes(DictationModel::sentKey), QByteArray("sentinela"));
    modelo->prune({});
    EXPECT_TRUE(modelo->sent.isEmpty());
    EXPECT_EQ(suite().bytes(DictationModel::sentKey), QByteArray("{}"));

    suite().definir(DictationModel::sentKey, QVariantMap{{"7", 1000}, {"y1", 3}});
    modelo = novoModelo();
    ASSERT_EQ(modelo->sent.size(), 1);
    EXPECT_EQ(modelo->record(7),
              (DictationModel::SentRecord{QDateTime(QDate(1970, 1, 1), QTime(0, 16, 40), Qt::UTC),
                                          std::nullopt,
                                          QStringLiteral("ditado")}));

    // Bytes that do not decode, or a map with a value that is no number, give nothing.
    suite().definir(DictationModel::sentKey, QVariantMap{{"7", 1000}, {"8", "x"}});
    EXPECT_TRUE(novoModelo()->sent.isEmpty());
    suite().definir(DictationModel::sentKey,
                    QByteArray(R"({"7":{"date":"ontem","kind":"ditado"}})"));
    EXPECT_TRUE(novoModelo()->sent.isEmpty());
}

TEST_F(DictationModelTest, TheLocalHourTakesWholeSecondsOnly)
{
    const ComFusoHorario tresHorasAtras("BRT3");
    EXPECT_EQ(DictationModel::localHour(QStringLiteral("2024-05-01T12:34:56Z")),
              QStringLiteral("09:34"));
    EXPECT_EQ(DictationModel::localHour(QStringLiteral("2024-05-01T12:34:56+01:00")),
              QStringLiteral("08:34"));
    EXPECT_FALSE(DictationModel::localHour(QStringLiteral("2024-05-01T12:34:56.5Z")));
    EXPECT_FALSE(DictationModel::localHour(QStringLiteral("2024-05-01 12:34:56Z")));
    EXPECT_FALSE(DictationModel::localHour(std::nullopt));
}
