#include "app/FiacaoDoDitado.h"

#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include "app/AjudasDaFiacao.h"
#include "app/AppDelegate.h"
#include "app/ModosDaLinhaDeComando.h"
#include "base/api/ApiDoAgente.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/PonteDoInbox.h"
#include "base/core/QuandoPronto.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/intake/DictationController.h"
#include "base/intake/EscolhaDeThread.h"
#include "base/intake/HotKeyCombo.h"
#include "base/intake/Pipeline.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/settings/Preferencias.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/intake/EscolhaDeThreadWindow.h"
#include "gui/intake/HUDController.h"
#include "gui/shell/KeyCaptureController.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/AtalhosDoGnome.h"
#include "platform/UserDefaults.h"

using Fiacao::alvoDe;
using Fiacao::semVazio;

namespace {

QString specDoAlvo(const Config &config, AlvoDoAtalho alvo)
{
    switch (alvo) {
    case AlvoDoAtalho::ditado:
        return config.hotkey;
    case AlvoDoAtalho::texto:
        return config.textHotkey;
    case AlvoDoAtalho::captura:
        return config.capturaHotkey;
    case AlvoDoAtalho::anotacao:
        return config.anotacaoHotkey;
    case AlvoDoAtalho::lancador:
        return config.lancadorHotkey;
    }
    return {};
}

} // namespace

FiacaoDoDitado::FiacaoDoDitado(AppDelegate &app)
    : m_app(app)
{
    AppDelegate::Pecas &p = app.pecas();
    m_recorder = std::make_unique<Recorder>(p.captura, app.agendador());
    m_hud = std::make_unique<HUDController>(app.agendador());
    m_ditado = std::make_unique<DictationController>(
        m_recorder.get(), m_hud.get(), std::make_shared<ServicosPadraoDoDitado>(), *this);
    m_ditado->setConfig(app.config());
    m_escolhaDeThread = std::make_unique<EscolhaDeThreadController>();
    m_textInput = std::make_unique<TextInputController>();
    m_compositor = std::make_unique<ComporDemandaWindowController>();
    m_capturaDeTecla = std::make_unique<KeyCaptureController>(app.agendador());
}

void FiacaoDoDitado::execute(PedidoDeEntrega pedido)
{
    m_app.execute(std::move(pedido));
}

void FiacaoDoDitado::beep()
{
    Bipe::tocar();
}

void FiacaoDoDitado::iconeDoStatus(bool gravando)
{
    m_app.fiacaoDaBandeja().setGravando(gravando);
}

void FiacaoDoDitado::rebuildMenu()
{
    m_app.rebuildMenu();
}

FiacaoDoDitado::~FiacaoDoDitado() = default;

void FiacaoDoDitado::perguntarThread(const QString &projeto,
                                     const QString &texto,
                                     std::function<void(const std::optional<QString> &)> aoEscolher)
{
    // The panel is built the first time a record needs it.
    if (!m_janelaDaEscolha) {
        m_janelaDaEscolha = std::make_unique<EscolhaDeThreadWindow>(*m_escolhaDeThread);
        m_escolhaDeThread->setPainel(m_janelaDaEscolha.get());
    }
    m_escolhaDeThread->perguntar(projeto, texto, std::move(aoEscolher));
}

void FiacaoDoDitado::alternarGravacao()
{
    switch (m_app.phase()) {
    case AppDelegate::Phase::idle:
        m_ditado->ditadoDaJanela = true;
        m_ditado->startListening();
        break;
    case AppDelegate::Phase::listening:
        m_ditado->finishAndSend();
        break;
    case AppDelegate::Phase::running:
        Bipe::tocar();
        break;
    }
}

void FiacaoDoDitado::aoAtalhoDeVoz()
{
    m_ditado->toggle();
}

void FiacaoDoDitado::ligarGanchos()
{
    const QPointer<AppDelegate> self(&m_app);
    QObject::connect(m_hud.get(), &HUDController::pediuEnviar, [self] {
        if (self)
            self->ditado().finishAndSend();
    });
    QObject::connect(m_hud.get(), &HUDController::pediuCancelar, [self] {
        if (self)
            self->ditado().cancel();
    });
    m_recorder->onLevel = [self](float nivel) {
        if (!self)
            return;
        self->hud().model().setLevel(nivel);
        // Small changes are dropped so the window does not redraw for every buffer.
        MedidorDaGravacao *medidor = self->modeloPrincipal().daThread().medidor();
        if (self->ditado().ditadoDaJanela && medidor && std::abs(medidor->nivel() - nivel) > 0.03F)
            medidor->setNivel(nivel);
    };
}

