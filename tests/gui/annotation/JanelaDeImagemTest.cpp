#include "gui/annotation/JanelaDeImagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "base/annotation/EstadoDaImagem.h"
#include "base/annotation/ImagemAnotada.h"
#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "gui/annotation/CampoDaAnotacao.h"
#include "gui/annotation/CanvasDaImagem.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/annotation/TelaDaImagem.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "platform/ReconhecedorDeTexto.h"
#include "support/AteQue.h"
#include "support/DestinoDaImagemDeTeste.h"
#include "support/TestHome.h"

namespace {

// Reads what it was given: pieces, or a failure.
class ReconhecedorDeTeste final : public ReconhecedorDeImagem
{
public:
    explicit ReconhecedorDeTeste(LeituraDeTexto leitura)
        : m_leitura(std::move(leitura))
    {}
    LeituraDeTexto reconhecer(const QImage &) const override { return m_leitura; }

private:
    LeituraDeTexto m_leitura;
};

class JanelaDeImagemTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        QDir().mkpath(home.file(QStringLiteral("anexos")));
    }
    void TearDown() override
    {
        janela.reset();
        Bipe::definir({});
    }

    QString imagemDe(QSize tamanho, const QString &nome = QStringLiteral("f.png")) const
    {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(QColor(90, 160, 220));
        const QString caminho = home.file(nome);
        EXPECT_TRUE(imagem.save(caminho));
        return caminho;
    }

    // A window on a fresh image against a 1440 × 900 screen, shown, the canvas in focus.
    void abrir(const QString &demanda, QSize tamanho = {200, 100})
    {
        janela = JanelaDeImagem::criar(imagemDe(tamanho), demanda, QStringLiteral("teste"));
        ASSERT_TRUE(janela);
        janela->areaVisivelParaTeste = QSize(1440, 900);
        janela->pastaDeTeste = home.file(QStringLiteral("anexos"));
        janela->agora = [this] { return relogio; };
        QObject::connect(janela.get(), &JanelaDeImagem::fechada, [this] { ++fechamentos; });
        janela->mostrar();
        janela->canvas()->setFocus();
    }

    EstadoDaImagem &estado() const { return *janela->estado(); }
    qsizetype marcas() const { return estado().documento().itens.size(); }
    QString aviso() const { return estado().aviso().value_or(QString()); }

    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = {}, QWidget *alvo = nullptr)
    {
        QTest::keyClick(alvo ? alvo : janela->canvas(), k, mods);
    }

    void retangulo()
    {
        estado().setFerramenta(FerramentaDeAnotacao::retangulo);
        CanvasDaImagem *c = janela->canvas();
        const auto mouse = [c](QEvent::Type tipo, QPointF imagem) {
            const CanvasDaImagem::Disposicao d = c->disposicao();
            const QPointF vista = d.origem + imagem * d.escala;
            QMouseEvent e(tipo,
                          vista,
                          c->mapToGlobal(vista),
                          tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          {});
            QCoreApplication::sendEvent(c, &e);
        };
        mouse(QEvent::MouseButtonPress, {20, 20});
        mouse(QEvent::MouseMove, {60, 50});
        mouse(QEvent::MouseMove, {100, 80});
        mouse(QEvent::MouseButtonRelease, {100, 80});
    }

    QStringList anexos() const
    {
        return QDir(home.file(QStringLiteral("anexos"))).entryList(QDir::Files, QDir::Name);
    }

    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    std::unique_ptr<JanelaDeImagem> janela;
    QDateTime relogio = QDateTime(QDate(2026, 12, 16), QTime(11, 5, 7, 42));
    int bipes = 0;
    int fechamentos = 0;
};

TEST_F(JanelaDeImagemTest, ASmallImageOpensAtFullSizeAndAScreenshotAtEightyPercent)
{
    struct Caso
    {
        const char *nome;
        QString demanda;
        QSize imagem;
        int largura;
    };
    const Caso casos[] = {
        {"capture", QString(), {200, 100}, 980},
        {"request", QStringLiteral("t.1"), {200, 100}, 840},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrir(caso.demanda, caso.imagem);
        EXPECT_EQ(janela->window()->width(), caso.largura);
        EXPECT_DOUBLE_EQ(janela->canvas()->disposicao().escala, 1);
        EXPECT_EQ(janela->canvas()->quadro().size(), QSizeF(200, 100));
    }

    abrir(QString(), {1440, 900});
    EXPECT_LE(janela->window()->width(), 1440);
    EXPECT_LE(janela->window()->height(), 900);
    // Its borders included.
    EXPECT_LE(janela->window()->frameGeometry().width(), 1440);
    EXPECT_LE(janela->window()->frameGeometry().height(), 900);
    const QSizeF quadro = janela->canvas()->quadro().size();
    EXPECT_LE(quadro.width(), 0.8 * 1440 + 1);
    EXPECT_LE(quadro.height(), 0.8 * 900 + 1);
    EXPECT_GT(quadro.width(), 0.5 * 1440);
}

