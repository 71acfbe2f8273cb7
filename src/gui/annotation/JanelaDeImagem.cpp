#include "gui/annotation/JanelaDeImagem.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QTextEdit>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "base/annotation/EstadoDaImagem.h"
#include "base/annotation/ImagemAnotada.h"
#include "base/annotation/TextoDaImagem.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Tecla.h"
#include "base/intake/Attachments.h"
#include "gui/annotation/CampoDaAnotacao.h"
#include "gui/annotation/CanvasDaImagem.h"
#include "gui/annotation/TelaDaImagem.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "platform/DesktopOpener.h"
#include "platform/ReconhecedorDeTexto.h"

namespace {

// Room around the image for marks that pass its border, in points.
constexpr int kFolgaDaJanelaDeImagem = 148;
// The export's margin past the ink, in points.
constexpr qreal kMargemDaExportacao = 12;

// The window itself: its close button asks the controller, and coming to the front refreshes
// the project in focus.
class JanelaDeImagemQt final : public QWidget
{
public:
    explicit JanelaDeImagemQt(JanelaDeImagem *controle)
        : m_controle(controle)
    {}

    bool fechandoDeDentro = false;

protected:
    void closeEvent(QCloseEvent *evento) override
    {
        if (!fechandoDeDentro && !m_controle->deveFechar()) {
            evento->ignore();
            return;
        }
        evento->accept();
        m_controle->fechou();
    }

    void changeEvent(QEvent *evento) override
    {
        QWidget::changeEvent(evento);
        if (evento->type() == QEvent::ActivationChange && isActiveWindow())
            m_controle->atualizarProjeto();
    }

private:
    JanelaDeImagem *m_controle;
};

// The one colour panel of the process and the window it is editing for.
QPointer<QColorDialog> g_painelDeCores;
QPointer<JanelaDeImagem> g_donoDoPainelDeCores;

// The key as the window's table names it: letters lower-cased, digits, brackets.
QString teclaDaJanela(const QKeyEvent &evento)
{
    const int k = evento.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QString(QChar(u'a' + (k - Qt::Key_A)));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QString(QChar(u'0' + (k - Qt::Key_0)));
    return evento.text().toLower();
}

// The pictures' own workers: a window's picture waits behind no one else's long jobs.
QThreadPool &leitoresDaJanelaDeImagem()
{
    static QThreadPool *const leitores = [] {
        auto *p = new QThreadPool();
        p->setMaxThreadCount(2);
        // Shutdown drops the reads not begun and waits for the one under way.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, p, [p] {
                p->clear();
                p->waitForDone();
            });
        return p;
    }();
    return *leitores;
}

} // namespace

std::unique_ptr<JanelaDeImagem>
JanelaDeImagem::criar(const QString &arquivo, const QString &demanda, const QString &titulo)
{
    const std::optional<QImage> imagem = ImagemAnotada::carregar(arquivo);
    if (!imagem || imagem->isNull())
        return nullptr;
    return std::unique_ptr<JanelaDeImagem>(new JanelaDeImagem(
        arquivo, demanda, titulo, *imagem, ImagemAnotada::pontosPorPixel(arquivo)));
}

std::unique_ptr<JanelaDeImagem>
JanelaDeImagem::lendo(const QString &arquivo, const QString &demanda, const QString &titulo)
{
    {
        // The header alone says what the whole read would for a file Qt cannot read or whose
        // size it cannot tell; a format it does not read itself goes the whole way here.
        QImageReader leitor(arquivo);
        if (!leitor.canRead())
            return criar(arquivo, demanda, titulo);
        if (!leitor.size().isValid())
            return nullptr;
    }
    std::unique_ptr<JanelaDeImagem> janela(
        new JanelaDeImagem(arquivo, demanda, titulo, QImage(), 1));
    janela->m_leitura = QtConcurrent::run(&leitoresDaJanelaDeImagem(), [arquivo] {
        Leitura leitura;
        if (const std::optional<QImage> imagem = ImagemAnotada::carregar(arquivo);
            imagem && !imagem->isNull()) {
            leitura.imagem = *imagem;
            leitura.pontosPorPixel = ImagemAnotada::pontosPorPixel(arquivo);
        }
        return leitura;
    });
    // Owned by the window: closed and gone first, the read's answer goes nowhere.
    auto *observador = new QFutureWatcher<Leitura>(janela.get());
    JanelaDeImagem *self = janela.get();
    connect(observador, &QFutureWatcher<Leitura>::finished, self, [self, observador] {
        observador->deleteLater();
        if (self->m_leitura)
            self->receber(observador->result());
    });
    observador->setFuture(*janela->m_leitura);
    return janela;
}