HotKeyManager &FiacaoDoDitado::atalhos()
{
    HotKeyManager *atalhos = m_app.pecas().atalhos;
    return atalhos ? *atalhos : HotKeyManager::shared();
}

void FiacaoDoDitado::registerHotKey()
{
    HotKeyManager &manager = atalhos();
    manager.unregisterAll();
    if (m_ouvindoRecusas != &manager) {
        m_ouvindoRecusas = &manager;
        QObject::connect(&manager,
                         &HotKeyManager::recusados,
                         &m_app,
                         [this](const QList<quint32> &ids) { desktopRecusou(ids); });
    }
    m_idsDosAtalhos.clear();
    QStringList falhas;
    QStringList semEfeito;
    const QPointer<AppDelegate> self(&m_app);
    const Config &config = m_app.config();
    const auto registrar = [&](AlvoDoAtalho alvo,
                               const QString &nome,
                               const QString &spec,
                               std::function<void()> acao) {
        const quint32 id = manager.nextIdentifier();
        const bool ok = manager.registerHotKey(spec, std::move(acao));
        Log::write(nome + u' ' + spec + QStringLiteral(": ")
                   + (ok ? QStringLiteral("registrado") : QStringLiteral("FALHOU")));
        if (ok) {
            m_idsDosAtalhos.append({id, alvo});
            return;
        }
        semEfeito << Alvos::chave(alvo);
        falhas << NomesDasTeclas::doAtalhoGlobal(spec);
    };

    registrar(AlvoDoAtalho::ditado, QStringLiteral("atalho de voz"), config.hotkey, [self] {
        if (self)
            self->fiacaoDoDitado().aoAtalhoDeVoz();
    });
    if (!config.textHotkey.isEmpty()) {
        registrar(
            AlvoDoAtalho::texto, QStringLiteral("atalho de texto"), config.textHotkey, [self] {
                if (self)
                    self->alternarPainelDeTexto();
            });
    }
    const QString captura = config.capturaHotkey;
    // Named once, in Linux key names: the palette and the capture panel show it as it is.
    InboxEmbutido::setAtalhoDaCaptura(captura.isEmpty() ? QString()
                                                        : NomesDasTeclas::doAtalhoGlobal(captura));
    if (PonteDoInbox::configurado() && !captura.isEmpty()) {
        registrar(AlvoDoAtalho::captura, QStringLiteral("atalho da captura"), captura, [] {
            InboxEmbutido::alternarCaptura();
        });
    }
    if (!config.anotacaoHotkey.isEmpty()) {
        registrar(AlvoDoAtalho::anotacao,
                  QStringLiteral("atalho da captura de tela"),
                  config.anotacaoHotkey,
                  [self] {
                      if (self)
                          CapturaDaTela::capturar();
                  });
    }
    if (!config.lancadorHotkey.isEmpty()) {
        registrar(AlvoDoAtalho::lancador,
                  QStringLiteral("atalho do lançador"),
                  config.lancadorHotkey,
                  [self] {
                      if (self)
                          self->janelas().alternarLancador();
                  });
    }
    m_semEfeito = semEfeito;
    // The settings and the status menu show a key as working only when the desktop took it.
    Preferencias::shared().setAtalhosSemEfeito(semEfeito);

    if (falhas.isEmpty())
        return;
    // A session with no way to bind keys refuses every combination, at every start: its
    // notice, told once, says what to do instead.
    if (!manager.backend()->temServico()) {
        avisarSemAtalhosNoDesktop();
        return;
    }
    avisarQueNaoRegistrou(falhas);
}

void FiacaoDoDitado::avisarQueNaoRegistrou(const QStringList &falhas)
{
    m_app.aviso(
        ::tr("Não consegui registrar %@", Idioma::localeDaInterface().createSeparatedList(falhas)),
        traduzido(QStringLiteral("Outro aplicativo ou o próprio desktop já usa essa combinação. "
                                 "Escolha outra em Ajustes: clique no atalho e aperte a tecla "
                                 "nova.")));
}

