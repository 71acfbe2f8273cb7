#include "gui/annotation/TesteDaJanelaDeImagem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QColorSpace>
#include <QColorTransform>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include "base/annotation/EstadoDaImagem.h"
#include "base/annotation/ImagemAnotada.h"
#include "base/config/Traducao.h"
#include "gui/annotation/CampoDaAnotacao.h"
#include "gui/annotation/CanvasDaImagem.h"
#include "gui/annotation/JanelaDeImagem.h"
#include "gui/annotation/TelaDaImagem.h"
#include "gui/widgets/Disposicao.h"
#include "platform/UserDefaults.h"

namespace {

// Where a window of the round sends: what the round put under each name, else nothing is
// sent (a rework refused, the inbox answering no).
class DestinoDaRodada final : public DestinoDaImagem
{
public:
    struct Ganchos
    {
        std::function<bool(const QString &, const QString &, const QList<QUrl> &)> aoEnviar;
        std::function<void(const QString &, const QString &, RespostaDoInbox)> aoEnviarAoInbox;
        std::function<void(const QString &, const QString &)> aoPedir;
        std::function<std::optional<QString>()> projetoAtivo;
        std::function<void(const QString &, const QString &, const QString &)> aoEnviarAoProjeto;
    } ganchos;

    // The window's, put in place the first time.
    static Ganchos &de(JanelaDeImagem &janela)
    {
        auto destino = std::dynamic_pointer_cast<DestinoDaRodada>(janela.destino);
        if (!destino) {
            destino = std::make_shared<DestinoDaRodada>();
            janela.destino = destino;
        }
        return destino->ganchos;
    }

    bool enviar(const QString &demanda, const QString &texto, const QList<QUrl> &anexos) override
    {
        return ganchos.aoEnviar && ganchos.aoEnviar(demanda, texto, anexos);
    }
    bool inboxPronto() override { return false; }
    void
    enviarAoInbox(const QString &arquivo, const QString &nota, RespostaDoInbox resposta) override
    {
        if (ganchos.aoEnviarAoInbox)
            ganchos.aoEnviarAoInbox(arquivo, nota, std::move(resposta));
        else
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [resposta] { resposta(false); },
                Qt::QueuedConnection);
    }
    void pedir(const QString &arquivo, const QString &nota) override
    {
        if (ganchos.aoPedir)
            ganchos.aoPedir(arquivo, nota);
    }
    std::optional<QString> projetoAtivo() override
    {
        return ganchos.projetoAtivo ? ganchos.projetoAtivo() : std::nullopt;
    }
    void
    enviarAoProjeto(const QString &arquivo, const QString &nota, const QString &projeto) override
    {
        if (ganchos.aoEnviarAoProjeto)
            ganchos.aoEnviarAoProjeto(arquivo, nota, projeto);
    }
};

// Test data only: two project names joined as the main window shows a sub-project, a long
// name of slash-separated segments (43 characters) and a short one.
const QString kProjetoDoTeste = QStringLiteral("Loja / Site");
const QString kProjetoComprido = QStringLiteral("clientes/loja da esquina/site novo/o painel");
const QString kProjetoCurto = QStringLiteral("Casa");

// The user's five image preferences as they were, put back when the run ends however it ends:
// the run's windows write them at every change.
class PreferenciasDoTesteDaImagem
{
public:
    PreferenciasDoTesteDaImagem()
    {
        for (const QString &chave : EstadoDaImagem::chavesDasPreferencias())
            m_antes.append({chave,
                            UserDefaults::contains(chave)
                                ? std::optional<QVariant>(UserDefaults::value(chave))
                                : std::nullopt});
    }
    ~PreferenciasDoTesteDaImagem()
    {
        // Only what changed is written, so a run that changed nothing leaves the file alone.
        for (const auto &[chave, valor] : std::as_const(m_antes)) {
            if (!valor) {
                if (UserDefaults::contains(chave))
                    UserDefaults::remove(chave);
            } else if (!UserDefaults::contains(chave) || UserDefaults::value(chave) != *valor) {
                UserDefaults::setValue(chave, *valor);
            }
        }
    }
    PreferenciasDoTesteDaImagem(const PreferenciasDoTesteDaImagem &) = delete;
    PreferenciasDoTesteDaImagem &operator=(const PreferenciasDoTesteDaImagem &) = delete;

private:
    QList<std::pair<QString, std::optional<QVariant>>> m_antes;
};

