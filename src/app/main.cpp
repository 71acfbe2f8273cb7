#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include "app/AparenciaDoSistema.h"
#include "app/AppDelegate.h"
#include "app/InstanciaUnica.h"
#include "app/ModosDaLinhaDeComando.h"
#include "app/TesteDoAgente.h"
#include "base/config/ArquivoIlegivel.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/PoolCompartilhado.h"
#include "gui/annotation/TesteDaJanelaDeImagem.h"
#include "gui/notifications/TrayMessages.h"
#include "gui/shell/AlertaModal.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/AudioPlayer.h"
#include "platform/NotificationBackend.h"
#include "platform/TerminationSignals.h"
#include "platform/UserDefaults.h"

namespace {

// The machine's own, with its notices shown on the screen.
class AmbienteComTela final : public AmbienteDoSistema
{
public:
    void alerta(const QString &mensagem, const QString &informativo) override
    {
        AlertaModal::mostrar(mensagem, informativo);
    }
    void aviso(const QString &mensagem, const QString &informativo) override
    {
        AlertaModal::mostrarSemEsperar(mensagem, informativo);
    }
    void perguntar(const QString &mensagem,
                   const QString &informativo,
                   const QString &botao,
                   std::function<void()> aoAceitar) override
    {
        AlertaModal::perguntarSemEsperar(mensagem, informativo, botao, std::move(aoAceitar));
    }
};

int rodarModo(const ModoDaLinha &modo, int argc, char **argv)
{
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    if (modo.tipo == ModoDaLinha::Tipo::transcreverLocal) {
        const QCoreApplication app(argc, argv);
        return ModosDaLinhaDeComando::transcreverLocal(modo.argumentos.first(), saida, erro);
    }
    if (modo.tipo == ModoDaLinha::Tipo::checarChave) {
        const QCoreApplication app(argc, argv);
        return ModosDaLinhaDeComando::checarChave(saida);
    }
    if (modo.tipo == ModoDaLinha::Tipo::checarInbox) {
        const QCoreApplication app(argc, argv);
        saida << InboxEmbutido::diagnostico() << '\n';
        return 0;
    }
    if (modo.tipo == ModoDaLinha::Tipo::testarAgente) {
        // No window and no server: the check drives the models and the agent API in-process.
        const QCoreApplication app(argc, argv);
        return TesteDoAgente::rodar(modo.argumentos.first(), saida, erro);
    }
    // The image window's self-check: real windows, kept off every screen, and no tray.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenvar"));
    QApplication::setQuitOnLastWindowClosed(false);
    const int falhas
        = TesteDaJanelaDeImagem::rodar(modo.argumentos.at(0), modo.argumentos.at(1), saida);
    // The window's tool and colours are stored without waiting.
    UserDefaults::encerrar();
    Log::flush();
    return falhas;
}

// --help, --version and a faulty command line: printed in the interface's language, and
// nothing starts (no instance socket, no window, no hand-over to a running instance).
int responderALinha(const PedidoDaLinha &pedido, int argc, char **argv)
{
    // The executable's folder leads to an installed copy's translations.
    const QCoreApplication app(argc, argv);
    if (pedido.tipo == PedidoDaLinha::Tipo::erro) {
        QTextStream erro(stderr);
        erro << pedido.erro << '\n' << ModosDaLinhaDeComando::dicaDeUso();
        return 2;
    }
    QTextStream saida(stdout);
    saida << (pedido.tipo == PedidoDaLinha::Tipo::ajuda ? ModosDaLinhaDeComando::ajuda()
                                                        : ModosDaLinhaDeComando::versao());
    return 0;
}

const QString kAvisouSemNotificacoes = QStringLiteral("avisouSemNotificacoes");

// A desktop without a notification server is told once, in a box of its own; a server that
// answers again makes a later loss worth telling again.
void servidorDeNotificacoesMudou(const std::optional<QString> &falha, bool comTela)
{
    if (!falha) {
        UserDefaults::remove(kAvisouSemNotificacoes);
        return;
    }
    if (!comTela || UserDefaults::boolean(kAvisouSemNotificacoes).value_or(false))
        return;
    UserDefaults::setValue(kAvisouSemNotificacoes, true);
    AlertaModal::mostrarSemEsperar(
        traduzido(QStringLiteral("O desktop não mostra as notificações do Tarvix")),
        traduzido(QStringLiteral("Nenhum servidor de notificações respondeu, então os avisos de "
                                 "entrega e dos relatos dos agentes não aparecem fora da janela "
                                 "principal. O que eles dizem continua na janela principal.")));
}

} // namespace