JanelaDeImagem::JanelaDeImagem(const QString &arquivo,
                               const QString &demanda,
                               const QString &titulo,
                               const QImage &imagem,
                               qreal pontosPorPixel)
    : m_url(arquivo)
    , m_demanda(demanda)
    , m_titulo(titulo)
    , m_imagem(imagem)
    , m_pontosPorPixel(pontosPorPixel)
    , m_estado(std::make_unique<EstadoDaImagem>())
{
    m_canvas = new CanvasDaImagem(m_imagem, m_pontosPorPixel, m_estado.get());
}

JanelaDeImagem::~JanelaDeImagem()
{
    if (m_monitor)
        qApp->removeEventFilter(this);
    // The canvas lives in the window once it is built; before that it is ours alone.
    if (m_canvas && !m_canvas->parent())
        delete m_canvas;
    if (m_janela && !m_fechada)
        PoliticaDeAtivacao::fechou(m_janela.get());
    m_janela.reset();
}

CanvasDaImagem *JanelaDeImagem::canvas() const
{
    return m_canvas;
}

const QImage &JanelaDeImagem::imagem()
{
    esperarImagem();
    return m_imagem;
}

qreal JanelaDeImagem::pontosPorPixel()
{
    esperarImagem();
    return m_pontosPorPixel;
}

bool JanelaDeImagem::esperarImagem()
{
    if (m_leitura)
        receber(m_leitura->result());
    return !m_imagem.isNull();
}

void JanelaDeImagem::receber(const Leitura &leitura)
{
    if (!m_leitura)
        return;
    m_leitura.reset();
    if (leitura.imagem.isNull()) {
        Log::write(QStringLiteral("imagem: não leu ") + QFileInfo(m_url).fileName());
        m_mostrarAoLer = false;
        if (!m_fechada)
            emit naoLida();
        return;
    }
    m_imagem = leitura.imagem;
    m_pontosPorPixel = leitura.pontosPorPixel;
    m_canvas->definirImagem(m_imagem, m_pontosPorPixel);
    if (std::exchange(m_mostrarAoLer, false) && !m_fechada)
        mostrar();
}

QWidget *JanelaDeImagem::window() const
{
    return m_janela.get();
}

void JanelaDeImagem::montar()
{
    if (m_janela)
        return;
    auto *janela = new JanelaDeImagemQt(this);
    m_janela.reset(janela);
    janela->setWindowTitle(m_titulo);
    PapelAcessivel::definir(janela, QAccessible::Window);
    janela->resize(1120, 820);
    auto *layout = Disposicao::emColuna(janela, {}, 0);
    m_tela = new TelaDaImagem(m_estado.get(), m_canvas, this, janela);
    layout->addWidget(m_tela);
    ajustarAoTamanhoDaImagem();
    qApp->installEventFilter(this);
    m_monitor = true;
}

