#include "app/FiacaoDaBandeja.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>

#include "app/AppDelegate.h"
#include "app/FiacaoDoDitado.h"
#include "base/agents/Sessions.h"
#include "base/api/DebugServer.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/FileIO.h"
#include "base/core/PonteDoInbox.h"
#include "base/history/History.h"
#include "base/intake/DictationController.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/shell/Acordado.h"
#include "base/shell/Atualizacoes.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/compose/TextInputController.h"
#include "gui/navigation/Lancador.h"
#include "gui/shell/IconeDeStatus.h"
#include "gui/shell/MenuPrincipal.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"

FiacaoDaBandeja::FiacaoDaBandeja(AppDelegate &app)
    : m_app(app)
    , m_menu(std::make_unique<QMenu>())
    , m_lancador(std::make_unique<Lancador>())
{}

FiacaoDaBandeja::~FiacaoDaBandeja()
{
    m_app.pecas().acordado->aoMudarPrazo = nullptr;
}

void FiacaoDaBandeja::ligarLancador()
{
    const QPointer<AppDelegate> self(&m_app);
    m_lancador->aoAbrirProjeto = [self](const QString &nome) {
        if (!self)
            return;
        self->fiacaoDaJanelaPrincipal().mostrar();
        self->modeloPrincipal().daLista().aplicarEscolhaDoSeletor(
            DemandsModel::OpcaoDaPaleta::projeto(nome));
    };
    // The first hot key finds its items made: thousands of projects took most of an opening.
    m_lancador->modelo().prepararAdiante();
}

bool FiacaoDaBandeja::bandejaDoDesktop()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void FiacaoDaBandeja::buildStatusItem()
{
    if (m_statusItem)
        return;
    AppDelegate::Pecas &p = m_app.pecas();
    // Without a tray there is no button: the menu is still kept and filled.
    if (m_app.ambiente().bandejaDisponivel()) {
        m_statusItem = std::make_unique<QSystemTrayIcon>();
        m_statusItem->setContextMenu(m_menu.get());
        redesenharIcone();
        // A click opens the same menu the context click does, under the icon. A tray host
        // that does not say where the icon is (a Wayland one) shows the context menu at the
        // icon itself; the pointer's last place in our windows is no place for it, so the
        // click then opens the main window.
        QObject::connect(m_statusItem.get(),
                         &QSystemTrayIcon::activated,
                         &m_app,
                         [this](QSystemTrayIcon::ActivationReason motivo) {
                             if (motivo != QSystemTrayIcon::Trigger)
                                 return;
                             const QRect icone = m_statusItem->geometry();
                             if (icone.isValid()) {
                                 m_menu->popup(pontoDoMenu(icone, m_menu->sizeHint()));
                                 return;
                             }
                             m_app.fiacaoDaJanelaPrincipal().mostrar();
                         });
        m_statusItem->show();
    } else {
        avisarSemBandeja();
    }
    const QPointer<AppDelegate> self(&m_app);
    p.acordado->aoMudarPrazo = [self] {
        if (self)
            self->fiacaoDaBandeja().redesenharIcone();
    };
    QObject::connect(m_menu.get(), &QMenu::aboutToShow, &m_app, &AppDelegate::rebuildMenu);
    // The hook is in place, so a resumed period shows the cup from the first draw.
    p.acordado->retomarPrazo();
    m_app.ambiente().iniciarInstalacao();
    Atualizacoes::iniciar();
    rebuildMenu();
}

QPoint FiacaoDaBandeja::pontoDoMenu(const QRect &icone, const QSize &menu)
{
    QScreen *tela = QGuiApplication::screenAt(icone.center());
    const QRect area = tela ? tela->availableGeometry() : QRect();
    // Under the icon when the panel is at the top, above it otherwise.
    QPoint ponto(icone.left(), icone.bottom() + 1);
    if (area.isValid() && ponto.y() + menu.height() > area.bottom())
        ponto.setY(icone.top() - menu.height());
    if (area.isValid()) {
        ponto.setX(
            std::clamp(ponto.x(), area.left(), std::max(area.left(), area.right() - menu.width())));
        ponto.setY(std::max(ponto.y(), area.top()));
    }
    return ponto;
}