void FiacaoDoDitado::desktopRecusou(const QList<quint32> &ids)
{
    const Config &config = m_app.config();
    QStringList falhas;
    for (const auto &[id, alvo] : std::as_const(m_idsDosAtalhos)) {
        if (!ids.contains(id))
            continue;
        const QString chave = Alvos::chave(alvo);
        if (!m_semEfeito.contains(chave))
            m_semEfeito << chave;
        const QString spec = specDoAlvo(config, alvo);
        Log::write(QStringLiteral("atalhos: o desktop não ligou ") + chave + u' ' + spec);
        falhas << NomesDasTeclas::doAtalhoGlobal(spec);
    }
    if (falhas.isEmpty())
        return;
    Preferencias::shared().setAtalhosSemEfeito(m_semEfeito);
    m_app.rebuildMenu();
    avisarQueNaoRegistrou(falhas);
}

bool FiacaoDoDitado::registrado(AlvoDoAtalho alvo) const
{
    return !m_semEfeito.contains(Alvos::chave(alvo));
}

void FiacaoDoDitado::avisarSemAtalhosNoDesktop()
{
    if (UserDefaults::boolean(kAvisouSemAtalhos).value_or(false))
        return;
    QString executavel = m_app.pecas().executavel;
    if (executavel.isEmpty())
        executavel = QCoreApplication::applicationFilePath();
    const Config &config = m_app.config();
    QStringList linhas;
    QList<Platform::AtalhosDoGnome::Atalho> doGnome;
    for (const ModosDaLinhaDeComando::AcaoDaLinha &acao : ModosDaLinhaDeComando::acoes()) {
        if (acao.alvo == AlvoDoAtalho::captura && !PonteDoInbox::configurado())
            continue;
        const QString comando = ModosDaLinhaDeComando::comandoDaAcao(acao.alvo, executavel);
        linhas << Alvos::nome(acao.alvo) + QStringLiteral(": ") + comando;
        if (const auto teclas = HotKeyManager::aceleradorGtk(specDoAlvo(config, acao.alvo)))
            doGnome.append(
                {acao.nome, QStringLiteral("Tarvix: ") + Alvos::nome(acao.alvo), comando, *teclas});
    }
    Log::write(QStringLiteral("atalhos: esta sessão não oferece atalhos globais; avisado uma vez"));
    UserDefaults::setValue(kAvisouSemAtalhos, true);
    const QString titulo = traduzido(
        QStringLiteral("Esta sessão do desktop não deixa o Tarvix ter atalhos globais"));
    const QString texto
        = ::tr(QStringLiteral("O desktop não oferece o serviço de atalhos globais, então as teclas "
                              "dos Ajustes não funcionam aqui. Você pode criar um atalho "
                              "personalizado nas configurações de teclado do desktop com um destes "
                              "comandos:\n\n%@\n\nEnquanto isso, tudo também abre pela paleta de "
                              "comandos da janela principal (Ctrl+P)."),
               linhas.join(u'\n'));
    if (doGnome.isEmpty() || !Platform::AtalhosDoGnome::disponivel()) {
        m_app.aviso(titulo, texto);
        return;
    }
    // GNOME's own custom shortcuts can run those commands: written only if the person says so.
    const QPointer<AppDelegate> self(&m_app);
    m_app.perguntar(
        titulo,
        texto + u' '
            + traduzido(QStringLiteral("O Tarvix pode criar esses atalhos no GNOME, com as "
                                       "teclas dos Ajustes.")),
        traduzido(QStringLiteral("Criar os atalhos no GNOME")),
        [self, doGnome] {
            if (!self)
                return;
            if (const auto falha = Platform::AtalhosDoGnome::gravar(doGnome)) {
                Log::write(QStringLiteral("atalhos: o GNOME não gravou os atalhos — ") + *falha);
                self->aviso(traduzido(QStringLiteral("O GNOME não gravou os atalhos")), *falha);
                return;
            }
            QStringList nomes;
            for (const Platform::AtalhosDoGnome::Atalho &atalho : doGnome)
                nomes << atalho.nome;
            Log::write(QStringLiteral("atalhos: criados no GNOME — ")
                       + nomes.join(QStringLiteral(", ")));
            self->aviso(
                traduzido(QStringLiteral("Atalhos criados no GNOME")),
                ::tr(QStringLiteral("%@. Eles aparecem nas Configurações do GNOME, em Teclado › "
                                    "Atalhos personalizados, onde você pode mudar as teclas."),
                     Idioma::localeDaInterface().createSeparatedList(nomes)));
        });
}