void JanelaDeImagem::ajustarAoTamanhoDaImagem()
{
    QRect visivel(0, 0, 1440, 900);
    if (areaVisivelParaTeste)
        visivel = QRect(QPoint(0, 0), *areaVisivelParaTeste);
    else if (const QScreen *tela = QGuiApplication::primaryScreen())
        visivel = tela->availableGeometry();

    // The frame counts against the screen too: made now, the window knows its borders where
    // the platform can tell them before it is shown.
    m_janela->winId();
    const int laterais = m_janela->frameGeometry().width() - m_janela->width();
    const int barraDoTitulo = m_janela->frameGeometry().height() - m_janela->height();

    // The minimum is the whole window's, its borders and title bar included, and never takes
    // it past the screen; the content's is what is left inside them.
    const QSize minimo(ehCaptura() ? 980 : 840, 520);
    m_janela->setMinimumSize(std::min(minimo.width(), visivel.width()) - laterais,
                             std::min(minimo.height(), visivel.height()) - barraDoTitulo);
    m_janela->layout()->activate();
    // The window is not shown yet, so its content lays itself out only when asked: without
    // this the canvas still has the size it was made with, not its share of the window.
    m_tela->layout()->activate();

    qreal largura = m_imagem.width() * m_pontosPorPixel;
    qreal altura = m_imagem.height() * m_pontosPorPixel;
    if (largura > 0 && altura > 0) {
        const qreal s = std::min(
            {0.8 * visivel.width() / largura, 0.8 * visivel.height() / altura, qreal(1)});
        largura *= s;
        altura *= s;
        m_canvas->definirEscalaMaxima(s * m_pontosPorPixel);
    }
    const int bordas = m_janela->height() - m_canvas->height();
    const int w = std::min(visivel.width() - laterais,
                           std::max(minimo.width(), qRound(largura) + kFolgaDaJanelaDeImagem));
    const int h = std::min(visivel.height() - barraDoTitulo,
                           std::max(minimo.height() - barraDoTitulo,
                                    qRound(altura) + kFolgaDaJanelaDeImagem + bordas));
    m_janela->resize(w, h);
    m_janela->move(visivel.center() - QPoint((w + laterais) / 2, (h + barraDoTitulo) / 2));
    m_janela->layout()->activate();
}

void JanelaDeImagem::mostrar()
{
    if (m_leitura) {
        m_mostrarAoLer = true;
        return;
    }
    if (m_imagem.isNull())
        return;
    montar();
    atualizarProjeto();
    m_janela->show();
    PoliticaDeAtivacao::abriu(m_janela.get());
    m_canvas->setFocus();
}

bool JanelaDeImagem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !m_janela || !objeto->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(objeto);
    if (widget->window() != m_janela.get())
        return false;
    // A key the window leaves alone may come back here as it climbs to the parents; the
    // table answers the same each time.
    return tratar(*static_cast<QKeyEvent *>(evento));
}