void FiacaoDaBandeja::avisarSemBandeja()
{
    if (UserDefaults::boolean(kAvisouSemBandeja).value_or(false))
        return;
    Log::write(QStringLiteral("bandeja: o desktop não mostra ícones na bandeja; avisado uma vez"));
    m_app.aviso(
        traduzido(QStringLiteral("Este desktop não mostra o ícone do Tarvix na bandeja")),
        traduzido(QStringLiteral(
            "Sem a bandeja, o menu do ícone não aparece, mas o que ele abre continua à mão: o "
            "lançador, a captura de tela e o painel de texto estão na paleta de comandos da "
            "janela principal (Ctrl+P), e o menu de aplicativos do desktop tem as ações do "
            "Tarvix. Abrir o Tarvix de novo traz a janela principal.")));
    UserDefaults::setValue(kAvisouSemBandeja, true);
}

void FiacaoDaBandeja::setGravando(bool gravando)
{
    m_iconeGravando = gravando;
    redesenharIcone();
}

void FiacaoDaBandeja::setDica(const QString &dica)
{
    if (m_statusItem)
        m_statusItem->setToolTip(dica);
}

void FiacaoDaBandeja::redesenharIcone()
{
    if (m_statusItem)
        m_statusItem->setIcon(
            IconeDeStatus::imagem(m_iconeGravando,
                                  m_app.pecas().acordado->descricaoDoPrazo().has_value(),
                                  IconeDeStatus::painelEscuro()));
}

EstadoDoMenu FiacaoDaBandeja::estadoDoMenu() const
{
    const Config &config = m_app.config();
    const Acordado &acordado = *m_app.pecas().acordado;
    EstadoDoMenu e;
    e.permissionsGranted = m_app.permissionsGranted();
    // A key the desktop did not take is not shown as if it worked.
    const FiacaoDoDitado &ditado = m_app.fiacaoDoDitado();
    const auto seRegistrado = [&ditado](AlvoDoAtalho alvo, const QString &spec) {
        return ditado.registrado(alvo) ? spec : QString();
    };
    e.hotkey = seRegistrado(AlvoDoAtalho::ditado, config.hotkey);
    e.textHotkey = seRegistrado(AlvoDoAtalho::texto, config.textHotkey);
    e.capturaHotkey = seRegistrado(AlvoDoAtalho::captura, config.capturaHotkey);
    e.anotacaoHotkey = seRegistrado(AlvoDoAtalho::anotacao, config.anotacaoHotkey);
    e.lancadorHotkey = seRegistrado(AlvoDoAtalho::lancador, config.lancadorHotkey);
    e.inboxConfigurado = PonteDoInbox::configurado();
    e.sessoes = Sessions::live();
    e.projetos = ListaDeProjetos::todos();
    e.agora = QDateTime::currentDateTime();
    e.manualAte = acordado.manualAte();
    e.descricaoDoPrazo = acordado.descricaoDoPrazo();
    e.recentes = History::recent(3);
    e.atualizacoes = Atualizacoes::itemDoMenu();
    e.option = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    return e;
}

void FiacaoDaBandeja::rebuildMenu()
{
    const QPointer<AppDelegate> self(&m_app);
    IconeDeStatus::preencher(
        *m_menu, MenuDeStatus::montar(estadoDoMenu()), [self](const auto &item) {
            if (self)
                self->executar(item);
        });
}

void FiacaoDaBandeja::construirMenuPrincipal()
{
    if (m_menuPrincipal)
        return;
    // Each item does what the status menu's item of the same action does.
    class AcoesDoMenu final : public MenuPrincipal::Acoes
    {
    public:
        explicit AcoesDoMenu(AppDelegate &app)
            : m_app(&app)
        {}
        void abrirAjustes() override { executar(ItemDoMenu::Acao::openSettings); }
        void sair() override { QCoreApplication::quit(); }
        bool temItensDaBandeja() const override { return true; }
        void abrirPainelDeTexto() override { executar(ItemDoMenu::Acao::textFromMenu); }
        void capturarTela() override { executar(ItemDoMenu::Acao::capturarTela); }
        void abrirLancador() override { executar(ItemDoMenu::Acao::abrirLancador); }

    private:
        void executar(ItemDoMenu::Acao acao)
        {
            if (!m_app)
                return;
            ItemDoMenu item;
            item.acao = acao;
            m_app->executar(item);
        }
        QPointer<AppDelegate> m_app;
    };
    m_menuPrincipal = std::make_unique<MenuPrincipal>(std::make_shared<AcoesDoMenu>(m_app));
    m_menuPrincipal->instalarEmTodas();
}