void FiacaoDoDitado::discover(AlvoDoAtalho alvo)
{
    // The application's own keys must reach the panel as plain key presses.
    atalhos().unregisterAll();
    const QPointer<AppDelegate> self(&m_app);
    m_capturaDeTecla->begin(
        [self] {
            if (self)
                self->registerHotKey();
        },
        [self, alvo](quint32 keyCode, quint64 flags) {
            if (!self)
                return;
            const QString spec = HotKeyCombo::spec(keyCode, flags);
            Log::write(QStringLiteral("tecla capturada: keyCode %1, flags %2 → %3")
                           .arg(QString::number(keyCode), QString::number(flags), spec));
            const auto gravar = [alvo, &spec](Config &config) {
                switch (alvo) {
                case AlvoDoAtalho::ditado:
                    config.hotkey = spec;
                    break;
                case AlvoDoAtalho::texto:
                    config.textHotkey = spec;
                    break;
                case AlvoDoAtalho::captura:
                    config.capturaHotkey = spec;
                    break;
                case AlvoDoAtalho::anotacao:
                    config.anotacaoHotkey = spec;
                    break;
                case AlvoDoAtalho::lancador:
                    config.lancadorHotkey = spec;
                    break;
                }
            };
            // An unreadable config.json keeps its bytes; the old hot keys come back.
            if (const auto falha = Preferencias::gravarNoArquivo(gravar)) {
                Preferencias::shared().recusou(*falha);
                self->registerHotKey();
                return;
            }
            const Config config = Config::load();
            self->adotarConfig(config);
            self->registerHotKey();
            Preferencias::shared().setConfig(config);
            self->rebuildMenu();
            self->aviso(
                Alvos::nome(alvo) + QStringLiteral(": ") + NomesDasTeclas::doAtalhoGlobal(spec),
                ::tr(QStringLiteral("Gravado como \"%@\" em ~/.quenvar/config.json."), spec));
        });
}

void FiacaoDoDitado::abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem)
{
    // What another program hands in becomes an attachment only when it is there.
    QList<QUrl> existentes;
    QStringList nomes;
    for (const QUrl &url : arquivos) {
        const QString caminho = url.toLocalFile();
        if (caminho.isEmpty() || !QFileInfo::exists(caminho)) {
            Log::write(QStringLiteral("anexos: %1 não existe, ignorado").arg(caminho));
            continue;
        }
        existentes << url;
        nomes << url.fileName();
    }
    if (existentes.isEmpty())
        return;
    Log::write(QStringLiteral("anexos por ") + origem + QStringLiteral(": ")
               + nomes.join(QStringLiteral(", ")));
    m_app.recarregarConfig();
    m_textInput->show();
    m_textInput->model().attach(existentes);
}

void FiacaoDoDitado::alternarPainelDeTexto()
{
    Log::write(QStringLiteral("atalho de texto acionado"));
    if (m_textInput->visivel())
        m_textInput->hide(false);
    else
        m_textInput->show();
}

void FiacaoDoDitado::abrirCompositor()
{
    m_compositor->abrir(QString(), std::nullopt, std::nullopt);
}

void FiacaoDoDitado::ligarPaineisDeTexto()
{
    const QPointer<AppDelegate> self(&m_app);
    QObject::connect(
        m_textInput.get(),
        &TextInputController::enviado,
        [self](const QString &texto, const std::optional<Destinations::Pick> &destino) {
            if (self)
                self->fiacaoDoDitado().enviarDoPainel(texto, destino);
        });
    QObject::connect(
        m_textInput.get(),
        &TextInputController::expandido,
        [self](const QString &texto, const std::optional<Destinations::Pick> &destino) {
            if (self)
                self->compositor().abrir(texto, destino, std::nullopt);
        });
    m_compositor->ganchos.aoEnviar = [self](const QString &titulo,
                                            const QString &texto,
                                            const std::optional<Destinations::Pick> &destino,
                                            const QList<QUrl> &anexos) {
        if (self)
            self->fiacaoDoDitado().enviarDoCompositor(titulo, texto, destino, anexos);
    };
}

void FiacaoDoDitado::enviarDoPainel(const QString &texto,
                                    const std::optional<Destinations::Pick> &destino)
{
    m_app.recarregarConfig();
    Pipeline &pipeline = m_app.pipeline();
    const int tamanho = Texto::caracteres(texto);
    PedidoDeEntrega pedido;
    pedido.transcript = texto;
    pedido.source = QStringLiteral("texto");
    if (destino) {
        Log::write(QStringLiteral("comando por texto: %1 chars, destino fixo %2, thread nova")
                       .arg(QString::number(tamanho), destino->name));
        pipeline.deliverDirect(pedido, alvoDe(*destino));
        return;
    }
    Log::write(QStringLiteral("comando por texto: %1 chars, destino pela IA").arg(tamanho));
    pipeline.execute(pedido);
}