bool JanelaDeImagem::tratar(const QKeyEvent &evento)
{
    const Qt::KeyboardModifiers mods = evento.modifiers();
    const bool cmd = mods & Qt::ControlModifier;
    const bool opcao = mods & Qt::AltModifier;
    const bool maiuscula = mods & Qt::ShiftModifier;
    const bool controle = mods & Qt::MetaModifier;
    const int k = evento.key();
    const bool retorno = k == Qt::Key_Return || k == Qt::Key_Enter;
    const QString t = teclaDaJanela(evento);

    // Ctrl comes as a press of its own before the W of Ctrl+W: it must not take back the
    // warning that the second Ctrl+W answers.
    if (Teclas::soModificador(k))
        return false;
    if (k != Qt::Key_Escape && !(cmd && t == u"w"))
        m_confirmandoSaida = false;

    // Stage 1: the window's own commands, also inside text fields.
    if (cmd && retorno) {
        if (!ehCaptura())
            enviar();
        else if (opcao)
            enviarAoProjeto();
        else if (!maiuscula && inboxPronto)
            enviarAoInbox();
        else
            mandarParaPedido();
        return true;
    }
    if (cmd && t == u"w") {
        pedirFechamento();
        return true;
    }
    if (cmd && t == u"o") {
        abrirNoAppPadrao();
        return true;
    }
    if (cmd && t == u"s" && ehCaptura()) {
        salvarImagem();
        return true;
    }
    if (cmd && maiuscula && t == u"c") {
        copiarTexto();
        return true;
    }

    // Stage 2: a text mark being typed takes every other key.
    if (m_canvas->campo())
        return false;

    // Stage 3: another text view in focus (the note field).
    QWidget *foco = m_janela ? m_janela->focusWidget() : nullptr;
    if (foco && foco != m_canvas
        && (qobject_cast<QTextEdit *>(foco) || qobject_cast<QPlainTextEdit *>(foco)
            || qobject_cast<QLineEdit *>(foco))) {
        if (k != Qt::Key_Escape)
            return false;
        // In vim mode the first Escape leaves inserting or the selection; the next one goes
        // back to the canvas.
        if (auto *vim = qobject_cast<CampoVim *>(foco); vim && vim->vimLigado()) {
            // A search or command line open in the field is closed by the field itself.
            if (vim->busca() || vim->comando())
                return false;
            if (vim->sairComEsc())
                return true;
        }
        focarCanvas();
        return true;
    }

    // Stage 4: the canvas's commands.
    if (cmd) {
        if (t == u"c" && ehCaptura()) {
            copiarImagem();
            return true;
        }
        if (t == u"z") {
            if (maiuscula)
                refazer();
            else
                desfazer();
            return true;
        }
        return false;
    }

    // Stage 5: single keys.
    if (k == Qt::Key_Tab) {
        m_canvas->confirmarTexto();
        m_estado->setTokenDoCampo(m_estado->tokenDoCampo() + 1);
        return true;
    }
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
        if (opcao)
            limparTudo();
        else
            m_canvas->apagarSelecionadaOuUltima();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (m_canvas->temSelecao())
            m_canvas->limparSelecao();
        else
            pedirFechamento();
        return true;
    }
    if (opcao || controle)
        return false;
    if (!maiuscula) {
        for (const FerramentaDeAnotacao f : FerramentasDeAnotacao::todas()) {
            if (t == QString(FerramentasDeAnotacao::tecla(f))) {
                escolher(f);
                return true;
            }
        }
    }
    if (t == u"c") {
        mudarDeCor(maiuscula ? -1 : 1);
        return true;
    }
    if (t == u"x") {
        trocarFundo();
        return true;
    }
    if (t == u"d") {
        fundoPadrao();
        return true;
    }
    if (t == u"[" || t == u"]") {
        m_estado->setIndiceDaEspessura(m_estado->indiceDaEspessura() + (t == u"[" ? -1 : 1));
        return true;
    }
    if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'8') {
        escolher(CoresDeAnotacao::todas().at(t[0].unicode() - u'1'));
        return true;
    }
    return false;
}

// --- leaving the window

bool JanelaDeImagem::temTrabalhoNaoEntregue() const
{
    return m_estado->temRascunho()
           && m_marcasEntregues != std::optional<int>(m_estado->documento().itens.size());
}

void JanelaDeImagem::pedirFechamento()
{
    if (temTrabalhoNaoEntregue() && !m_confirmandoSaida) {
        m_confirmandoSaida = true;
        avisar(QStringLiteral("O que você anotou não foi enviado. esc de novo descarta."));
        return;
    }
    fechar();
}

bool JanelaDeImagem::deveFechar()
{
    if (!temTrabalhoNaoEntregue() || m_confirmandoSaida)
        return true;
    m_confirmandoSaida = true;
    avisar(QStringLiteral("O que você anotou não foi enviado. esc de novo descarta."));
    return false;
}

void JanelaDeImagem::fechar()
{
    // Closed before its picture came in: it is never shown.
    if (!m_janela && (m_leitura || m_mostrarAoLer)) {
        m_mostrarAoLer = false;
        fechou();
        return;
    }
    if (!m_janela || m_fechada)
        return;
    auto *janela = static_cast<JanelaDeImagemQt *>(m_janela.get());
    janela->fechandoDeDentro = true;
    janela->close();
}

void JanelaDeImagem::fechou()
{
    if (m_fechada)
        return;
    m_fechada = true;
    if (g_donoDoPainelDeCores == this && g_painelDeCores) {
        disconnect(g_painelDeCores, nullptr, this, nullptr);
        g_donoDoPainelDeCores = nullptr;
    }
    if (m_monitor) {
        qApp->removeEventFilter(this);
        m_monitor = false;
    }
    if (m_janela)
        PoliticaDeAtivacao::fechou(m_janela.get());
    emit fechada();
}