// The scratch folder every window writes into: a new name, made by us alone (mkdir fails on
// a name that exists) and closed to everyone else; removed when the run ends.
class PastaDoTesteDaImagem
{
public:
    PastaDoTesteDaImagem()
        : m_caminho(QDir::tempPath() + QStringLiteral("/anotacoes-")
                    + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    {
        m_feita = QDir().mkdir(
            m_caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~PastaDoTesteDaImagem()
    {
        if (m_feita)
            QDir(m_caminho).removeRecursively();
    }
    PastaDoTesteDaImagem(const PastaDoTesteDaImagem &) = delete;
    PastaDoTesteDaImagem &operator=(const PastaDoTesteDaImagem &) = delete;

    const QString &caminho() const { return m_caminho; }

private:
    QString m_caminho;
    bool m_feita = false;
};

struct RgbDoTesteDaImagem
{
    int r = 0;
    int g = 0;
    int b = 0;
};

void rodarOLaco(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

bool esperarPor(const std::function<bool()> &pronto)
{
    for (int i = 0; i < 50 && !pronto(); ++i)
        rodarOLaco(20);
    return pronto();
}

// A point given as fractions of the image's frame on the canvas.
QPointF pontoNoQuadro(const CanvasDaImagem &canvas, qreal x, qreal y)
{
    const QRectF q = canvas.quadro();
    return q.topLeft() + QPointF(x * q.width(), y * q.height());
}

void mandarMouse(CanvasDaImagem &canvas,
                 QEvent::Type tipo,
                 const QPointF &p,
                 Qt::KeyboardModifiers modificadores = {})
{
    const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons botoes
        = tipo == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::LeftButton;
    QMouseEvent evento(tipo, p, canvas.mapToGlobal(p), botao, botoes, modificadores);
    QCoreApplication::sendEvent(&canvas, &evento);
}

void clicar(CanvasDaImagem &canvas, qreal x, qreal y, int cliques = 1)
{
    const QPointF p = pontoNoQuadro(canvas, x, y);
    for (int i = 1; i <= cliques; ++i) {
        mandarMouse(canvas, i == 1 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, p);
        mandarMouse(canvas, QEvent::MouseButtonRelease, p);
    }
}

void arrastar(CanvasDaImagem &canvas,
              QPointF de,
              QPointF para,
              Qt::KeyboardModifiers modificadores = {})
{
    // Every point in the frame of the gesture's start: the layout holds still while it runs.
    const QPointF inicio = pontoNoQuadro(canvas, de.x(), de.y());
    const QPointF fim = pontoNoQuadro(canvas, para.x(), para.y());
    mandarMouse(canvas, QEvent::MouseButtonPress, inicio, modificadores);
    mandarMouse(canvas, QEvent::MouseMove, (inicio + fim) / 2, modificadores);
    mandarMouse(canvas, QEvent::MouseMove, fim, modificadores);
    mandarMouse(canvas, QEvent::MouseButtonRelease, fim, modificadores);
}

RgbDoTesteDaImagem corDoPixel(const QImage &imagem, int x, int y)
{
    if (!imagem.valid(x, y))
        return {};
    QColor c = imagem.pixelColor(x, y);
    const QColorSpace espaco = imagem.colorSpace();
    if (espaco.isValid() && espaco != QColorSpace(QColorSpace::SRgb))
        c = espaco.transformationToColorSpace(QColorSpace::SRgb).map(c);
    c = c.toRgb();
    return {int(c.redF() * 255), int(c.greenF() * 255), int(c.blueF() * 255)};
}

std::optional<QImage> abrirImagem(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return std::nullopt;
    std::optional<QImage> imagem = ImagemAnotada::carregar(arquivo);
    if (!imagem || imagem->isNull())
        return std::nullopt;
    return imagem;
}

bool abreComoImagem(const QString &arquivo)
{
    return abrirImagem(arquivo).has_value();
}

Qt::Key teclaDoCaractere(QChar c)
{
    // Qt's codes of the Latin-1 keys are the upper-case characters.
    return static_cast<Qt::Key>(c.toUpper().unicode());
}

// Hands a key straight to the window's key handler, as its key monitor would.
bool tecla(JanelaDeImagem &janela, const QString &texto, Qt::KeyboardModifiers modificadores = {})
{
    const QKeyEvent evento(QEvent::KeyPress, teclaDoCaractere(texto.at(0)), modificadores, texto);
    return janela.tratar(evento);
}

bool tecla(JanelaDeImagem &janela, Qt::Key k, Qt::KeyboardModifiers modificadores = {})
{
    QString texto;
    if (k == Qt::Key_Return)
        texto = QStringLiteral("\r");
    else if (k == Qt::Key_Escape)
        texto = QString(QChar(0x1b));
    else if (k == Qt::Key_Backspace)
        texto = QString(QChar(0x7f));
    const QKeyEvent evento(QEvent::KeyPress, k, modificadores, texto);
    return janela.tratar(evento);
}

bool comando(JanelaDeImagem &janela, const QString &letra, Qt::KeyboardModifiers mais = {})
{
    return tecla(janela, letra, Qt::ControlModifier | mais);
}

bool comandoRetorno(JanelaDeImagem &janela, Qt::KeyboardModifiers mais = {})
{
    return tecla(janela, Qt::Key_Return, Qt::ControlModifier | mais);
}

// Keys to a widget the way the window gets them, through its key monitor.
void mandarTeclaAo(QWidget *alvo, Qt::Key k, const QString &texto)
{
    if (!alvo)
        return;
    QKeyEvent aperto(QEvent::KeyPress, k, {}, texto);
    QCoreApplication::sendEvent(alvo, &aperto);
    // A field that the key closed is only deleted later: it still takes the release.
    QKeyEvent solta(QEvent::KeyRelease, k, {}, texto);
    QCoreApplication::sendEvent(alvo, &solta);
}

void digitarNoCampo(CanvasDaImagem &canvas, const QString &texto)
{
    for (const QChar c : texto)
        mandarTeclaAo(canvas.campo(), teclaDoCaractere(c), QString(c));
}

bool focoEmCampoDeTexto(const QWidget *w)
{
    return qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QLineEdit *>(w);
}

// One run: the output stream and the count of failed checks.
class RodadaDaImagem
{
public:
    RodadaDaImagem(QTextStream &linhas, QString imagem, QString saida)
        : m_linhas(linhas)
        , m_imagem(std::move(imagem))
        , m_saida(std::move(saida))
    {
        const QFileInfo info(m_saida);
        m_base = info.suffix().isEmpty() ? m_saida
                                         : m_saida.left(m_saida.size() - info.suffix().size() - 1);
    }

    std::optional<int> rodar(const std::function<void(int)> &antesDaJanela);

private:
    void conferir(const QString &nome, bool ok)
    {
        if (ok) {
            m_linhas << "ok   " << nome << '\n';
        } else {
            m_linhas << "FALHOU " << nome << '\n';
            ++m_falhas;
        }
        m_linhas.flush();
    }

    // Nothing when the image does not open.
    std::unique_ptr<JanelaDeImagem>
    janela(int numero, const QString &arquivo, const QString &demanda, const QString &titulo);
    void montar(JanelaDeImagem &janela, int esperaMs = 100);
    void retratar(QWidget *vista, const QString &arquivo);

    bool janela1();
    void janela2();
    bool janela3();
    bool janela4();
    bool janela5();
    bool janela6();
    bool janela7();

    QTextStream &m_linhas;
    QString m_imagem;
    QString m_saida;
    QString m_base;
    std::function<void(int)> m_antesDaJanela;
    std::unique_ptr<PastaDoTesteDaImagem> m_pasta;
    int m_falhas = 0;
};

std::unique_ptr<JanelaDeImagem> RodadaDaImagem::janela(int numero,
                                                       const QString &arquivo,
                                                       const QString &demanda,
                                                       const QString &titulo)
{
    if (m_antesDaJanela)
        m_antesDaJanela(numero);
    return JanelaDeImagem::criar(arquivo, demanda, titulo);
}

void RodadaDaImagem::montar(JanelaDeImagem &janela, int esperaMs)
{
    if (m_pasta)
        janela.pastaDeTeste = m_pasta->caminho();
    janela.mostrar();
    // Off every screen: the run shows nothing.
    janela.window()->move(-6000, -6000);
    if (QLayout *layout = janela.window()->layout())
        layout->activate();
    rodarOLaco(esperaMs);
    janela.focarCanvas();
}

void RodadaDaImagem::retratar(QWidget *vista, const QString &arquivo)
{
    // A snapshot that cannot be written only leaves nothing to look at.
    if (vista)
        vista->grab().save(arquivo, "PNG");
}

std::optional<int> RodadaDaImagem::rodar(const std::function<void(int)> &antesDaJanela)
{
    m_antesDaJanela = antesDaJanela;
    if (!janela1())
        return std::nullopt;
    janela2();
    if (!janela3() || !janela4() || !janela5() || !janela6() || !janela7())
        return std::nullopt;
    if (m_falhas == 0)
        m_linhas << "tudo certo\n";
    else
        m_linhas << "falhas: " << m_falhas << "\n";
    m_linhas.flush();
    return m_falhas;
}

bool RodadaDaImagem::janela1()
{
    std::unique_ptr<JanelaDeImagem> j
        = janela(1, m_imagem, QStringLiteral("teste.1"), QStringLiteral("teste"));
    if (!j) {
        m_linhas << "FALHOU a imagem não abriu\n";
        m_linhas.flush();
        return false;
    }
    m_pasta = std::make_unique<PastaDoTesteDaImagem>();
    montar(*j);
    CanvasDaImagem &canvas = *j->canvas();
    EstadoDaImagem &estado = *j->estado();
    const auto marcas = [&estado]() -> const QList<Anotacao> & { return estado.documento().itens; };

    conferir(QStringLiteral("a imagem cabe na janela"),
             canvas.quadro().width() > 100 && canvas.quadro().height() > 100);

    if (const QScreen *tela = QGuiApplication::primaryScreen(); tela && j->window()) {
        const QRectF visivel = tela->availableGeometry();
        const QRectF quadro = canvas.quadro();
        conferir(QStringLiteral("a imagem não passa de 80% da tela"),
                 quadro.width() <= 0.8 * visivel.width() + 1
                     && quadro.height() <= 0.8 * visivel.height() + 1);
        conferir(QStringLiteral("a imagem não passa do tamanho real"),
                 canvas.disposicao().escala <= j->pontosPorPixel() + 0.0001);
        const QRect moldura = j->window()->frameGeometry();
        conferir(QStringLiteral("a janela cabe na tela"),
                 moldura.width() <= visivel.width() + 1
                     && moldura.height() <= visivel.height() + 1);
        if (moldura.height() < visivel.height() - 1) {
            const QSizeF real = canvas.tamanhoReal();
            const qreal s = std::min({qreal(1),
                                      0.8 * visivel.width() / real.width(),
                                      0.8 * visivel.height() / real.height()});
            conferir(QStringLiteral("a imagem abre no maior tamanho permitido"),
                     std::abs(quadro.width() - real.width() * s) <= 1.5
                         && std::abs(quadro.height() - real.height() * s) <= 1.5);
        }
    }

    conferir(QStringLiteral("o traço padrão é de 3 pontos"), estado.espessura() == 3);

    for (const FerramentaDeAnotacao f : FerramentasDeAnotacao::todas()) {
        const QString letra(FerramentasDeAnotacao::tecla(f));
        tecla(*j, letra);
        conferir(QStringLiteral("tecla ") + letra + QStringLiteral(" escolhe ")
                     + FerramentasDeAnotacao::rawValue(f),
                 estado.ferramenta() == f);
    }

    tecla(*j, QStringLiteral("1"));
    conferir(QStringLiteral("1 escolhe o vermelho"), estado.cor() == CorDeAnotacao::vermelho);

    tecla(*j, QStringLiteral("r"));
    arrastar(canvas, {0.1, 0.1}, {0.3, 0.3});
    conferir(QStringLiteral("arrastar faz um retângulo"),
             !marcas().isEmpty() && marcas().last().ferramenta == FerramentaDeAnotacao::retangulo);

    clicar(canvas, 0.5, 0.5);
    conferir(QStringLiteral("clique sem arraste não faz retângulo"), marcas().size() == 1);

    tecla(*j, QStringLiteral("a"));
    arrastar(canvas, {0.5, 0.1}, {0.8, 0.12}, Qt::ShiftModifier);
    conferir(QStringLiteral("⇧ endireita a seta"),
             !marcas().isEmpty() && marcas().last().pontos.size() == 2
                 && std::abs(marcas().last().pontos.at(0).y() - marcas().last().pontos.at(1).y())
                        < 0.5);

    tecla(*j, QStringLiteral("n"));
    clicar(canvas, 0.2, 0.6);
    clicar(canvas, 0.4, 0.6);
    QList<qint64> numeros;
    for (const Anotacao &m : marcas())
        if (m.ferramenta == FerramentaDeAnotacao::contador)
            numeros << m.numero;
    conferir(QStringLiteral("a numeração conta 1, 2"), numeros == QList<qint64>{1, 2});

    tecla(*j, QStringLiteral("t"));
    clicar(canvas, 0.1, 0.8);
    conferir(QStringLiteral("clique com o texto abre o campo"), canvas.campo() != nullptr);

    const bool pConsumido = tecla(*j, QStringLiteral("p"));
    conferir(QStringLiteral("com o campo aberto, letra é texto"),
             !pConsumido && estado.ferramenta() == FerramentaDeAnotacao::texto);

    const QString frase = QStringLiteral("Trocar este título");
    digitarNoCampo(canvas, frase);
    mandarTeclaAo(canvas.campo(), Qt::Key_Return, QStringLiteral("\r"));
    conferir(QStringLiteral("⏎ fixa o texto"),
             !marcas().isEmpty() && marcas().last().texto == frase && !canvas.campo());
    const qsizetype depoisDoTexto = marcas().size();

    clicar(canvas, 0.6, 0.8);
    digitarNoCampo(canvas, QStringLiteral("desisti"));
    mandarTeclaAo(canvas.campo(), Qt::Key_Escape, QString(QChar(0x1b)));
    conferir(QStringLiteral("esc desiste do texto"),
             marcas().size() == depoisDoTexto && !canvas.campo());

    clicar(canvas, 0.995, 0.995);
    digitarNoCampo(canvas, QStringLiteral("na borda"));
    mandarTeclaAo(canvas.campo(), Qt::Key_Return, QStringLiteral("\r"));
    {
        bool dentro = false;
        if (!marcas().isEmpty() && marcas().last().texto == u"na borda") {
            const QRectF caixa = marcas().last().caixa();
            dentro = caixa.right() <= j->imagem().width() && caixa.bottom() <= j->imagem().height();
        }
        conferir(QStringLiteral("etiqueta na borda nasce para dentro"), dentro);
    }

    comando(*j, QStringLiteral("z"));
    comando(*j, QStringLiteral("z"));
    conferir(QStringLiteral("⌘Z desfaz"), marcas().size() == depoisDoTexto - 1);
    comando(*j, QStringLiteral("z"), Qt::ShiftModifier);
    conferir(QStringLiteral("⇧⌘Z refaz"), marcas().size() == depoisDoTexto);
    tecla(*j, Qt::Key_Backspace);
    conferir(QStringLiteral("⌫ apaga a última"), marcas().size() == depoisDoTexto - 1);
    comando(*j, QStringLiteral("z"));
    conferir(QStringLiteral("⌘Z traz de volta"), marcas().size() == depoisDoTexto);

    tecla(*j, QStringLiteral("e"));
    clicar(canvas, 0.2, 0.2);
    conferir(QStringLiteral("borracha no miolo do retângulo não apaga"),
             marcas().size() == depoisDoTexto);
    clicar(canvas, 0.1, 0.2);
    conferir(QStringLiteral("borracha na borda apaga"), marcas().size() == depoisDoTexto - 1);

    comando(*j, QStringLiteral("z"));
    tecla(*j, QStringLiteral("v"));
    const std::optional<QPointF> anotado
        = !marcas().isEmpty() && !marcas().first().pontos.isEmpty()
              ? std::optional<QPointF>(marcas().first().pontos.first())
              : std::nullopt;
    arrastar(canvas, {0.1, 0.2}, {0.15, 0.25});
    conferir(QStringLiteral("arrastar move a marca"),
             anotado && std::any_of(marcas().cbegin(), marcas().cend(), [&](const Anotacao &m) {
                 return m.ferramenta == FerramentaDeAnotacao::retangulo && !m.pontos.isEmpty()
                        && m.pontos.first() != *anotado;
             }));
    conferir(QStringLiteral("selecionada"), canvas.temSelecao());
    comando(*j, QStringLiteral("z"));
    conferir(QStringLiteral("mover volta num ⌘Z só"),
             anotado && !marcas().isEmpty() && !marcas().first().pontos.isEmpty()
                 && marcas().first().pontos.first() == *anotado);

    j->focarCampo();
    rodarOLaco(300);
    conferir(QStringLiteral("⇥ leva ao campo"), focoEmCampoDeTexto(j->window()->focusWidget()));
    const bool pNoCampo = tecla(*j, QStringLiteral("p"));
    conferir(QStringLiteral("no campo, letra é texto"),
             !pNoCampo && estado.ferramenta() == FerramentaDeAnotacao::mover);
    j->focarCanvas();
    conferir(QStringLiteral("volta ao canvas"), j->window()->focusWidget() == &canvas);

    estado.setTexto(QStringLiteral("Veja o título também"));
    rodarOLaco(300);
    retratar(j->window(), m_saida);

    std::optional<QString> demanda;
    QString texto;
    QList<QUrl> anexos;
    DestinoDaRodada::de(*j).aoEnviar
        = [&](const QString &d, const QString &t, const QList<QUrl> &a) {
              demanda = d;
              texto = t;
              anexos = a;
              return true;
          };
    comandoRetorno(*j);
    conferir(QStringLiteral("⌘⏎ envia para a demanda"), demanda == u"teste.1");
    conferir(QStringLiteral("o texto e a instrução vão juntos"),
             texto
                 == QStringLiteral(
                     "Veja o título também\n\nRetrabalho na imagem anotada: compare a anotada com "
                     "a original e aplique o que está marcado e escrito nela."));
    conferir(QStringLiteral("vão a anotada e a original"),
             anexos.size() == 2 && std::all_of(anexos.cbegin(), anexos.cend(), [](const QUrl &u) {
                 const QString nome = u.fileName();
                 return nome.endsWith(u"-anotada.png") || nome.endsWith(u"-original.png");
             }));
    const std::optional<QImage> anotada
        = anexos.size() == 2 ? abrirImagem(anexos.at(0).toLocalFile()) : std::nullopt;
    const std::optional<QImage> original
        = anexos.size() == 2 ? abrirImagem(anexos.at(1).toLocalFile()) : std::nullopt;
    const std::optional<QImage> entrada = abrirImagem(m_imagem);
    if (anotada && original && entrada) {
        conferir(QStringLiteral("a anotada tem o tamanho da original"),
                 anotada->size() == entrada->size());
        const int w = anotada->width();
        const int h = anotada->height();
        const RgbDoTesteDaImagem borda = corDoPixel(*anotada, int(0.2 * w), int(0.1 * h));
        conferir(QStringLiteral("a borda do retângulo está na anotada"),
                 borda.r > 200 && borda.g < 110);
        const RgbDoTesteDaImagem sem = corDoPixel(*original, int(0.2 * w), int(0.1 * h));
        conferir(QStringLiteral("e não está na original"), borda.r != sem.r || borda.g != sem.g);
        const RgbDoTesteDaImagem longeA = corDoPixel(*anotada, int(0.95 * w), int(0.95 * h));
        const RgbDoTesteDaImagem longeO = corDoPixel(*original, int(0.95 * w), int(0.95 * h));
        conferir(QStringLiteral("longe das marcas, a imagem não muda"),
                 std::abs(longeA.r - longeO.r) <= 2 && std::abs(longeA.g - longeO.g) <= 2
                     && std::abs(longeA.b - longeO.b) < 3);
    } else {
        conferir(QStringLiteral("as imagens enviadas abrem"), false);
    }
    conferir(QStringLiteral("a janela fecha depois de enviar"), !j->window()->isVisible());
    return true;
}

void RodadaDaImagem::janela2()
{
    std::unique_ptr<JanelaDeImagem> j;
    if (m_antesDaJanela)
        m_antesDaJanela(2);
    QImage miuda(120, 80, QImage::Format_RGB32);
    miuda.fill(QColor::fromRgbF(0.2f, 0.3f, 0.5f));
    miuda.setColorSpace(QColorSpace::SRgb);
    const std::optional<QByteArray> png
        = ImagemAnotada::png(miuda, {}, 16, ImagemAnotada::fundoDaArea());
    const QString arquivo = m_pasta ? m_pasta->caminho() + QStringLiteral("/miuda.png") : QString();
    QFile saida(arquivo);
    if (png && !arquivo.isEmpty() && saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        && saida.write(*png) == png->size() && saida.flush()) {
        saida.close();
        j = JanelaDeImagem::criar(arquivo, QStringLiteral("teste.3"), QStringLiteral("teste"));
    }
    if (!j) {
        conferir(QStringLiteral("imagem pequena fica em 100%"), false);
        return;
    }
    montar(*j);
    CanvasDaImagem &canvas = *j->canvas();
    EstadoDaImagem &estado = *j->estado();
    const auto marcas = [&estado]() -> const QList<Anotacao> & { return estado.documento().itens; };
    const QRectF inteira(0, 0, 120, 80);

    conferir(QStringLiteral("imagem pequena fica em 100%"),
             std::abs(canvas.quadro().width() - 120) <= 0.5);

    tecla(*j, QStringLiteral("r"));
    arrastar(canvas, {0.2, 0.2}, {1.03, 0.8});
    conferir(QStringLiteral("retângulo que passa um tico da borda gruda nela"),
             canvas.area() == inteira && !marcas().isEmpty()
                 && marcas().last().ferramenta == FerramentaDeAnotacao::retangulo
                 && marcas().last().pontos.last().x() == 120);

    const QRectF quadroAntes = canvas.quadro();
    tecla(*j, QStringLiteral("a"));
    arrastar(canvas, {-1, 0.5}, {0.5, 0.5});
    conferir(QStringLiteral("a seta começa fora da imagem"),
             !marcas().isEmpty() && marcas().last().ferramenta == FerramentaDeAnotacao::seta
                 && marcas().last().pontos.first().x() < -100);
    const QRectF area = canvas.area();
    conferir(QStringLiteral("a área cresce para a esquerda, só"),
             area.left() < -100 && area.right() == 120 && area.top() == 0 && area.height() == 80);
    conferir(QStringLiteral("a imagem não sai do lugar"), canvas.quadro() == quadroAntes);
    conferir(QStringLiteral("a vista mostra a área inteira"),
             QRectF(canvas.rect()).contains(canvas.quadroDaArea()));

    tecla(*j, QStringLiteral("t"));
    clicar(canvas, 1.6, 0.1);
    digitarNoCampo(canvas, QStringLiteral("fora"));
    mandarTeclaAo(canvas.campo(), Qt::Key_Return, QStringLiteral("\r"));
    conferir(QStringLiteral("etiqueta clicada fora fica onde foi clicada"),
             !marcas().isEmpty() && marcas().last().texto == u"fora"
                 && marcas().last().pontos.first().x() > 130 && canvas.area().right() > 150);

    rodarOLaco(300);
    retratar(j->window(), m_base + QStringLiteral(".crescida.png"));

    j->fundoPadrao();
    conferir(QStringLiteral("o fundo padrão é preto, com o branco na reserva"),
             EstadoDaImagem::hex(estado.fundo()) == u"#000000"
                 && EstadoDaImagem::hex(estado.fundoReserva()) == u"#FFFFFF");

    const auto capturaGravada = [&]() -> std::optional<QImage> {
        const std::optional<QString> arquivo = j->gravarCaptura();
        return arquivo ? abrirImagem(*arquivo) : std::nullopt;
    };
    const std::optional<QImage> preta = capturaGravada();
    const QSize tamanhoDaArea(qRound(canvas.area().width()), qRound(canvas.area().height()));
    conferir(QStringLiteral("a imagem final tem o tamanho da área"),
             preta && preta->size() == tamanhoDaArea);
    const RgbDoTesteDaImagem novo
        = preta ? corDoPixel(*preta, 2, 2) : RgbDoTesteDaImagem{255, 255, 255};
    conferir(QStringLiteral("o espaço novo sai preto"), novo.r <= 4 && novo.g < 5 && novo.b < 5);

    conferir(QStringLiteral("x é da janela"), tecla(*j, QStringLiteral("x")));
    conferir(QStringLiteral("x troca os fundos"),
             EstadoDaImagem::hex(estado.fundo()) == u"#FFFFFF"
                 && EstadoDaImagem::hex(estado.fundoReserva()) == u"#000000");
    const std::optional<QImage> branca = capturaGravada();
    const RgbDoTesteDaImagem frente = branca ? corDoPixel(*branca, 2, 2) : RgbDoTesteDaImagem{};
    conferir(QStringLiteral("e a imagem sai com o da frente"),
             frente.r > 250 && frente.g > 250 && frente.b > 250);

    estado.setFundoReserva(QColor::fromRgbF(1, 0.5f, 0));
    {
        const EstadoDaImagem outro;
        conferir(QStringLiteral("a cor escolhida fica guardada"),
                 EstadoDaImagem::hex(outro.fundoReserva()) == u"#FF8000");
    }

    const bool dConsumido = tecla(*j, QStringLiteral("d"));
    conferir(QStringLiteral("d volta ao preto e branco"),
             dConsumido && EstadoDaImagem::hex(estado.fundo()) == u"#000000"
                 && EstadoDaImagem::hex(estado.fundoReserva()) == u"#FFFFFF");

    const std::optional<QColor> lida = EstadoDaImagem::cor(QStringLiteral("#1A2B3C"));
    conferir(QStringLiteral("hex de ida e volta"),
             lida && EstadoDaImagem::hex(*lida) == u"#1A2B3C"
                 && !EstadoDaImagem::cor(QStringLiteral("verde")));

    comando(*j, QStringLiteral("z"));
    comando(*j, QStringLiteral("z"));
    conferir(QStringLiteral("⌘Z encolhe a imagem de volta"), canvas.area() == inteira);
}

bool RodadaDaImagem::janela3()
{
    std::unique_ptr<JanelaDeImagem> j
        = janela(3, m_imagem, QStringLiteral("teste.2"), QStringLiteral("teste"));
    if (!j)
        return false;
    bool fechou = false;
    bool enviou = false;
    QObject::connect(j.get(), &JanelaDeImagem::fechada, [&fechou] { fechou = true; });
    DestinoDaRodada::de(*j).aoEnviar
        = [&enviou](const QString &, const QString &, const QList<QUrl> &) {
              enviou = true;
              return true;
          };
    montar(*j);
    CanvasDaImagem &canvas = *j->canvas();

    comandoRetorno(*j);
    conferir(QStringLiteral("sem nada, ⌘⏎ não envia"), !enviou);
    tecla(*j, QStringLiteral("p"));
    arrastar(canvas, {0.2, 0.2}, {0.4, 0.4});
    tecla(*j, Qt::Key_Escape);
    conferir(QStringLiteral("o primeiro esc só avisa"),
             !fechou && j->estado()->aviso().has_value());
    tecla(*j, Qt::Key_Escape);
    conferir(QStringLiteral("o segundo esc fecha"), fechou);
    return true;
}

bool RodadaDaImagem::janela4()
{
    std::unique_ptr<JanelaDeImagem> j = janela(4, m_imagem, QString(), QStringLiteral("captura"));
    if (!j)
        return false;
    montar(*j);
    std::optional<QString> arquivo;
    QString nota;
    j->inboxPronto = true;
    DestinoDaRodada::de(*j).aoEnviarAoInbox
        = [&](const QString &a, const QString &n, JanelaDeImagem::RespostaDoInbox r) {
              arquivo = a;
              nota = n;
              // The upload answers later, on the main thread.
              QTimer::singleShot(0, j.get(), [r] { r(true); });
          };
    DestinoDaRodada::de(*j).aoPedir = [](const QString &, const QString &) {};
    j->estado()->setTexto(QStringLiteral("  uma nota  "));

    conferir(QStringLiteral("sem demanda, a janela é de captura"), j->ehCaptura());
    conferir(QStringLiteral("⌘⏎ é da janela"), comandoRetorno(*j));
    conferir(QStringLiteral("⌘⏎ manda ao inbox"), esperarPor([&] { return arquivo.has_value(); }));
    conferir(QStringLiteral("a nota vai limpa"), nota == u"uma nota");
    conferir(QStringLiteral("a imagem fica na pasta dos anexos"),
             arquivo && m_pasta
                 && QFileInfo(*arquivo).absolutePath()
                        == QFileInfo(m_pasta->caminho()).absoluteFilePath());
    conferir(QStringLiteral("e abre como imagem"), arquivo && abreComoImagem(*arquivo));
    esperarPor([&] { return !j->window()->isVisible(); });
    return true;
}

bool RodadaDaImagem::janela5()
{
    std::unique_ptr<JanelaDeImagem> j = janela(5, m_imagem, QString(), QStringLiteral("captura"));
    if (!j)
        return false;
    montar(*j);
    bool chamado = false;
    std::optional<QString> pedido;
    j->inboxPronto = true;
    DestinoDaRodada::de(*j).aoEnviarAoInbox
        = [&](const QString &, const QString &, JanelaDeImagem::RespostaDoInbox r) {
              chamado = true;
              QTimer::singleShot(0, j.get(), [r] { r(false); });
          };
    DestinoDaRodada::de(*j).aoPedir = [&pedido](const QString &a, const QString &) { pedido = a; };
    j->estado()->setTexto(QStringLiteral("  uma nota  "));

    j->enviarAoInbox();
    esperarPor([&] { return chamado && !j->enviando(); });
    rodarOLaco(50);
    conferir(QStringLiteral("inbox que recusa avisa e não fecha"),
             j->estado()->aviso()
                     == traduzido(
                         QStringLiteral("O inbox não recebeu. Tente de novo ou copie a imagem."))
                 && j->window()->isVisible());
    conferir(QStringLiteral("⇧⌘⏎ é da janela"), comandoRetorno(*j, Qt::ShiftModifier));
    conferir(QStringLiteral("⇧⌘⏎ abre o pedido com a imagem"), pedido && abreComoImagem(*pedido));
    return true;
}

bool RodadaDaImagem::janela6()
{
    std::unique_ptr<JanelaDeImagem> j = janela(6, m_imagem, QString(), QStringLiteral("captura"));
    if (!j)
        return false;
    montar(*j);
    struct Envio
    {
        QString arquivo;
        QString nota;
        QString projeto;
    };
    std::optional<Envio> envio;
    bool fechou = false;
    j->inboxPronto = true;
    DestinoDaRodada::de(*j).aoEnviarAoProjeto
        = [&envio](const QString &a, const QString &n, const QString &p) {
              envio = Envio{a, n, p};
          };
    QObject::connect(j.get(), &JanelaDeImagem::fechada, [&fechou] { fechou = true; });
    j->atualizarProjeto();

    conferir(QStringLiteral("sem projeto em foco, o botão some"), !j->estado()->projeto());
    comandoRetorno(*j, Qt::AltModifier);
    conferir(QStringLiteral("sem projeto, ⌥⌘⏎ só avisa"),
             !envio && j->estado()->aviso().has_value() && !fechou);

    DestinoDaRodada::de(*j).projetoAtivo = [] { return std::optional<QString>(kProjetoDoTeste); };
    // Back to the window: it is the active one, and it hears that it became so.
    QWidget *janelaQt = j->window();
    janelaQt->activateWindow();
    esperarPor([janelaQt] { return janelaQt->isActiveWindow(); });
    QEvent ativou(QEvent::ActivationChange);
    QCoreApplication::sendEvent(janelaQt, &ativou);
    conferir(QStringLiteral("voltar à janela pega o projeto em foco"),
             j->estado()->projeto() == kProjetoDoTeste);

    j->estado()->setTexto(QStringLiteral("  ver isto  "));
    conferir(QStringLiteral("⌥⌘⏎ é da janela"), comandoRetorno(*j, Qt::AltModifier));
    conferir(QStringLiteral("⌥⌘⏎ manda ao projeto do botão"),
             envio && envio->projeto == kProjetoDoTeste);
    conferir(QStringLiteral("com a nota limpa"), envio && envio->nota == u"ver isto");
    conferir(QStringLiteral("e a imagem anotada"), envio && abreComoImagem(envio->arquivo));
    conferir(QStringLiteral("e a janela fecha"), fechou);

    const QString curto = TelaDaImagem::encurtado(kProjetoComprido, 22);
    const QString ultimaPalavra = kProjetoComprido.section(u' ', -1);
    const QString primeiroSegmento = kProjetoComprido.left(kProjetoComprido.indexOf(u'/') + 1);
    conferir(QStringLiteral("nome comprido corta no meio (") + curto + u')',
             curto.size() <= 22 && curto.startsWith(primeiroSegmento)
                 && curto.endsWith(ultimaPalavra) && curto.contains(u'…'));
    conferir(QStringLiteral("nome curto fica inteiro"),
             TelaDaImagem::encurtado(kProjetoCurto, 22) == kProjetoCurto);
    return true;
}

bool RodadaDaImagem::janela7()
{
    std::unique_ptr<JanelaDeImagem> j = janela(7, m_imagem, QString(), QStringLiteral("captura"));
    if (!j)
        return false;
    montar(*j);
    j->estado()->setAviso(std::nullopt);
    j->estado()->setProjeto(kProjetoComprido);

    const std::pair<int, QString> larguras[] = {
        {840, QStringLiteral(".captura.png")},
        {1120, QStringLiteral(".captura-larga.png")},
    };
    for (const auto &[largura, extensao] : larguras) {
        QWidget anfitriao;
        anfitriao.setFixedSize(largura, 520);
        anfitriao.setAutoFillBackground(true);
        QPalette paleta = anfitriao.palette();
        paleta.setColor(QPalette::Window, j->window()->palette().color(QPalette::Window));
        anfitriao.setPalette(paleta);
        auto *layout = Disposicao::emColuna(&anfitriao, {});
        auto *canvas = new CanvasDaImagem(j->imagem(), 1, j->estado());
        layout->addWidget(new TelaDaImagem(j->estado(), canvas, j.get(), &anfitriao));
        anfitriao.move(-6000, -6000);
        anfitriao.show();
        layout->activate();
        rodarOLaco(300);
        retratar(&anfitriao, m_base + extensao);
    }

    bool pediu = false;
    DestinoDaRodada::de(*j).aoPedir = [&pediu](const QString &, const QString &) { pediu = true; };
    comandoRetorno(*j);
    conferir(QStringLiteral("sem inbox, ⌘⏎ vai para o pedido"), pediu);
    return true;
}

} // namespace

namespace TesteDaJanelaDeImagem {

int rodar(const QString &imagem,
          const QString &saida,
          QTextStream &linhas,
          const std::function<void(int janela)> &antesDaJanela)
{
    if (!abreComoImagem(imagem)) {
        linhas << "FALHOU a imagem não abriu\n";
        linhas.flush();
        return 1;
    }
    const PreferenciasDoTesteDaImagem preferencias;
    // The checks expect a new window's defaults, whatever the user chose last.
    for (const QString &chave : EstadoDaImagem::chavesDasPreferencias())
        if (UserDefaults::contains(chave))
            UserDefaults::remove(chave);
    RodadaDaImagem rodada(linhas, imagem, saida);
    return rodada.rodar(antesDaJanela).value_or(1);
}

} // namespace TesteDaJanelaDeImagem