void FiacaoDoDitado::enviarDoCompositor(const QString &titulo,
                                        const QString &texto,
                                        const std::optional<Destinations::Pick> &destino,
                                        const QList<QUrl> &anexos)
{
    m_app.recarregarConfig();
    Pipeline &pipeline = m_app.pipeline();
    const QString completo = texto + Attachments::promptBlock(anexos);
    const std::optional<QString> assunto = semVazio(titulo.trimmed());
    QString linha = QStringLiteral("compositor: %1").arg(Texto::caracteres(completo));
    linha += destino ? QStringLiteral(" chars para ") + destino->name
                     : QStringLiteral(" chars, destino pela IA");
    if (assunto)
        linha += QStringLiteral(" · título \"") + *assunto + u'"';
    Log::write(linha);
    PedidoDeEntrega pedido;
    pedido.transcript = completo;
    pedido.source = QStringLiteral("texto");
    pedido.titulo = assunto;
    if (destino)
        pipeline.deliverDirect(pedido, alvoDe(*destino));
    else
        pipeline.execute(pedido);
}

void FiacaoDoDitado::ligarJanelasDeImagem()
{
    // The annotation windows' sends: a rework into the main window's thread, the embedded
    // inbox's upload, and new requests through the pipeline.
    class DestinoDaAplicacao final : public DestinoDaImagem
    {
    public:
        explicit DestinoDaAplicacao(AppDelegate &app)
            : m_app(&app)
        {}
        bool
        enviar(const QString &demanda, const QString &texto, const QList<QUrl> &anexos) override
        {
            return m_app
                   && m_app->modeloPrincipal().daThread().enviarRetrabalhoDaImagem(
                       demanda, texto, anexos);
        }
        bool inboxPronto() override { return m_app && PonteDoInbox::configurado(); }
        // The upload of the file with the note, answered on the main thread.
        void
        enviarAoInbox(const QString &imagem, const QString &nota, RespostaDoInbox resposta) override
        {
            if (!m_app) {
                resposta(false);
                return;
            }
            Utils::Async::quandoPronto(m_app.data(),
                                       InboxEmbutido::enviar(imagem, nota),
                                       [resposta](bool aceitou) { resposta(aceitou); });
        }
        void pedir(const QString &imagem, const QString &texto) override
        {
            if (!m_app)
                return;
            m_app->recarregarConfig();
            const QString completo
                = (texto.isEmpty() ? QStringLiteral("Captura de tela enviada ao orquestrador.")
                                   : texto)
                  + Attachments::promptBlock({QUrl::fromLocalFile(imagem)});
            Log::write(QStringLiteral("captura de tela: %1 chars ao orquestrador")
                           .arg(Texto::caracteres(completo)));
            m_app->pipeline().execute({.transcript = completo, .source = QStringLiteral("texto")});
        }
        std::optional<QString> projetoAtivo() override
        {
            if (!m_app)
                return std::nullopt;
            const std::optional<QString> emFoco = m_app->modeloPrincipal().projetoEmFoco();
            if (!emFoco || *emFoco == ListasDeTarefas::kDiario)
                return std::nullopt;
            const std::optional<Destinations::Pick> destino = Destinations::pick(*emFoco);
            if (!destino || destino->name == ListasDeTarefas::kDiario)
                return std::nullopt;
            return destino->label();
        }
        void enviarAoProjeto(const QString &imagem,
                             const QString &texto,
                             const QString &projeto) override
        {
            if (!m_app)
                return;
            m_app->recarregarConfig();
            const QString completo
                = (texto.isEmpty()
                       ? QStringLiteral("Captura de tela anotada, enviada para este projeto.")
                       : texto)
                  + Attachments::promptBlock({QUrl::fromLocalFile(imagem)});
            Log::write(QStringLiteral("captura de tela: %1 chars a %2")
                           .arg(QString::number(Texto::caracteres(completo)), projeto));
            PedidoDeEntrega pedido;
            pedido.transcript = completo;
            pedido.projeto = projeto;
            pedido.source = QStringLiteral("texto");
            if (const std::optional<Destinations::Pick> destino = Destinations::pick(projeto))
                m_app->pipeline().deliverDirect(pedido, alvoDe(*destino));
            else
                m_app->pipeline().resend(pedido);
        }

    private:
        QPointer<AppDelegate> m_app;
    };

    JanelasDeImagem &janelas = JanelasDeImagem::shared();
    janelas.definirDestino(std::make_shared<DestinoDaAplicacao>(m_app));
    m_app.apiDoAgente().definirJanelas(&janelas, &janelas);
}