// --- editing

void JanelaDeImagem::avisar(const QString &texto)
{
    m_estado->setAviso(traduzido(texto));
}

void JanelaDeImagem::falhar(const QString &texto)
{
    Bipe::tocar();
    avisar(texto);
}

void JanelaDeImagem::desfazer()
{
    m_canvas->confirmarTexto();
    m_canvas->limparSelecao();
    m_estado->mudarDocumento([](DocumentoDeAnotacoes &d) { d.desfazer(); });
}

void JanelaDeImagem::refazer()
{
    m_canvas->confirmarTexto();
    m_canvas->limparSelecao();
    m_estado->mudarDocumento([](DocumentoDeAnotacoes &d) { d.refazer(); });
}

void JanelaDeImagem::limparTudo()
{
    m_canvas->limparSelecao();
    m_estado->mudarDocumento([](DocumentoDeAnotacoes &d) { d.limpar(); });
}

void JanelaDeImagem::escolher(FerramentaDeAnotacao ferramenta)
{
    m_canvas->confirmarTexto();
    if (ferramenta != FerramentaDeAnotacao::mover)
        m_canvas->limparSelecao();
    m_estado->setFerramenta(ferramenta);
    m_estado->setAviso(std::nullopt);
}

void JanelaDeImagem::escolher(CorDeAnotacao cor)
{
    m_estado->setCor(cor);
    if (const std::optional<QUuid> id = m_canvas->selecionada())
        m_estado->mudarDocumento([&](DocumentoDeAnotacoes &d) { d.pintar(*id, cor); });
}

void JanelaDeImagem::mudarDeCor(int passo)
{
    const QList<CorDeAnotacao> &cores = CoresDeAnotacao::todas();
    const qsizetype n = cores.size();
    const qsizetype atual = std::max<qsizetype>(cores.indexOf(m_estado->cor()), 0);
    escolher(cores.at(((atual + passo) % n + n) % n));
}

void JanelaDeImagem::trocarFundo()
{
    const QColor fundo = m_estado->fundo();
    m_estado->setFundo(m_estado->fundoReserva());
    m_estado->setFundoReserva(fundo);
}

void JanelaDeImagem::fundoPadrao()
{
    m_estado->setFundo(ImagemAnotada::fundoDaArea());
    m_estado->setFundoReserva(ImagemAnotada::fundoDeReserva());
}

void JanelaDeImagem::escolherFundo(bool reserva)
{
    m_mudandoReserva = reserva;
    if (!g_painelDeCores) {
        g_painelDeCores = new QColorDialog();
        g_painelDeCores->setAttribute(Qt::WA_DeleteOnClose, false);
        g_painelDeCores->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        g_painelDeCores->setWindowTitle(traduzido(QStringLiteral("Cores")));
    }
    g_painelDeCores->disconnect();
    g_painelDeCores->setCurrentColor(reserva ? m_estado->fundoReserva() : m_estado->fundo());
    connect(
        g_painelDeCores, &QColorDialog::currentColorChanged, this, &JanelaDeImagem::corDoPainel);
    g_donoDoPainelDeCores = this;
    g_painelDeCores->show();
    g_painelDeCores->raise();
    g_painelDeCores->activateWindow();
}

void JanelaDeImagem::corDoPainel(const QColor &cor)
{
    const QColor srgb = cor.toRgb().isValid() ? cor.toRgb() : cor;
    if (m_mudandoReserva)
        m_estado->setFundoReserva(srgb);
    else
        m_estado->setFundo(srgb);
}

void JanelaDeImagem::focarCampo()
{
    m_canvas->confirmarTexto();
    m_estado->setTokenDoCampo(m_estado->tokenDoCampo() + 1);
}

void JanelaDeImagem::focarCanvas()
{
    m_canvas->setFocus(Qt::OtherFocusReason);
}

