#include "app/FiacaoDaJanelaPrincipal.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/AjudasDaFiacao.h"
#include "app/AppDelegate.h"
#include "app/PortasDaAplicacao.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/TeclaDaApi.h"
#include "base/history/DemandsStore.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/journal/Agenda.h"
#include "base/links/Links.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/CriadorDeProjeto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/ProjetoNovo.h"
#include "base/report/NoNoVim.h"
#include "base/shell/JanelasSecundarias.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/widgets/PainelDeArquivos.h"
#include "gui/widgets/Tecla.h"

using Fiacao::caminhoDe;
using Fiacao::semVazio;

namespace {

DemandsWindowController::Modo modoDaJanela(const ModoSecundario &modo)
{
    using Modo = DemandsWindowController::Modo;
    switch (modo.tipo) {
    case ModoSecundario::Tipo::checklist:
        return Modo::checklist(modo.valor);
    case ModoSecundario::Tipo::visao:
        return Modo::visao(modo.valor, modo.etiquetas);
    case ModoSecundario::Tipo::etiqueta:
        return Modo::etiqueta(modo.valor);
    case ModoSecundario::Tipo::thread:
        return Modo::thread(modo.valor);
    case ModoSecundario::Tipo::dia:
        return Modo::dia(modo.dia);
    }
    return Modo::completa();
}

// A window of a secondary mode as the table keeps it: a main-window controller of that mode,
// with its own model.
class JanelaDoModo final : public JanelaDeModoSecundario
{
public:
    JanelaDoModo(const ModoSecundario &modo, const PortasDoModelo &portas)
        : m_etiquetas(modo.etiquetas)
        , m_controlador(modoDaJanela(modo), portas)
    {}
    void show() override { m_controlador.show(); }
    void fechar() override
    {
        if (QWidget *janela = m_controlador.window())
            janela->close();
    }
    QStringList etiquetasDaVisao() const override { return m_etiquetas; }
    DemandsModel *modelo() override { return &m_controlador.modelo(); }

private:
    QStringList m_etiquetas;
    DemandsWindowController m_controlador;
};

// The secondary windows' table reaches the application here: a window of a mode is the one
// the application's windows build, wired as the main one.
class AplicacaoDasSecundarias final : public JanelasSecundarias::Aplicacao
{
public:
    explicit AplicacaoDasSecundarias(AppDelegate &app)
        : m_app(&app)
    {}
    std::unique_ptr<JanelaDeModoSecundario> criar(const ModoSecundario &modo) override
    {
        return m_app->janelas().criarJanelaSecundaria(modo);
    }
    void ligar(JanelaDeModoSecundario &janela) override
    {
        if (m_app && janela.modelo())
            m_app->ligarGanchos();
    }
    void depois(std::function<void()> tarefa) override
    {
        if (m_app)
            QTimer::singleShot(0, m_app.data(), std::move(tarefa));
    }
    std::optional<QStringList> etiquetasDaVisaoDe(const QString &projeto) override
    {
        return JanelasSecundarias::etiquetasDoRegistro(projeto);
    }

private:
    QPointer<AppDelegate> m_app;
};

std::optional<Links::Alvo> alvoDoModelo(const AlvoDoLink &alvo)
{
    switch (alvo.tipo) {
    case AlvoDoLink::Tipo::Thread:
        return Links::Alvo::thread(alvo.valor);
    case AlvoDoLink::Tipo::Demanda:
        return Links::Alvo::demanda(alvo.valor);
    case AlvoDoLink::Tipo::Projeto:
        return Links::Alvo::projeto(alvo.valor);
    case AlvoDoLink::Tipo::Contato:
        return Links::Alvo::contato(alvo.valor);
    case AlvoDoLink::Tipo::Dia:
        if (const std::optional<Agenda> agenda = Agenda::fromRawValue(alvo.valor))
            return Links::Alvo::dia(*agenda);
        return std::nullopt;
    }
    return std::nullopt;
}

// A dictation started from the window reports to the main window's model.
class JanelaDoDitadoPrincipal final : public JanelaDoDitado
{
public:
    explicit JanelaDoDitadoPrincipal(DemandsModel &modelo)
        : m_modelo(modelo)
    {}
    void gravacaoComecou() override { m_modelo.daThread().gravacaoComecou(); }
    void transcricaoComecou() override { m_modelo.daThread().transcricaoComecou(); }
    void receberTranscricao(const QString &texto, const QString &audio) override
    {
        m_modelo.daThread().receberTranscricao(
            texto, audio.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(audio)));
    }
    void gravacaoTerminou() override { m_modelo.daThread().gravacaoTerminou(); }

private:
    DemandsModel &m_modelo;
};

} // namespace