int main(int argc, char **argv)
{
    Utils::Async::ajustarOAlocador();
    Utils::Async::dimensionarPoolCompartilhado();
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const ModoDaLinha modo = ModosDaLinhaDeComando::escolher(argumentos);
    if (modo.tipo != ModoDaLinha::Tipo::aplicativo)
        return rodarModo(modo, argc, argv);
    // Read before the language is applied, which may write the preferences: asking for the
    // help changes nothing. It speaks the stored language list, else the system's.
    const PedidoDaLinha pedido = ModosDaLinhaDeComando::analisar(argumentos);
    if (pedido.tipo != PedidoDaLinha::Tipo::iniciar)
        return responderALinha(pedido, argc, argv);

    // The language list must be in place before anything reads the run's localisation.
    Idioma::aplicar();
    AudioPlayer::escolherBackend();

    // The note player's web view shares its drawing contexts with the windows'.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvix"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList aAbrir = pedido.abrir;
    const QString acao = pedido.acao;
    InstanciaUnica instancia;
    if (instancia.entregarAOutra(aAbrir, std::chrono::seconds(3), acao))
        return 0;
    instancia.ouvir();
    // Before any window: the first ones open in the desktop's scheme.
    AparenciaDoSistema aparencia;
    aparencia.seguir();

    TrayMessages trayMessages;
    auto notifications = std::make_shared<FreedesktopNotifications>(QStringLiteral("Tarvix"));
    notifications->setFallback([&trayMessages](const QString &title, const QString &body) {
        return trayMessages.show(title, body);
    });
    Notifier::setBackend(notifications);
    // From here on a preferences file that does not read is told to the person, not replaced.
    ArquivoIlegivel::vigiarPreferencias();

    AppDelegate::Pecas pecas;
    // Without a screen nobody could dismiss a modal alert; the delegate then only logs it.
    const QString plataforma = QGuiApplication::platformName();
    const bool comTela
        = plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
    Notifier::setAoMudarServidor([&app, comTela](const std::optional<QString> &falha) {
        QMetaObject::invokeMethod(
            &app,
            [falha, comTela] { servidorDeNotificacoesMudou(falha, comTela); },
            Qt::QueuedConnection);
    });
    if (comTela)
        pecas.ambiente = std::make_shared<AmbienteComTela>();
    AppDelegate delegado(std::move(pecas));
    QObject::connect(
        &instancia, &InstanciaUnica::pedido, &delegado, [&delegado](const QStringList &urls) {
            if (urls.isEmpty())
                delegado.reabrir();
            else
                delegado.abrirEntregues(urls);
        });
    QObject::connect(&instancia,
                     &InstanciaUnica::acao,
                     &delegado,
                     [&delegado](const QString &nome) { delegado.executarAcao(nome); });
    QObject::connect(
        &app, &QCoreApplication::aboutToQuit, &delegado, [&delegado] { delegado.aoEncerrar(); });
    QTimer::singleShot(0, &delegado, [&delegado, &trayMessages, aAbrir, acao] {
        delegado.aplicacaoTerminouDeAbrir();
        // Notices fall back on the tray icon's message once the icon exists.
        trayMessages.setTrayIcon(delegado.statusItem());
        if (!aAbrir.isEmpty())
            delegado.abrirEntregues(aAbrir);
        if (!acao.isEmpty())
            delegado.executarAcao(acao);
    });

    const TerminationSignals termination([](int) { QApplication::quit(); });

    QApplication::exec();
    // Before the notices drain: a refused write in this last round is told too. The delegate's
    // windows close after this, as it goes: what they store is written at once.
    UserDefaults::encerrar();
    Notifier::esperar();
    Notifier::setAoMudarServidor({});
    Log::flush();
    return 0;
}