void JanelaDeImagem::atualizarProjeto()
{
    if (!ehCaptura())
        return;
    const std::optional<QString> projeto = destino ? destino->projetoAtivo() : std::nullopt;
    if (projeto != m_estado->projeto())
        m_estado->setProjeto(projeto);
}

void JanelaDeImagem::abrirNoAppPadrao()
{
    // When no application opens the file, nothing happens.
    DesktopOpener::open(QUrl::fromLocalFile(m_url));
}

// --- files

QString JanelaDeImagem::pastaDosArquivos() const
{
    return pastaDeTeste ? *pastaDeTeste : Attachments::directory();
}

std::optional<QByteArray> JanelaDeImagem::pngComAsMarcas()
{
    if (!esperarImagem())
        return std::nullopt;
    m_canvas->confirmarTexto();
    return ImagemAnotada::png(m_imagem,
                              m_estado->documento().itens,
                              kMargemDaExportacao / m_pontosPorPixel,
                              m_estado->fundo());
}

namespace {

// Writes each (suffix, bytes) under one stamp, every file created new: a name that is taken
// moves the stamp on by a millisecond, so no file already handed to a receiver is replaced.
std::optional<QList<QString>> gravarComUmCarimbo(const QString &pasta,
                                                 QDateTime carimbo,
                                                 const QList<std::pair<QString, QByteArray>> &pngs)
{
    for (int tentativa = 0; tentativa < 1000; ++tentativa, carimbo = carimbo.addMSecs(1)) {
        const QString base = pasta + u'/' + carimbo.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        if (std::any_of(pngs.cbegin(), pngs.cend(), [&](const auto &p) {
                return QFileInfo::exists(base + p.first);
            }))
            continue;
        QList<QString> escritos;
        bool tomado = false;
        for (const auto &[sufixo, bytes] : pngs) {
            QFile arquivo(base + sufixo);
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                tomado = QFileInfo::exists(arquivo.fileName());
                if (!tomado)
                    return std::nullopt;
                break;
            }
            if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
                arquivo.close();
                arquivo.remove();
                return std::nullopt;
            }
            arquivo.close();
            escritos << arquivo.fileName();
        }
        if (!tomado)
            return escritos;
        // Someone took a name between the look and the write: this stamp's files go.
        for (const QString &e : std::as_const(escritos))
            QFile::remove(e);
    }
    return std::nullopt;
}

} // namespace

Result<QList<QString>> JanelaDeImagem::gravar(bool anotou)
{
    QList<std::pair<QString, QByteArray>> pngs;
    if (anotou) {
        const std::optional<QByteArray> anotada = pngComAsMarcas();
        if (!anotada)
            return Result<QList<QString>>::failure(QStringLiteral("sem PNG da anotada"));
        pngs.append({QStringLiteral("-anotada.png"), *anotada});
    }
    if (!esperarImagem())
        return Result<QList<QString>>::failure(QStringLiteral("sem imagem"));
    const std::optional<QByteArray> original = ImagemAnotada::png(
        m_imagem, {}, kMargemDaExportacao / m_pontosPorPixel, m_estado->fundo());
    if (!original)
        return Result<QList<QString>>::failure(QStringLiteral("sem PNG da original"));
    pngs.append({QStringLiteral("-original.png"), *original});
    const std::optional<QList<QString>> escritos
        = gravarComUmCarimbo(pastaDosArquivos(), agora(), pngs);
    if (!escritos)
        return Result<QList<QString>>::failure(QStringLiteral("não gravou em ")
                                               + pastaDosArquivos());
    return *escritos;
}

std::optional<QString> JanelaDeImagem::gravarCaptura()
{
    const std::optional<QByteArray> png = pngComAsMarcas();
    if (!png)
        return std::nullopt;
    const std::optional<QList<QString>> escritos
        = gravarComUmCarimbo(pastaDosArquivos(), agora(), {{QStringLiteral("-captura.png"), *png}});
    if (!escritos)
        return std::nullopt;
    return escritos->first();
}