FiacaoDaJanelaPrincipal::FiacaoDaJanelaPrincipal(AppDelegate &app)
    : m_app(app)
{
    AreaDeTransferencia::definir([](const QString &texto) {
        QClipboard *area = QGuiApplication::clipboard();
        area->clear();
        area->setText(texto);
    });
    PainelDeArquivos::instalar();
    // The window controller asks for the first read in the background, which starts once the
    // local API listens: start-up and the local API never wait for the history.
    m_portas = std::make_unique<PortasDaAplicacao>(&app);
    DemandsModel::Ambiente ambiente = DemandsModel::Ambiente::padrao();
    ambiente.aoFundo = [espera = m_espera, aoFundo = ambiente.aoFundo](
                           QObject *dono,
                           std::function<DemandsModel::Leitura()> trabalho,
                           std::function<void(DemandsModel::Leitura)> volta) {
        if (espera->liberada) {
            aoFundo(dono, std::move(trabalho), std::move(volta));
            return;
        }
        // A model gone meanwhile gets nothing, as from a read that ran.
        espera->pendentes.push_back([aoFundo,
                                     dono = QPointer<QObject>(dono),
                                     trabalho = std::move(trabalho),
                                     volta = std::move(volta)] {
            if (dono)
                aoFundo(dono, trabalho, volta);
        });
    };
    m_modelo = std::make_unique<DemandsModel>(false, m_portas->portas(), std::move(ambiente));
    m_demands = std::make_unique<DemandsWindowController>(DemandsWindowController::Modo::completa(),
                                                          *m_modelo);
    app.pipeline().setModelo(&m_modelo->comoModeloDoPipeline());
    m_janelaDoDitado = std::make_unique<JanelaDoDitadoPrincipal>(*m_modelo);
    app.ditado().janela = m_janelaDoDitado.get();

    m_secundarias
        = std::make_unique<JanelasSecundarias>(std::make_shared<AplicacaoDasSecundarias>(app));
    m_novoProjeto = std::make_unique<NovoProjetoWindowController>();
    QObject::connect(&m_novoProjeto->modelo(),
                     &NovoProjetoModel::criado,
                     &app,
                     [&app](const ProjetoNovo &projeto) { app.projetoCriado(projeto); });
}

FiacaoDaJanelaPrincipal::~FiacaoDaJanelaPrincipal()
{
    DemandsStore::setAoAcharIlegiveis({});
    m_app.ditado().janela = nullptr;
}

void FiacaoDaJanelaPrincipal::ligarGanchos()
{
    const QPointer<AppDelegate> self(&m_app);

    QObject::connect(&m_app.textInput(), &TextInputController::novoProjetoPedido, [self] {
        if (!self)
            return;
        self->textInput().hide(false);
        self->janelas().mostrarNovoProjeto(QString());
    });

    // A registry that does not read is kept as it is; the person learns which file and why.
    if (const Result<int> trazidos = ListaDeProjetos::trazerDoRelvo(); !trazidos)
        Notifier::post(QStringLiteral("Tarvix"), trazidos.message(), false);
    // History lines that do not read stay in the file and out of every thread; the person
    // learns which, once, as the reader first reaches them.
    DemandsStore::setAoAcharIlegiveis([](const QString &arquivo, const QList<qint64> &linhas) {
        Notifier::post(
            QStringLiteral("Tarvix"), DemandsStore::avisoDeIlegiveis(arquivo, linhas), false);
    });
}

void FiacaoDaJanelaPrincipal::liberarLeituras()
{
    if (m_espera->liberada)
        return;
    m_espera->liberada = true;
    std::vector<std::function<void()>> pendentes;
    pendentes.swap(m_espera->pendentes);
    for (const std::function<void()> &ler : pendentes)
        ler();
}