// A small image: the window is as tall as the image, its room around it and the toolbar and
// footer, never more than the minimum asks; the note field is laid out and shown.
TEST_F(JanelaDeImagemTest, ASmallImageGetsTheMinimumHeightAndTheNoteFieldIsShown)
{
    for (const QString &demanda : {QString(), QStringLiteral("t.1")}) {
        SCOPED_TRACE(demanda.toStdString());
        abrir(demanda, {200, 100});
        QWidget *w = janela->window();
        // The minimum is the whole window's, its title bar included.
        EXPECT_EQ(w->frameGeometry().height(), 520);
        EXPECT_EQ(w->minimumHeight(), 520 - (w->frameGeometry().height() - w->height()));
        // The toolbar and the footer with a two-line note: about a hundred points, not three.
        const int cromo = w->height() - janela->canvas()->height();
        EXPECT_GT(cromo, 80);
        EXPECT_LT(cromo, 180);
        CampoDeTexto *nota = janela->tela()->campoDaNota();
        EXPECT_TRUE(nota->isVisible());
        const QFontMetrics linha(QFont(QString(), 14));
        EXPECT_GE(nota->height(), 2 * linha.lineSpacing());
        EXPECT_GE(nota->campoVim()->viewport()->height(), linha.lineSpacing());
        const QRect naJanela(nota->mapTo(w, QPoint(0, 0)), nota->size());
        EXPECT_TRUE(w->rect().contains(naJanela)) << naJanela.y() << "+" << naJanela.height();
    }

    // A tall image: the note still keeps its lines, the canvas gives way.
    abrir(QString(), {400, 2400});
    EXPECT_GE(janela->tela()->campoDaNota()->height(),
              2 * QFontMetrics(QFont(QString(), 14)).lineSpacing());
}

// Tab takes the keyboard to the note only as a field the person sees; what is typed there is
// what a new request sends.
TEST_F(JanelaDeImagemTest, TabFocusesTheVisibleNoteAndItsTextIsWhatIsSent)
{
    abrir(QString());
    QStringList pedido;
    DestinoDaImagemDeTeste::de(*janela).aoPedir
        = [&](const QString &, const QString &nota) { pedido << nota; };
    tecla(Qt::Key_Tab);
    QWidget *nota = janela->tela()->campoDaNota()->campoVim();
    ASSERT_TRUE(ateQue([&] { return nota->hasFocus(); }));
    EXPECT_TRUE(nota->isVisible());
    EXPECT_GT(nota->height(), 0);
    EXPECT_GT(janela->tela()->campoDaNota()->height(), 0);
    QTest::keyClicks(nota, QStringLiteral("ver aqui"));
    EXPECT_EQ(janela->tela()->campoDaNota()->campoVim()->toPlainText(), QStringLiteral("ver aqui"));
    tecla(Qt::Key_Return, Qt::ControlModifier, nota);
    EXPECT_EQ(pedido, QStringList{QStringLiteral("ver aqui")});

    // No widget hidden or without height ever holds the keyboard.
    abrir(QString());
    for (int i = 0; i < 4; ++i) {
        tecla(Qt::Key_Tab, {}, janela->window()->focusWidget());
        QApplication::processEvents();
        QWidget *foco = janela->window()->focusWidget();
        ASSERT_TRUE(foco);
        EXPECT_TRUE(foco->isVisible());
        EXPECT_GT(foco->height(), 0) << foco->metaObject()->className();
    }
}

// Every tool button draws its tool's symbol, not only its key letter.
TEST_F(JanelaDeImagemTest, EveryToolButtonDrawsItsSymbol)
{
    abrir(QString());
    for (const FerramentaDeAnotacao f : FerramentasDeAnotacao::todas()) {
        SCOPED_TRACE(FerramentasDeAnotacao::rawValue(f).toStdString());
        EXPECT_FALSE(
            SimbolosDaJanela::arquivoEmbutido(FerramentasDeAnotacao::simbolo(f)).isEmpty());
        QToolButton *botao = janela->tela()->botaoDaFerramenta(f);
        estado().setFerramenta(f == FerramentaDeAnotacao::mover ? FerramentaDeAnotacao::caneta
                                                                : FerramentaDeAnotacao::mover);
        const QImage imagem = botao->grab().toImage();
        const QColor fundo = imagem.pixelColor(1, 1);
        // The symbol's square, above the key letter in the corner.
        int tinta = 0;
        for (int y = 8; y < 18; ++y)
            for (int x = 10; x < 24; ++x) {
                const QColor c = imagem.pixelColor(x, y);
                if (std::abs(c.lightness() - fundo.lightness()) > 60)
                    ++tinta;
            }
        EXPECT_GT(tinta, 6);
    }
}

