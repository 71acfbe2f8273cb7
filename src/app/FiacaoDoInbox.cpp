#include "app/FiacaoDoInbox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>

#include "app/AppDelegate.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/history/Texto.h"
#include "base/intake/AppleTranscriber.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"
#include "base/intake/Transcription.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "inbox/facade/InboxEmbutido.h"

FiacaoDoInbox::FiacaoDoInbox(AppDelegate &app)
    : m_app(app)
    , m_inbox(std::make_unique<InboxPoller>())
{}

FiacaoDoInbox::~FiacaoDoInbox()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("quenvar"));
}

void FiacaoDoInbox::ligar()
{
    const QPointer<AppDelegate> self(&m_app);
    // The inbox cards and keys open a thread through the desktop with our own link: it comes
    // back to this process, the path that reads such links from outside.
    QDesktopServices::setUrlHandler(QStringLiteral("quenvar"), &m_app, "abrirLinkProprio");
    InboxEmbutido::registrar = [](const QString &texto) { Log::write(texto); };
    InboxEmbutido::usaTranscricaoLocal
        = [] { return Config::lerSemGravar().transcritor == QLatin1String("apple"); };
    InboxEmbutido::transcreverNoMac = [](const QUrl &audio,
                                         const InboxEmbutido::RespostaDaTranscricao &resposta) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [audio, resposta] {
                AppleTranscriber::transcribe(
                    audio.toLocalFile(),
                    Config::lerSemGravar().locale,
                    {},
                    [resposta](Result<QString> r) {
                        if (!r.ok())
                            Log::write(QStringLiteral("inbox: transcrição local falhou — ")
                                       + r.message());
                        if (resposta)
                            resposta(r.ok() ? std::optional<QString>(r.value()) : std::nullopt);
                    });
            },
            Qt::QueuedConnection);
    };
    InboxEmbutido::aoAbrirAjustes = [self] {
        if (self)
            self->fiacaoDosAjustes().abrirAjustes();
    };
    InboxEmbutido::aoAnotarImagem = [](const QUrl &imagem, const QString &titulo) {
        // The inbox tells the person when the image does not open, so it waits for the picture.
        return JanelasDeImagem::shared().abrirCaptura(
            imagem.toLocalFile(), titulo, JanelasDeImagem::Leitura::agora);
    };
    InboxEmbutido::aoMudarAjustes = [self] {
        if (!self)
            return;
        self->registerHotKey();
        self->rebuildMenu();
    };
    InboxEmbutido::iniciar(m_app.config().debugPort);
    Log::write(QStringLiteral("inbox embutido: ")
               + (InboxEmbutido::configurado() ? QStringLiteral("ligado")
                                               : QStringLiteral("sem token, desligado")));
}

void FiacaoDoInbox::encerrar()
{
    InboxEmbutido::aoEncerrar();
}

void FiacaoDoInbox::iniciarSondagem()
{
    const Config &config = m_app.config();
    if (config.inboxPollSeconds <= 0)
        return;
    m_inbox->setDestino(this);
    m_inbox->start(config.inboxPollSeconds);
    CaixaDeTarefas::juntarChavesOrfas();
    m_app.ambiente().iniciarSincronia(&m_app);
}

void FiacaoDoInbox::gravacao(const QString &id,
                             const QString &audio,
                             const QString &origem,
                             ConclusaoDoInbox done)
{
    gravacaoDoInbox(id, audio, origem, std::move(done));
}

void FiacaoDoInbox::texto(const QString &id,
                          const QString &texto,
                          const QString &origem,
                          ConclusaoDoInbox done)
{
    textoDoInbox(id, texto, origem, std::move(done));
}

void FiacaoDoInbox::porNaTriagemDoInbox(const QString &id,
                                        const QString &texto,
                                        const QString &origem,
                                        EntradaDeTriagem::Fase fase)
{
    ModeloDoPipeline *modelo = m_app.pipeline().modelo();
    if (!modelo)
        return;
    EntradaDeTriagem entrada;
    entrada.chave = id;
    entrada.texto = texto;
    entrada.origem = Pipeline::nomeDaOrigem(origem);
    entrada.fase = fase;
    entrada.em = QDateTime::currentDateTimeUtc();
    porNaTriagem(*modelo, entrada);
}