// --- sends

std::optional<QString> JanelaDeImagem::gravarCapturaOuAvisar()
{
    std::optional<QString> arquivo = gravarCaptura();
    if (!arquivo)
        falhar(QStringLiteral("Não consegui gravar a imagem anotada."));
    return arquivo;
}

void JanelaDeImagem::enviar()
{
    m_canvas->confirmarTexto();
    if (!m_estado->temRascunho()) {
        falhar(QStringLiteral("Anote a imagem ou escreva algo antes de enviar."));
        return;
    }
    const bool anotou = !m_estado->documento().itens.isEmpty();
    const Result<QList<QString>> arquivos = gravar(anotou);
    if (!arquivos) {
        falhar(QStringLiteral("Não consegui gravar a imagem anotada."));
        return;
    }
    if (destino) {
        QList<QUrl> anexos;
        for (const QString &a : arquivos.value())
            anexos << QUrl::fromLocalFile(a);
        if (destino->enviar(
                m_demanda, MensagemDaImagem::corpo(m_estado->texto(), anotou), anexos)) {
            m_confirmandoSaida = true;
            fechar();
            return;
        }
    }
    falhar(QStringLiteral("Essa demanda não está mais na thread."));
}

void JanelaDeImagem::enviarAoProjeto()
{
    const std::optional<QString> projeto = m_estado->projeto();
    if (!projeto) {
        falhar(QStringLiteral("Nenhum projeto em foco na janela principal."));
        return;
    }
    const std::optional<CapturaGravada> captura = gravarEFechar();
    if (!captura)
        return;
    Log::write(QStringLiteral("imagem: captura enviada a %1 (%2)")
                   .arg(*projeto, QFileInfo(captura->arquivo).fileName()));
    if (destino)
        destino->enviarAoProjeto(captura->arquivo, captura->nota, *projeto);
}

void JanelaDeImagem::mandarParaPedido()
{
    const std::optional<CapturaGravada> captura = gravarEFechar();
    if (!captura)
        return;
    if (destino)
        destino->pedir(captura->arquivo, captura->nota);
}

std::optional<JanelaDeImagem::CapturaGravada> JanelaDeImagem::gravarEFechar()
{
    const std::optional<QString> arquivo = gravarCapturaOuAvisar();
    if (!arquivo)
        return std::nullopt;
    CapturaGravada captura{*arquivo, m_estado->texto().trimmed()};
    m_confirmandoSaida = true;
    fechar();
    return captura;
}

void JanelaDeImagem::enviarAoInbox()
{
    if (m_enviando)
        return;
    if (!inboxPronto) {
        falhar(QStringLiteral("O inbox não está configurado."));
        return;
    }
    const std::optional<QString> arquivo = gravarCapturaOuAvisar();
    if (!arquivo)
        return;
    m_enviando = true;
    avisar(QStringLiteral("Enviando para o inbox…"));
    const QString nota = m_estado->texto().trimmed();
    const QPointer<JanelaDeImagem> self(this);
    const QString caminho = *arquivo;
    const auto responder = [self, caminho](bool aceitou) {
        if (!self)
            return;
        self->m_enviando = false;
        if (aceitou) {
            Log::write(QStringLiteral("imagem: captura enviada ao inbox (%1)")
                           .arg(QFileInfo(caminho).fileName()));
            self->m_confirmandoSaida = true;
            self->fechar();
            return;
        }
        Log::write(QStringLiteral("imagem: o inbox não recebeu ") + caminho);
        self->falhar(QStringLiteral("O inbox não recebeu. Tente de novo ou copie a imagem."));
    };
    if (!destino) {
        QMetaObject::invokeMethod(
            this, [responder] { responder(false); }, Qt::QueuedConnection);
        return;
    }
    destino->enviarAoInbox(caminho, nota, responder);
}

// --- save, copy and text