void FiacaoDaBandeja::abrirArquivoDoUsuario(const QString &caminho)
{
    DesktopOpener::open(QUrl::fromLocalFile(caminho));
}

void FiacaoDaBandeja::executar(const ItemDoMenu &item)
{
    using Acao = ItemDoMenu::Acao;
    switch (item.acao) {
    case Acao::nenhuma:
        break;
    case Acao::toggleFromMenu:
        m_app.ditado().toggle();
        break;
    case Acao::textFromMenu:
        Log::write(QStringLiteral("comando por texto pelo menu"));
        m_app.textInput().show();
        break;
    case Acao::capturarNoInbox:
        InboxEmbutido::abrirCaptura();
        break;
    case Acao::capturarTela:
        CapturaDaTela::capturar();
        break;
    case Acao::abrirLancador:
        m_lancador->abrir();
        break;
    case Acao::openDemands:
        m_app.fiacaoDaJanelaPrincipal().mostrar();
        break;
    case Acao::irParaSessao:
        if (item.valor.typeId() == QMetaType::QString)
            m_app.irParaSessao(item.valor.toString());
        break;
    case Acao::abrirAgendaDeHoje:
        m_app.fiacaoDasTarefas().abrirAgendaDeHoje();
        break;
    case Acao::manterAcordado:
        if (item.valor.typeId() == QMetaType::Double)
            m_app.pecas().acordado->manter(item.valor.toDouble());
        break;
    case Acao::desligarAcordado:
        m_app.pecas().acordado->manter(std::nullopt);
        break;
    case Acao::copyTranscript:
        if (item.valor.typeId() == QMetaType::QString)
            AreaDeTransferencia::copiar(item.valor.toString());
        break;
    case Acao::openSettings:
        m_app.fiacaoDosAjustes().abrirAjustes();
        break;
    case Acao::verificarAtualizacoes:
        Atualizacoes::verificarAtualizacoes();
        break;
    case Acao::openConfig:
        Config::load();
        abrirArquivoDoUsuario(Config::directory() + QStringLiteral("/config.json"));
        break;
    case Acao::openHistory: {
        const QString caminho = History::caminho();
        if (!QFileInfo::exists(caminho)) {
            Config::ensureDirectory();
            // Created only where there is none: a record the local API appends meanwhile, from
            // its own thread, is never replaced by the empty file.
            QFile novo(caminho);
            if (!novo.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                && !QFileInfo::exists(caminho)) {
                // Opening a file that is not there would fail without a word.
                Log::write(QStringLiteral("histórico: não consegui criar o history.jsonl — ")
                           + novo.errorString());
                Notifier::post(traduzido(QStringLiteral("Não consegui criar o histórico")),
                               novo.errorString(),
                               true);
                break;
            }
        }
        abrirArquivoDoUsuario(caminho);
        break;
    }
    case Acao::openLog:
        if (!QFileInfo::exists(Log::caminho()))
            Log::write(QStringLiteral("log criado"));
        Log::flush();
        abrirArquivoDoUsuario(Log::caminho());
        break;
    case Acao::testNotification:
        Notifier::post(QStringLiteral("Tarvix"),
                       traduzido(QStringLiteral(
                           "Se você está lendo isto, a notificação de entrega funciona.")),
                       false);
        break;
    case Acao::openDebug: {
        const quint16 porta = m_app.debugServer().port();
        if (porta != 0)
            DesktopOpener::open(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta)));
        break;
    }
    case Acao::reloadConfig:
        m_app.reloadConfig();
        break;
    case Acao::quit:
        QCoreApplication::quit();
        break;
    }
}