void FiacaoDoInbox::fecharTriagemDoInbox(const QString &id)
{
    if (ModeloDoPipeline *modelo = m_app.pipeline().modelo())
        modelo->fecharTriagem(id);
}

void FiacaoDoInbox::entregarDoInbox(const QString &id,
                                    const QString &texto,
                                    const std::optional<QString> &audio,
                                    const QString &origem,
                                    InboxPoller::Completion done)
{
    const QPointer<AppDelegate> self(&m_app);
    m_app.pipeline().execute(
        {.transcript = texto,
         .audio = audio,
         .source = origem,
         .triagem = id,
         .completion = [self, id, done](const QString &destino, bool entregue) {
             if (self)
                 self->fiacaoDoInbox().fecharTriagemDoInbox(id);
             done(destino, entregue);
         }});
}

void FiacaoDoInbox::gravacaoDoInbox(const QString &id,
                                    const QString &audio,
                                    const QString &origem,
                                    InboxPoller::Completion done)
{
    const Config &config = m_app.config();
    DictationController &ditado = m_app.ditado();
    porNaTriagemDoInbox(id, QString(), origem, EntradaDeTriagem::Fase::transcrevendo);
    ServicosDoDitado &servicos = ditado.servicos();
    const std::optional<double> duracao = servicos.duracao(audio);
    if (duracao && *duracao < config.minimumSeconds) {
        Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" ignorado — ")
                   + QString::number(*duracao, 'f', 1) + QStringLiteral("s"));
        fecharTriagemDoInbox(id);
        done(QStringLiteral("curta demais"), false);
        return;
    }
    const QStringList vocabulario = ditado.vocabulary();
    Log::write(QStringLiteral("inbox: transcrevendo ") + id);
    const bool naMaquina = config.transcritor == u"apple";
    const QPointer<AppDelegate> self(&m_app);
    servicos.transcrever(
        config,
        audio,
        vocabulario,
        [self, id, audio, origem, done, naMaquina, vocabulario](const Result<QString> &r) {
            if (!self) {
                done(QString(), false);
                return;
            }
            FiacaoDoInbox &inbox = self->fiacaoDoInbox();
            if (!r || r.value().isEmpty()) {
                self->ditado().transcriptionFailed(
                    r ? ::tr("O transcritor devolveu vazio.") : r.message(), audio);
                inbox.fecharTriagemDoInbox(id);
                done(QString(), false);
                return;
            }
            const QString texto = r.value();
            if (!naMaquina && OpenAITranscriber::looksLikeVocabularyEcho(texto, vocabulario)) {
                Log::write(QStringLiteral("inbox: ") + id
                           + QStringLiteral(" ignorada — a transcrição é o próprio vocabulário"));
                Notifier::post(::tr("Não entregue em %@", ::tr("Ditado ignorado")),
                               ::tr("Não houve fala reconhecível no áudio do celular."),
                               true);
                inbox.fecharTriagemDoInbox(id);
                done(QStringLiteral("sem fala"), false);
                return;
            }
            Log::write(QStringLiteral("inbox: ") + id + QStringLiteral(" → ") + texto);
            if (ModeloDoPipeline *modelo = self->pipeline().modelo())
                atualizarNaTriagem(*modelo, id, texto, EntradaDeTriagem::Fase::roteando);
            inbox.entregarDoInbox(id, texto, audio, origem, done);
        });
}

void FiacaoDoInbox::textoDoInbox(const QString &id,
                                 const QString &texto,
                                 const QString &origem,
                                 InboxPoller::Completion done)
{
    Log::write(QStringLiteral("inbox: texto ") + id + QStringLiteral(" de ") + origem
               + QStringLiteral(": ") + QString::number(Texto::caracteres(texto))
               + QStringLiteral(" chars"));
    m_app.recarregarConfig();
    porNaTriagemDoInbox(id, texto, origem, EntradaDeTriagem::Fase::roteando);
    entregarDoInbox(id, texto, std::nullopt, origem, std::move(done));
}