void JanelaDeImagem::salvarImagem()
{
    const std::optional<QByteArray> png = pngComAsMarcas();
    if (!m_janela || !png) {
        falhar(QStringLiteral("Não consegui gravar a imagem anotada."));
        return;
    }
    const QFileInfo origem(m_url);
    auto *painel
        = new QFileDialog(m_janela.get(),
                          QString(),
                          origem.absolutePath(),
                          traduzido(QStringLiteral("Imagem PNG")) + QStringLiteral(" (*.png)"));
    painel->setAttribute(Qt::WA_DeleteOnClose);
    painel->setOption(QFileDialog::DontUseNativeDialog);
    painel->setAcceptMode(QFileDialog::AcceptSave);
    painel->setFileMode(QFileDialog::AnyFile);
    painel->setDefaultSuffix(QStringLiteral("png"));
    painel->setWindowModality(Qt::WindowModal);
    // The image's own name; the bytes are PNG whatever the original was.
    painel->selectFile(origem.completeBaseName() + QStringLiteral(".png"));
    const QPointer<JanelaDeImagem> self(this);
    const QByteArray bytes = *png;
    const int marcas = int(m_estado->documento().itens.size());
    connect(
        painel, &QFileDialog::fileSelected, this, [self, bytes, marcas](const QString &destino) {
            if (!self || destino.isEmpty())
                return;
            QSaveFile arquivo(destino);
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size()
                || !arquivo.commit()) {
                self->falhar(QStringLiteral("Não consegui gravar a imagem anotada."));
                return;
            }
            self->m_marcasEntregues = marcas;
            self->m_estado->setAviso(
                ::tr(QStringLiteral("Imagem salva em %@."), QFileInfo(destino).fileName()));
        });
    painel->open();
}

void JanelaDeImagem::copiarImagem()
{
    const std::optional<QByteArray> png = pngComAsMarcas();
    if (!png) {
        falhar(QStringLiteral("Não consegui gravar a imagem anotada."));
        return;
    }
    auto *dados = new QMimeData();
    dados->setData(QStringLiteral("image/png"), *png);
    QClipboard *area = QGuiApplication::clipboard();
    area->clear();
    area->setMimeData(dados);
    m_marcasEntregues = int(m_estado->documento().itens.size());
    avisar(QStringLiteral("Imagem copiada."));
}

void JanelaDeImagem::copiarTexto()
{
    if (m_lendoTexto)
        return;
    if (!esperarImagem()) {
        falhar(QStringLiteral("Não consegui ler o texto da imagem."));
        return;
    }
    m_lendoTexto = true;
    avisar(QStringLiteral("Lendo o texto da imagem…"));
    if (!reconhecedor)
        reconhecedor = std::make_shared<ReconhecedorTesseract>();
    auto *observador = new QFutureWatcher<Result<QString>>(this);
    connect(observador, &QFutureWatcher<Result<QString>>::finished, this, [this, observador] {
        observador->deleteLater();
        m_lendoTexto = false;
        const Result<QString> lido = observador->result();
        if (!lido) {
            Log::write(QStringLiteral("imagem: OCR falhou — ") + lido.message());
            falhar(QStringLiteral("Não consegui ler o texto da imagem."));
            return;
        }
        const QString texto = lido.value();
        if (texto.isEmpty()) {
            Log::write(QStringLiteral("imagem: OCR sem texto"));
            falhar(QStringLiteral("Não achei texto nesta imagem."));
            return;
        }
        QClipboard *area = QGuiApplication::clipboard();
        area->clear();
        area->setText(texto);
        const qsizetype linhas = texto.split(u'\n', Qt::SkipEmptyParts).size();
        Log::write(QStringLiteral("imagem: OCR copiou %1 caracteres em %2 linhas")
                       .arg(QString::number(texto.size()), QString::number(linhas)));
        m_estado->setAviso(linhas == 1 ? traduzido(QStringLiteral("Texto copiado (1 linha)."))
                                       : ::tr(QStringLiteral("Texto copiado (%@ linhas)."),
                                              QString::number(linhas)));
    });
    observador->setFuture(TextoDaImagem::extrair(m_imagem, reconhecedor));
}