void FiacaoDaJanelaPrincipal::indisponivel(const QString &oQue)
{
    // Never a silent control. From the tray or a hot key the main window shows, so its
    // notice is read.
    mostrar();
    m_modelo->indisponivel(oQue);
}

void FiacaoDaJanelaPrincipal::aviso(const QString &texto)
{
    m_modelo->setAviso(texto);
}

void FiacaoDaJanelaPrincipal::projetoCriado(const ProjetoNovo &projeto)
{
    const QString nome = projeto.titulo.trimmed();
    ProjetosNovos::marcar(nome);
    m_novoProjeto->esconder();
    m_modelo->leitura().recarregar();
    mostrar();
    if (irPara(AlvoDoLink{AlvoDoLink::Tipo::Projeto, nome}))
        aviso(::tr(QStringLiteral("Projeto %@ criado."), nome));
}

std::optional<QString>
FiacaoDaJanelaPrincipal::criarProjetoSugerido(const ProjetoSugerido &sugestao,
                                              const ProjetoNovo &projeto)
{
    if (const auto erro = CriadorDeProjeto::criar(projeto))
        return traduzido(*erro);
    const QString nome = projeto.titulo.trimmed();
    ProjetosNovos::marcar(nome);
    m_modelo->leitura().recarregar();
    Log::write(QStringLiteral("projeto sugerido: ") + nome
               + QStringLiteral(" criado — mandando o pedido de ") + sugestao.demanda);
    // The request the suggestion came from, by its reference; its own text when none has it.
    std::optional<QString> pai;
    for (const ThreadDeDemandas &thread : m_modelo->threads()) {
        for (const Demanda &d : thread.todas()) {
            if (d.referencia == sugestao.demanda) {
                pai = d.chave;
                break;
            }
        }
        if (pai)
            break;
    }
    PedidoDeEntrega pedido;
    pedido.transcript = sugestao.pedido;
    pedido.projeto = nome;
    pedido.parent = pai.value_or(sugestao.demanda);
    pedido.source = QStringLiteral("projeto sugerido");
    m_app.pipeline().resend(pedido);
    return std::nullopt;
}

void FiacaoDaJanelaPrincipal::mostrar()
{
    m_app.janelas().mostrarJanelaPrincipal();
}

bool FiacaoDaJanelaPrincipal::irPara(const AlvoDoLink &alvo)
{
    return m_app.janelas().irPara(alvo);
}

std::unique_ptr<JanelaDeModoSecundario>
FiacaoDaJanelaPrincipal::criarJanelaDoModo(const ModoSecundario &modo)
{
    return std::make_unique<JanelaDoModo>(modo, m_portas->portas());
}

bool FiacaoDaJanelaPrincipal::irParaNoModelo(const AlvoDoLink &alvo)
{
    const std::optional<Links::Alvo> destino = alvoDoModelo(alvo);
    if (!destino) {
        Log::write(QStringLiteral("link: não entendi o dia ") + alvo.valor);
        return false;
    }
    return m_modelo->daNavegacao().irPara(*destino);
}

void FiacaoDaJanelaPrincipal::teclaDaApi(const QString &tecla, bool shift, bool cmd, bool alt)
{
    QWidget *janela = m_demands->window();
    if (!janela)
        return;
    const Tecla registro = Tecla::daApi(TeclaDaApi::de(tecla, shift, cmd, alt));
    if (m_demands->tratar(registro))
        return;
    // What the window's own handling leaves goes to the widget as if typed.
    Qt::KeyboardModifiers mods;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (cmd)
        mods |= Qt::ControlModifier;
    if (alt)
        mods |= Qt::AltModifier;
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    const int chave = Teclas::qtDe(registro.codigo)
                          .value_or(registro.caracteres.isEmpty()
                                        ? int(Qt::Key_unknown)
                                        : int(registro.caracteres.at(0).toUpper().unicode()));
    QKeyEvent aperto(QEvent::KeyPress, chave, mods, registro.caracteres);
    QCoreApplication::sendEvent(alvo, &aperto);
}