TEST_F(JanelaDeImagemTest, KeysChooseToolsColoursAndThicknessWithinTheirEnds)
{
    abrir(QString());
    const std::pair<Qt::Key, FerramentaDeAnotacao> ferramentas[] = {
        {Qt::Key_V, FerramentaDeAnotacao::mover},
        {Qt::Key_P, FerramentaDeAnotacao::caneta},
        {Qt::Key_A, FerramentaDeAnotacao::seta},
        {Qt::Key_L, FerramentaDeAnotacao::linha},
        {Qt::Key_H, FerramentaDeAnotacao::marcaTexto},
        {Qt::Key_R, FerramentaDeAnotacao::retangulo},
        {Qt::Key_O, FerramentaDeAnotacao::circulo},
        {Qt::Key_N, FerramentaDeAnotacao::contador},
        {Qt::Key_T, FerramentaDeAnotacao::texto},
        {Qt::Key_E, FerramentaDeAnotacao::borracha},
    };
    for (const auto &[k, f] : ferramentas) {
        SCOPED_TRACE(FerramentasDeAnotacao::rawValue(f).toStdString());
        tecla(k);
        EXPECT_EQ(estado().ferramenta(), f);
        EXPECT_TRUE(janela->tela()->botaoDaFerramenta(f)->isChecked());
    }

    tecla(Qt::Key_8);
    EXPECT_EQ(estado().cor(), CorDeAnotacao::preto);
    tecla(Qt::Key_C);
    EXPECT_EQ(estado().cor(), CorDeAnotacao::vermelho);
    tecla(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(estado().cor(), CorDeAnotacao::preto);
    EXPECT_TRUE(janela->tela()->amostra(CorDeAnotacao::preto)->isChecked());

    for (int i = 0; i < 8; ++i)
        tecla(Qt::Key_BracketLeft);
    EXPECT_EQ(estado().indiceDaEspessura(), 0);
    for (int i = 0; i < 8; ++i)
        tecla(Qt::Key_BracketRight);
    EXPECT_EQ(estado().indiceDaEspessura(), 5);
    janela->tela()->botaoMais()->click();
    EXPECT_EQ(estado().indiceDaEspessura(), 5);
}

TEST_F(JanelaDeImagemTest, LettersInTheNoteOrAnOpenLabelAreTextWhileTheWindowKeysStillAct)
{
    abrir(QStringLiteral("t.1"));
    QList<QUrl> enviados;
    DestinoDaImagemDeTeste::de(*janela).aoEnviar
        = [&](const QString &, const QString &, const QList<QUrl> &a) {
              enviados = a;
              return true;
          };
    estado().setFerramenta(FerramentaDeAnotacao::retangulo);

    // The note field.
    QWidget *nota = janela->tela()->campoDaNota()->campoVim();
    nota->setFocus();
    QTest::keyClicks(nota, QStringLiteral("pra"));
    EXPECT_EQ(estado().ferramenta(), FerramentaDeAnotacao::retangulo);
    EXPECT_EQ(estado().texto(), QStringLiteral("pra"));
    EXPECT_FALSE(janela->tela()->textoDeApoio()->isVisible());
    tecla(Qt::Key_Escape, {}, nota);
    EXPECT_EQ(janela->window()->focusWidget(), janela->canvas());

    // An open text mark.
    estado().setFerramenta(FerramentaDeAnotacao::texto);
    const CanvasDaImagem::Disposicao d = janela->canvas()->disposicao();
    const QPointF ponto = d.origem + QPointF(50, 50) * d.escala;
    QTest::mouseClick(janela->canvas(), Qt::LeftButton, {}, ponto.toPoint());
    ASSERT_TRUE(janela->canvas()->campo());
    QTest::keyClicks(janela->canvas()->campo(), QStringLiteral("vp"));
    EXPECT_EQ(estado().ferramenta(), FerramentaDeAnotacao::texto);

    // Ctrl+Return keeps the label and sends it with the note.
    tecla(Qt::Key_Return, Qt::ControlModifier, janela->canvas()->campo());
    EXPECT_EQ(enviados.size(), 2);
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(JanelaDeImagemTest, EscapeWarnsOnceAboutUnsentMarksUnlessTheyWereDelivered)
{
    const QString alerta
        = QStringLiteral("O que você anotou não foi enviado. esc de novo descarta.");
    abrir(QString());
    retangulo();
    ASSERT_EQ(marcas(), 1);

    tecla(Qt::Key_Escape);
    EXPECT_EQ(aviso(), alerta);
    EXPECT_EQ(fechamentos, 0);
    tecla(Qt::Key_X); // any other key takes the warning back
    tecla(Qt::Key_Escape);
    EXPECT_EQ(fechamentos, 0);
    EXPECT_EQ(bipes, 0);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(janela->window()->isVisible());

    // After a copy one Escape closes, as long as the marks stay as copied.
    abrir(QString());
    retangulo();
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(aviso(), QStringLiteral("Imagem copiada."));
    const QMimeData *copiado = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copiado);
    EXPECT_TRUE(QImage::fromData(copiado->data(QStringLiteral("image/png"))).width() >= 200);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(fechamentos, 2);

    // The title bar's close asks the same way.
    abrir(QString());
    retangulo();
    EXPECT_FALSE(janela->window()->close());
    EXPECT_EQ(aviso(), alerta);
    EXPECT_TRUE(janela->window()->close());
    EXPECT_EQ(fechamentos, 3);
}

TEST_F(JanelaDeImagemTest, CtrlWAndEscapeCloseFromTheNoteFieldAndTheWarningReadsWhole)
{
    const QString alerta
        = QStringLiteral("O que você anotou não foi enviado. esc de novo descarta.");
    // A capture window: its footer has the most buttons beside the status.
    abrir(QString());
    CampoVim *nota = janela->tela()->campoDaNota()->campoVim();
    nota->setFocus();
    QTest::keyClicks(nota, QStringLiteral("ver"));

    // Ctrl+W warns; the second closes, though Ctrl comes as a key of its own each time.
    tecla(Qt::Key_W, Qt::ControlModifier, nota);
    EXPECT_EQ(aviso(), alerta);
    QLabel *rotulo = janela->tela()->aviso();
    ASSERT_TRUE(ateQue([&] { return rotulo->isVisible(); }));
    const QRect precisa = rotulo->fontMetrics().boundingRect(
        QRect(0, 0, rotulo->contentsRect().width(), 10'000), Qt::TextWordWrap, rotulo->text());
    EXPECT_LE(precisa.width(), rotulo->contentsRect().width());
    EXPECT_LE(precisa.height(), rotulo->contentsRect().height());
    tecla(Qt::Key_W, Qt::ControlModifier, nota);
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(janela->window()->isVisible());

    // With vim on, the first Escape leaves inserting, the next goes back to the canvas, and
    // two more warn and close.
    abrir(QString());
    nota = janela->tela()->campoDaNota()->campoVim();
    nota->setVimLigado(true);
    nota->setModo(ModoVim::inserir);
    nota->setFocus();
    QTest::keyClicks(nota, QStringLiteral("ver"));
    tecla(Qt::Key_Escape, {}, nota);
    EXPECT_EQ(nota->modo(), ModoVim::navegar);
    EXPECT_EQ(janela->window()->focusWidget(), nota);
    tecla(Qt::Key_Escape, {}, nota);
    EXPECT_EQ(janela->window()->focusWidget(), janela->canvas());
    tecla(Qt::Key_Escape);
    EXPECT_EQ(aviso(), alerta);
    EXPECT_EQ(fechamentos, 1);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(fechamentos, 2);
    EXPECT_EQ(nota->toPlainText(), QStringLiteral("ver"));
}

TEST_F(JanelaDeImagemTest, ClosingGivesTheKeyboardBackToTheWidgetThatHadIt)
{
    TecladoDeTeste::JanelaDeAntes antes;
    for (const bool peloCtrlW : {false, true}) {
        SCOPED_TRACE(peloCtrlW ? "Ctrl+W" : "Escape");
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes,
            [&] {
                abrir(QStringLiteral("t.1"));
                return janela->window();
            },
            peloCtrlW ? Qt::Key_W : Qt::Key_Escape,
            peloCtrlW ? Qt::ControlModifier : Qt::NoModifier));
    }
    EXPECT_EQ(fechamentos, 2);
}

TEST_F(JanelaDeImagemTest, TheFooterShortensTheProjectAndShowsWhatTheInboxAllows)
{
    const struct
    {
        QString nome;
        QString curto;
    } nomes[] = {
        {QStringLiteral("abcdefghijklmnopqrstuv"), QStringLiteral("abcdefghijklmnopqrstuv")},
        {QStringLiteral("abcdefghijklmnopqrstuvw"), QStringLiteral("abcdefghijklmn…qrstuvw")},
        {QStringLiteral("abcdefghijklm opqrstu vwxyz"), QStringLiteral("abcdefghijklm…u vwxyz")},
        {QStringLiteral("abcdefghijklmnopqrs tuvwxyz"), QStringLiteral("abcdefghijklmn…tuvwxyz")},
    };
    for (const auto &n : nomes)
        EXPECT_EQ(TelaDaImagem::encurtado(n.nome, 22), n.curto) << n.nome.toStdString();
    EXPECT_EQ(TelaDaImagem::encurtado(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));

    abrir(QString());
    TelaDaImagem *tela = janela->tela();
    EXPECT_FALSE(tela->botaoDoInbox()->isEnabled());
    EXPECT_EQ(tela->botaoDoInbox()->toolTip(), QStringLiteral("O inbox não está configurado."));
    EXPECT_TRUE(tela->botaoNovoPedido()->text().endsWith(QStringLiteral("Ctrl+Enter")));
    EXPECT_FALSE(tela->botaoNovoPedido()->text().contains(QStringLiteral("Shift")));
    EXPECT_TRUE(tela->botaoDoProjeto()->isHidden());
    EXPECT_EQ(tela->dicasVisiveis(),
              (QStringList{QStringLiteral("⇥ escrever"), QStringLiteral("esc fechar")}));

    DestinoDaImagemDeTeste::de(*janela).projetoAtivo
        = [] { return std::optional<QString>(QStringLiteral("abcdefghijklmnopqrstuvw")); };
    janela->atualizarProjeto();
    EXPECT_FALSE(tela->botaoDoProjeto()->isHidden());
    EXPECT_TRUE(tela->botaoDoProjeto()->text().startsWith(
        QStringLiteral("Enviar para abcdefghijklmn…qrstuvw")));
    EXPECT_EQ(tela->botaoDoProjeto()->toolTip(),
              QStringLiteral("Pedido novo ao agente de abcdefghijklmnopqrstuvw, com a imagem"));

    // Undo and redo follow the history; a notice replaces the hints.
    EXPECT_FALSE(tela->botaoDesfazer()->isEnabled());
    retangulo();
    EXPECT_TRUE(tela->botaoDesfazer()->isEnabled());
    EXPECT_FALSE(tela->botaoRefazer()->isEnabled());
    tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(marcas(), 0);
    EXPECT_TRUE(tela->botaoRefazer()->isEnabled());
    tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(marcas(), 1);
    estado().setAviso(QStringLiteral("oi"));
    EXPECT_TRUE(tela->dicasVisiveis().isEmpty());
    EXPECT_TRUE(tela->aviso()->isVisible());
}

TEST_F(JanelaDeImagemTest, AReworkSendsWhatWasMarkedAndKeepsTheWindowWhenItCannot)
{
    abrir(QStringLiteral("t.1"));
    QList<QStringList> chamadas;
    bool aceita = true;
    DestinoDaImagemDeTeste::de(*janela).aoEnviar
        = [&](const QString &chave, const QString &texto, const QList<QUrl> &a) {
              QStringList c{chave, texto};
              for (const QUrl &u : a)
                  c << QFileInfo(u.toLocalFile()).fileName();
              chamadas << c;
              return aceita;
          };

    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(aviso(), QStringLiteral("Anote a imagem ou escreva algo antes de enviar."));
    EXPECT_TRUE(chamadas.isEmpty());

    // A note alone: only the original. The hook refuses: the window stays.
    estado().setTexto(QStringLiteral("  veja  "));
    aceita = false;
    tecla(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0],
              (QStringList{QStringLiteral("t.1"),
                           QStringLiteral("veja"),
                           QStringLiteral("20261216-110507-042-original.png")}));
    EXPECT_EQ(aviso(), QStringLiteral("Essa demanda não está mais na thread."));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(fechamentos, 0);

    // Marks: the marked one first, then the original, under one stamp moved past the files
    // already there; the window closes.
    aceita = true;
    retangulo();
    tecla(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[1].mid(2),
              (QStringList{QStringLiteral("20261216-110507-043-anotada.png"),
                           QStringLiteral("20261216-110507-043-original.png")}));
    EXPECT_TRUE(chamadas[1][1].startsWith(QStringLiteral("veja\n\nRetrabalho na imagem anotada")));
    EXPECT_EQ(fechamentos, 1);
    const QImage anotada(home.file(QStringLiteral("anexos/20261216-110507-043-anotada.png")));
    EXPECT_EQ(anotada.size(), QSize(200, 100));
}

TEST_F(JanelaDeImagemTest, WritingNeverReplacesAFileAndAFailureKeepsTheMarks)
{
    abrir(QStringLiteral("t.1"));
    int envios = 0;
    DestinoDaImagemDeTeste::de(*janela).aoEnviar
        = [&](const QString &, const QString &, const QList<QUrl> &) {
              ++envios;
              return true;
          };
    home.write(QStringLiteral("anexos/20261216-110507-042-original.png"), "de outro");
    retangulo();

    // A folder that cannot be written (a plain file stands in its way: root writes anywhere).
    home.write(QStringLiteral("arquivo"), "x");
    janela->pastaDeTeste = home.file(QStringLiteral("arquivo/anexos"));
    tecla(Qt::Key_Return, Qt::ControlModifier);
    janela->pastaDeTeste = home.file(QStringLiteral("anexos"));
    EXPECT_EQ(aviso(), QStringLiteral("Não consegui gravar a imagem anotada."));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(envios, 0);
    EXPECT_EQ(marcas(), 1);
    EXPECT_TRUE(janela->window()->isVisible());

    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(home.read(QStringLiteral("anexos/20261216-110507-042-original.png")), "de outro");
    EXPECT_EQ(anexos(),
              (QStringList{QStringLiteral("20261216-110507-042-original.png"),
                           QStringLiteral("20261216-110507-043-anotada.png"),
                           QStringLiteral("20261216-110507-043-original.png")}));
}

TEST_F(JanelaDeImagemTest, CaptureSendsGoToTheInboxARequestOrTheProjectInFocus)
{
    abrir(QString());
    janela->inboxPronto = true;
    QStringList inbox;
    JanelaDeImagem::RespostaDoInbox responder;
    DestinoDaImagemDeTeste::de(*janela).aoEnviarAoInbox
        = [&](const QString &f, const QString &nota, JanelaDeImagem::RespostaDoInbox r) {
              inbox << QFileInfo(f).fileName() + u'|' + nota;
              responder = std::move(r);
          };
    estado().setTexto(QStringLiteral("  uma nota \n"));

    tecla(Qt::Key_Return, Qt::ControlModifier);
    tecla(Qt::Key_Return, Qt::ControlModifier); // during the upload: nothing
    EXPECT_EQ(inbox, QStringList{QStringLiteral("20261216-110507-042-captura.png|uma nota")});
    EXPECT_EQ(aviso(), QStringLiteral("Enviando para o inbox…"));
    responder(false);
    EXPECT_EQ(aviso(), QStringLiteral("O inbox não recebeu. Tente de novo ou copie a imagem."));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(janela->window()->isVisible());
    EXPECT_TRUE(
        log().contains(QStringLiteral("imagem: o inbox não recebeu ")
                       + home.file(QStringLiteral("anexos/20261216-110507-042-captura.png"))));

    // Alt+Ctrl+Return with no project only warns.
    QStringList projeto;
    DestinoDaImagemDeTeste::de(*janela).aoEnviarAoProjeto
        = [&](const QString &f, const QString &nota, const QString &p) {
              projeto << QFileInfo(f).fileName() << nota << p;
          };
    tecla(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(aviso(), QStringLiteral("Nenhum projeto em foco na janela principal."));
    EXPECT_TRUE(projeto.isEmpty());

    // Shift+Ctrl+Return: a new request, at once, with a new file.
    QStringList pedido;
    DestinoDaImagemDeTeste::de(*janela).aoPedir
        = [&](const QString &f, const QString &nota) { pedido << QFileInfo(f).fileName() << nota; };
    tecla(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pedido,
              (QStringList{QStringLiteral("20261216-110507-043-captura.png"),
                           QStringLiteral("uma nota")}));
    EXPECT_EQ(fechamentos, 1);

    // The project in focus.
    abrir(QString());
    DestinoDaImagemDeTeste::de(*janela).projetoAtivo
        = [] { return std::optional<QString>(QStringLiteral("Casa / Obra")); };
    janela->atualizarProjeto();
    DestinoDaImagemDeTeste::de(*janela).aoEnviarAoProjeto
        = [&](const QString &f, const QString &nota, const QString &p) {
              projeto << QFileInfo(f).fileName() << nota << p;
          };
    tecla(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(projeto,
              (QStringList{QStringLiteral("20261216-110507-044-captura.png"),
                           QString(),
                           QStringLiteral("Casa / Obra")}));
    EXPECT_EQ(fechamentos, 2);
}

TEST_F(JanelaDeImagemTest, CopyingTheTextCountsItsLinesOrSaysWhyNot)
{
    const auto ler = [&](LeituraDeTexto leitura) {
        janela->reconhecedor = std::make_shared<ReconhecedorDeTeste>(std::move(leitura));
        tecla(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        tecla(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); // while reading: ignored
        EXPECT_EQ(aviso(), QStringLiteral("Lendo o texto da imagem…"));
        EXPECT_TRUE(ateQue([&] { return !janela->lendoTexto(); }));
    };
    abrir(QString());
    ler({{{QRectF(0.1, 0.7, 0.5, 0.1), QStringLiteral("Trocar este")},
          {QRectF(0.1, 0.3, 0.5, 0.1), QStringLiteral("título")}},
         QString()});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Trocar este\ntítulo"));
    EXPECT_EQ(aviso(), QStringLiteral("Texto copiado (2 linhas)."));
    EXPECT_TRUE(log().contains(QStringLiteral("imagem: OCR copiou 18 caracteres em 2 linhas")));
    EXPECT_EQ(bipes, 0);

    ler({});
    EXPECT_EQ(aviso(), QStringLiteral("Não achei texto nesta imagem."));
    EXPECT_EQ(bipes, 1);
    ler({{}, QStringLiteral("sem modelo")});
    EXPECT_EQ(aviso(), QStringLiteral("Não consegui ler o texto da imagem."));
    EXPECT_EQ(bipes, 2);
    EXPECT_TRUE(log().contains(QStringLiteral("imagem: OCR falhou — sem modelo")));
}

class JanelasDeImagemTest : public JanelaDeImagemTest
{
protected:
    void SetUp() override
    {
        JanelaDeImagemTest::SetUp();
        QObject::connect(&registro, &JanelasDeImagem::janelaCriada, [](JanelaDeImagem &j) {
            j.areaVisivelParaTeste = QSize(1440, 900);
        });
    }
    void TearDown() override
    {
        const QList<JanelaDeImagem *> abertas = registro.abertas().values();
        for (JanelaDeImagem *j : abertas)
            j->pedirFechamento();
        JanelaDeImagemTest::TearDown();
    }

    // A screenshot-sized picture with detail in it, so a scaling that differed would show.
    QString retratoDe(QSize tamanho, const QString &nome) const
    {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        for (int x = 0; x < tamanho.width(); x += 7)
            pintor.fillRect(x, 0, 3, tamanho.height(), QColor(x % 256, 40, 200 - x % 200));
        for (int y = 0; y < tamanho.height(); y += 11)
            pintor.fillRect(0, y, tamanho.width(), 2, QColor(20, y % 256, 90));
        pintor.end();
        const QString caminho = home.file(nome);
        EXPECT_TRUE(imagem.save(caminho));
        return caminho;
    }

    static bool visivel(const JanelaDeImagem *j) { return j->window() && j->window()->isVisible(); }

    static bool algumaVisivel()
    {
        const QList<QWidget *> janelas = QApplication::topLevelWidgets();
        return std::any_of(
            janelas.cbegin(), janelas.cend(), [](QWidget *w) { return w->isVisible(); });
    }

    AbridorDeTeste desktop;
    JanelasDeImagem registro;
};

// The registry's window reads its picture on a worker: nothing shows until it is in, and then
// the window is what a window made with the picture already read shows, pixel for pixel.
TEST_F(JanelasDeImagemTest, AWindowShowsOnceItsPictureIsReadAsAWindowMadeWithItLooks)
{
    const QString f = retratoDe({1920, 1080}, QStringLiteral("tela.png"));
    for (const QString &demanda : {QString(), QStringLiteral("t.1")}) {
        SCOPED_TRACE(demanda.toStdString());
        const bool aberta = demanda.isEmpty() ? registro.abrirCaptura(f)
                                              : registro.abrir(f, demanda, QStringLiteral("teste"));
        ASSERT_TRUE(aberta);
        JanelaDeImagem *lida = registro.abertas().value(
            (demanda.isEmpty() ? QStringLiteral("captura") : demanda) + u'|' + f);
        ASSERT_TRUE(lida);
        // Its answer comes through the loop, which has not run yet.
        EXPECT_TRUE(lida->lendoImagem());
        EXPECT_FALSE(lida->window());
        ASSERT_TRUE(ateQue([&] { return visivel(lida); }));
        EXPECT_FALSE(lida->lendoImagem());
        EXPECT_EQ(lida->imagem().size(), QSize(1920, 1080));
        const QSize tamanho = lida->window()->size();
        const QImage vista = lida->window()->grab().toImage();
        EXPECT_EQ(lida->canvas()->copiasDaTela(), 1);
        lida->pedirFechamento();
        ASSERT_TRUE(registro.abertas().isEmpty());

        janela = JanelaDeImagem::criar(f,
                                       demanda,
                                       demanda.isEmpty() ? QStringLiteral("Captura de tela")
                                                         : QStringLiteral("teste"));
        ASSERT_TRUE(janela);
        janela->areaVisivelParaTeste = QSize(1440, 900);
        janela->mostrar();
        EXPECT_EQ(janela->window()->size(), tamanho);
        EXPECT_TRUE(janela->window()->grab().toImage() == vista);
        janela.reset();
    }
}

// A file that is no image answers no at once, as it always did; one whose header reads but
// whose picture does not never shows an empty window: it opens as a file the window refuses,
// or, where the answer is passed on, answers no; and it is left as it was.
TEST_F(JanelasDeImagemTest, AFileThatDoesNotReadIsRefusedOrOpenedElsewhereAndNeverWritten)
{
    const QString inteira = retratoDe({640, 480}, QStringLiteral("inteira.png"));
    const QByteArray bytes = home.read(QStringLiteral("inteira.png"));
    struct Caso
    {
        const char *nome;
        QByteArray conteudo;
        bool abre;
    };
    const Caso casos[] = {
        {"empty", QByteArray(), false},
        {"text", QByteArrayLiteral("não sou imagem\n"), false},
        // Its size is read, but not all it reads before the picture.
        {"no more than a size", bytes.left(33), false},
        {"picture cut short", bytes.left(bytes.size() / 2), true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString nome = QStringLiteral("quebrada-%1.png").arg(QString::fromLatin1(caso.nome));
        home.write(nome, caso.conteudo);
        const QString f = home.file(nome);
        desktop.abertos.clear();
        bipes = 0;
        EXPECT_EQ(registro.abrir(f, QStringLiteral("t.1"), QStringLiteral("teste")), caso.abre);
        if (caso.abre) {
            ASSERT_TRUE(ateQue([&] { return registro.abertas().isEmpty(); }));
            EXPECT_EQ(desktop.abertos, QList<QUrl>{QUrl::fromLocalFile(f)});
            EXPECT_EQ(bipes, 1);
            EXPECT_TRUE(log().contains(QStringLiteral("imagem: não leu ") + nome));
        }
        EXPECT_TRUE(registro.abertas().isEmpty());
        EXPECT_FALSE(algumaVisivel());
        // The agent's way in answers for the whole picture, which none of these has.
        desktop.abertos.clear();
        JanelasDeImagemDaApi &daApi = registro;
        EXPECT_FALSE(daApi.abrirCaptura(f, QStringLiteral("do agente")));
        EXPECT_FALSE(
            registro.abrirCaptura(f, QStringLiteral("do inbox"), JanelasDeImagem::Leitura::agora));
        EXPECT_TRUE(registro.abertas().isEmpty());
        EXPECT_TRUE(desktop.abertos.isEmpty());
        EXPECT_EQ(home.read(nome), caso.conteudo);
    }
    EXPECT_EQ(home.read(QStringLiteral("inteira.png")), bytes);
}

// Before its picture is in, a window closes for good, and whatever needs the picture waits for
// it and gives what a window made with it gives.
TEST_F(JanelasDeImagemTest, BeforeItsPictureIsInAWindowClosesForGoodOrWaitsForIt)
{
    const QString f = retratoDe({1280, 720}, QStringLiteral("tela.png"));
    ASSERT_TRUE(registro.abrirCaptura(f));
    const QPointer<JanelaDeImagem> fechada
        = registro.abertas().value(QStringLiteral("captura|") + f);
    ASSERT_TRUE(fechada && fechada->lendoImagem());
    fechada->pedirFechamento();
    EXPECT_TRUE(registro.abertas().isEmpty());
    // The loop of a test never starts, so its deferred deletions go by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    EXPECT_FALSE(algumaVisivel());
    EXPECT_EQ(log().count(QStringLiteral("imagem: fechada tela.png")), 1);

    const std::unique_ptr<JanelaDeImagem> direta
        = JanelaDeImagem::criar(f, QString(), QStringLiteral("t"));
    ASSERT_TRUE(direta);
    const std::unique_ptr<JanelaDeImagem> lida
        = JanelaDeImagem::lendo(f, QString(), QStringLiteral("t"));
    ASSERT_TRUE(lida && lida->lendoImagem());
    const std::optional<QByteArray> png = lida->pngComAsMarcas();
    ASSERT_TRUE(png);
    EXPECT_EQ(png, direta->pngComAsMarcas());
    EXPECT_FALSE(lida->lendoImagem());
    // Waited for, the picture shows no window nobody asked for.
    EXPECT_FALSE(lida->window());
    EXPECT_TRUE(bipes == 0 && desktop.abertos.isEmpty());
}

TEST_F(JanelasDeImagemTest, OneWindowPerKeyRaisedAgainAndForgottenWhenClosed)
{
    const QString f = imagemDe({200, 100});
    ASSERT_TRUE(registro.abrirCaptura(f));
    JanelaDeImagem *primeira = registro.abertas().value(QStringLiteral("captura|") + f);
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->titulo(), QStringLiteral("Captura de tela"));
    primeira->estado()->setTexto(QStringLiteral("nota"));
    ASSERT_TRUE(registro.abrirCaptura(f, QStringLiteral("outro título")));
    EXPECT_EQ(registro.abertas().size(), 1);
    EXPECT_EQ(primeira->estado()->texto(), QStringLiteral("nota"));

    ASSERT_TRUE(registro.abrir(f, QStringLiteral("t.1"), QStringLiteral("f.png · thread")));
    EXPECT_EQ(registro.abertas().size(), 2);
    EXPECT_FALSE(registro.abrirCaptura(home.file(QStringLiteral("nada.png"))));

    // The hooks of the moment reach open windows; a rework the hook refuses is logged.
    JanelaDeImagem *pedido = registro.abertas().value(QStringLiteral("t.1|") + f);
    ASSERT_TRUE(pedido);
    pedido->estado()->setTexto(QStringLiteral("refaça"));
    pedido->enviar();
    EXPECT_EQ(pedido->estado()->aviso(), QStringLiteral("Essa demanda não está mais na thread."));
    auto destino = std::make_shared<DestinoDaImagemDeTeste>();
    destino->ganchos.projetoAtivo = [] { return std::optional<QString>(QStringLiteral("Casa")); };
    registro.definirDestino(destino);
    primeira->atualizarProjeto();
    EXPECT_EQ(primeira->estado()->projeto(), QStringLiteral("Casa"));

    primeira->pedirFechamento();
    primeira->pedirFechamento();
    EXPECT_EQ(registro.abertas().size(), 1);
    ASSERT_TRUE(registro.abrirCaptura(f, QStringLiteral("do inbox")));
    EXPECT_TRUE(
        registro.abertas().value(QStringLiteral("captura|") + f)->estado()->texto().isEmpty());

    const QString l = log();
    EXPECT_EQ(l.count(QStringLiteral("imagem: aberta f.png (captura de tela)")), 1);
    EXPECT_EQ(l.count(QStringLiteral("imagem: aberta f.png (t.1)")), 1);
    EXPECT_EQ(l.count(QStringLiteral("imagem: aberta f.png (inbox)")), 1);
    EXPECT_EQ(l.count(QStringLiteral("imagem: fechada f.png")), 1);
    EXPECT_TRUE(
        l.contains(QStringLiteral("imagem: retrabalho de f.png em t.1 — demanda não achada")));
}

} // namespace
