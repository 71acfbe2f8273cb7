#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "base/core/Bipe.h"
#include "base/history/Texto.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/OuvidoDoLeitor.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/navigation/PaletaDeComandos.h"
#include "gui/navigation/PaletaDeThreads.h"
#include "gui/navigation/TelaDeBusca.h"
#include "gui/navigation/TelaDeProjetos.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/SombraDoCartao.h"
#include "support/AteQue.h"
#include "support/CasaComReferencias.h"
#include "support/DesenhoDoWidget.h"
#include "support/PortasDeTeste.h"

namespace {

QDateTime momentoNaJanela(int minuto)
{
    return QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC).addSecs(60 * minuto);
}

ThreadDeDemandas threadNaJanela(const QString &chave,
                                const QString &titulo,
                                EstadoDemanda estado,
                                int minuto,
                                const QString &texto = QStringLiteral("pedido"))
{
    Demanda d;
    d.chave = chave + QStringLiteral("-d");
    d.referencia = chave + QStringLiteral(".1");
    d.texto = texto;
    d.estado = estado;
    d.entregue = estado != EstadoDemanda::naoEntregue;
    d.em = momentoNaJanela(minuto);
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = titulo;
    t.projeto = QStringLiteral("Obra");
    t.origem = QStringLiteral("voz");
    t.abertaEm = d.em;
    t.ultimaEm = d.em;
    t.demandas = {d};
    return t;
}

// Main windows over threads the test gives, in the scratch home with "Obra" and "Casa".
class NavegacaoNaJanelaTest : public CasaComReferencias
{
protected:
    void SetUp() override
    {
        CasaComReferencias::SetUp();
        VisaoDosProjetos::shared().redefinirParaTeste();
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("a"); };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    }
    void TearDown() override
    {
        VisaoDosProjetos::shared().redefinirParaTeste();
        janelas.clear();
        QCoreApplication::processEvents();
        CasaComReferencias::TearDown();
    }

    // The tasks "<prefixo> 0" to "<prefixo> n-1" of "Obra", one minute apart.
    static void gravarTarefas(const QString &prefixo, int n, bool primeiraFeita = false)
    {
        QList<Tarefa> tarefas;
        for (int i = 0; i < n; ++i) {
            Tarefa t;
            t.id = QStringLiteral("t%1").arg(i);
            t.titulo = QStringLiteral("%1 %2").arg(prefixo).arg(i);
            t.criadaEm = momentoNaJanela(i);
            tarefas.append(t);
        }
        if (primeiraFeita)
            tarefas[0].concluidaEm = momentoNaJanela(100);
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Obra"), tarefas}}));
    }

    DemandsWindowController &novaJanela()
    {
        auto c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        c->show();
        c->window()->resize(1180, 820);
        janelas.push_back(std::move(c));
        QApplication::setActiveWindow(janelas.back()->window());
        QCoreApplication::processEvents();
        return *janelas.back();
    }

    static void teclar(QWidget *janela,
                       Qt::Key k,
                       Qt::KeyboardModifiers mods = Qt::NoModifier,
                       const QString &texto = {})
    {
        QTest::sendKeyEvent(QTest::Press, janela->windowHandle(), k, texto, mods);
        QTest::sendKeyEvent(QTest::Release, janela->windowHandle(), k, texto, mods);
        QCoreApplication::processEvents();
    }

    static void digitar(QWidget *janela, const QString &texto)
    {
        for (const QChar c : texto)
            teclar(janela, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }

    template <typename T>
    static T *tela(DemandsWindowController &j)
    {
        for (T *t : j.window()->findChildren<T *>()) {
            if (t->isVisible())
                return t;
        }
        return nullptr;
    }

    static QStringList textos(const QWidget *w, const QString &nome)
    {
        QStringList out;
        for (const QLabel *l : w->findChildren<QLabel *>(nome))
            out.append(l->text());
        return out;
    }

    // The largest channel difference, over `parte`, between what the window shows after its
    // updates and the window drawn whole: a part an update missed differs by much more.
    static int diferencaNaTela(QWidget *janela, const QWidget *parte)
    {
        QCoreApplication::processEvents();
        const QRect area(parte->mapTo(janela, QPoint()), parte->size());
        const QImage naTela = janela->screen()
                                  ->grabWindow(janela->winId())
                                  .toImage()
                                  .copy(area)
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage inteira = janela->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        if (naTela.size() != inteira.size())
            return 256;
        int maior = 0;
        for (int y = 0; y < naTela.height(); ++y) {
            for (int x = 0; x < naTela.width(); ++x) {
                const QRgb a = naTela.pixel(x, y);
                const QRgb b = inteira.pixel(x, y);
                maior = std::max({maior,
                                  std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        return maior;
    }

    static QImage desenho(QWidget *w) { return desenhoDoWidget(w); }

    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::vector<std::unique_ptr<DemandsWindowController>> janelas;
};

} // namespace

TEST_F(NavegacaoNaJanelaTest, TheSearchOpensOnCtrlFClosingItsRivalsAndShowsItsEmptyTexts)
{
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    m.daLista().abrirPaleta();
    m.dosComandos().abrirComandos();
    QCoreApplication::processEvents();
    teclar(j.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(m.buscaGeralAberta());
    EXPECT_FALSE(m.daLista().paletaAberta());
    EXPECT_FALSE(m.estadoDosComandos()->aberta());
    TelaDeBusca *t = tela<TelaDeBusca>(j);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->painel()->isVisible());
    EXPECT_TRUE(t->campo()->hasFocus());
    EXPECT_FALSE(t->contagem()->isVisible());
    EXPECT_EQ(t->textoVazio(),
              QStringLiteral("Digite para buscar nos títulos e notas das tarefas e no que foi "
                             "pedido e relatado nas threads."));
    EXPECT_EQ(t->escopo(),
              QStringLiteral("tarefas abertas · pedidos e relatos das threads · referências"));

    digitar(j.window(), QStringLiteral(" xyz  "));
    EXPECT_EQ(m.daBusca().textoDaBuscaGeral(), QStringLiteral(" xyz  "));
    EXPECT_EQ(t->textoVazio(), QStringLiteral("Nada casa com “ xyz  ”."));
    teclar(j.window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(m.daBusca().buscaIncluiConcluidas());
    EXPECT_TRUE(t->concluidas()->isChecked());
    EXPECT_EQ(t->escopo(), QStringLiteral("tarefas abertas e concluídas · pedidos e relatos"));

    // Return with nothing to open beeps and stays; Esc closes.
    const int antes = bipes;
    teclar(j.window(), Qt::Key_Return);
    EXPECT_EQ(bipes, antes + 1);
    EXPECT_TRUE(m.buscaGeralAberta());
    teclar(j.window(), Qt::Key_Escape);
    EXPECT_FALSE(m.buscaGeralAberta());
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela<TelaDeBusca>(j));
}

TEST_F(NavegacaoNaJanelaTest, TheSearchCountsItsHitsAndGreysTheDoneOnes)
{
    gravarTarefas(QStringLiteral("Caixa"), 60, true);
    ThreadDeDemandas fechada = threadNaJanela(
        QStringLiteral("f-1"), QStringLiteral("Caixa velha"), EstadoDemanda::aprovado, 200);
    fechada.estado = EstadoDaThread::encerrada;
    threads = {fechada};
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    teclar(j.window(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    TelaDeBusca *t = tela<TelaDeBusca>(j);
    ASSERT_TRUE(t);
    const QImage antes = t->painel()->grab().toImage();
    digitar(j.window(), QStringLiteral("caixa"));
    // 59 open tasks and the closed thread's record.
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("60+"));
    EXPECT_TRUE(t->contagem()->isVisible());
    EXPECT_NE(t->painel()->grab().toImage(), antes);
    EXPECT_EQ(t->linhas().size(), 60);
    m.daBusca().setBuscaIncluiConcluidas(true);
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("60+"));
    teclar(j.window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    teclar(j.window(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    digitar(j.window(), QStringLiteral("5"));
    // "caixa 5" and the tasks 5, 50 to 59 whose titles hold it.
    EXPECT_EQ(t->contagem()->text(), QString::number(m.daBusca().resultadosDaBusca().size()));

    m.daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    m.daBusca().setBuscaIncluiConcluidas(true);
    const auto linhaDe = [t](const QString &id) -> QWidget * {
        for (QWidget *linha : t->linhas()) {
            if (linha->property("achado").toString() == id)
                return linha;
        }
        return nullptr;
    };
    // The done task scores below the open ones, the closed thread's record below it.
    QWidget *feita = linhaDe(QStringLiteral("tarefa-t0"));
    ASSERT_TRUE(feita);
    const QLabel *tituloFeito = feita->findChild<QLabel *>(QStringLiteral("titulo"));
    const QLabel *tituloAberto
        = t->linhas().value(1)->findChild<QLabel *>(QStringLiteral("titulo"));
    const QFont fonteFeita = tituloFeito->font();
    const QColor corFeita = tituloFeito->palette().color(QPalette::WindowText);
    const QColor corAberta = tituloAberto->palette().color(QPalette::WindowText);
    m.daBusca().setTextoDaBuscaGeral(QStringLiteral("velha"));
    QWidget *registro = linhaDe(QStringLiteral("demanda-f-1-d"));
    ASSERT_TRUE(registro);
    const QLabel *tituloDoRegistro = registro->findChild<QLabel *>(QStringLiteral("titulo"));
    EXPECT_TRUE(fonteFeita.strikeOut());
    EXPECT_FALSE(tituloDoRegistro->font().strikeOut());
    // The same grey, made to read on each one's ground.
    const QColor corDoRegistro = tituloDoRegistro->palette().color(QPalette::WindowText);
    EXPECT_EQ(corFeita.rgb(), corDoRegistro.rgb());
    EXPECT_NEAR(corFeita.alphaF(), corDoRegistro.alphaF(), 0.02);
    EXPECT_NE(corFeita, corAberta);
    EXPECT_EQ(textos(registro, QStringLiteral("referencia")),
              QStringList{QStringLiteral("· f-1.1")});
}

TEST_F(NavegacaoNaJanelaTest, FiftyNineHitsShowTheirCountAloneAndAClickOpensTheRow)
{
    gravarTarefas(QStringLiteral("Pedra"), 59);
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    teclar(j.window(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    TelaDeBusca *t = tela<TelaDeBusca>(j);
    ASSERT_TRUE(t);
    digitar(j.window(), QStringLiteral("pedra"));
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("59"));
    // Down past the visible rows scrolls the list.
    for (int i = 0; i < 30; ++i)
        teclar(j.window(), Qt::Key_Down);
    EXPECT_EQ(m.daBusca().buscaGeralDestacada(), 30);
    EXPECT_GT(t->rolagem()->verticalScrollBar()->value(), 0);
    QWidget *terceira = t->linhas().value(2);
    ASSERT_TRUE(terceira);
    const QString id = terceira->property("achado").toString();
    QTest::mouseClick(terceira, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.buscaGeralAberta());
    EXPECT_EQ(QStringLiteral("tarefa-") + m.tarefaEmFoco().value_or(QString()), id);
    EXPECT_EQ(m.aviso(), QStringLiteral("Tarefa em Obra."));
}

TEST_F(NavegacaoNaJanelaTest, ExcerptsBesideTheScrollBarGetTheLinesTheyWrapTo)
{
    // Record texts of every length around the point where an excerpt needs a second line.
    for (int i = 0; i < 40; ++i) {
        threads.append(threadNaJanela(QStringLiteral("t-%1").arg(i),
                                      QStringLiteral("Peça %1").arg(i),
                                      EstadoDemanda::aprovado,
                                      i,
                                      QStringLiteral("lote")
                                          + QStringLiteral(" palavra").repeated(4 + i / 3)));
    }
    DemandsWindowController &j = novaJanela();
    teclar(j.window(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    TelaDeBusca *t = tela<TelaDeBusca>(j);
    ASSERT_TRUE(t);
    digitar(j.window(), QStringLiteral("lote"));
    QCoreApplication::processEvents();
    ASSERT_GT(t->rolagem()->verticalScrollBar()->maximum(), 0);
    int comTrecho = 0;
    int duasLinhas = 0;
    for (QWidget *linha : t->linhas()) {
        const QLabel *trecho = linha->findChild<QLabel *>(QStringLiteral("trecho"));
        if (!trecho)
            continue;
        ++comTrecho;
        const int precisa
            = std::min(trecho->heightForWidth(trecho->width()), trecho->maximumHeight());
        EXPECT_GE(trecho->height(), precisa) << linha->property("achado").toString().toStdString();
        if (precisa > trecho->fontMetrics().lineSpacing() + 2)
            ++duasLinhas;
    }
    // Some excerpts wrap and some do not.
    EXPECT_EQ(comTrecho, 40);
    EXPECT_GT(duasLinhas, 0);
    EXPECT_LT(duasLinhas, comTrecho);
}

TEST_F(NavegacaoNaJanelaTest, TheCommandPaletteShowsAtOnceThenItsRowsAndRunsWhatIsChosen)
{
    // The table's build waits for the test, as it waits 12 ms in the application.
    QList<std::function<void()>> montagens;
    ambiente.agendar = [&](QObject *dono, int ms, std::function<void()> acao) {
        auto adiado = std::make_shared<Adiado>(ms);
        if (ms == 12) {
            montagens.append([adiado, acao] {
                if (!adiado->cancelado())
                    acao();
            });
        } else {
            QTimer::singleShot(ms, dono, [adiado, acao] {
                if (!adiado->cancelado())
                    acao();
            });
        }
        return adiado;
    };
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    EstadoDosComandos &estado = *m.estadoDosComandos();
    const auto montar = [&] {
        for (const auto &f : std::exchange(montagens, {}))
            f();
        QCoreApplication::processEvents();
    };
    teclar(j.window(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    PaletaDeComandos *p = tela<PaletaDeComandos>(j);
    ASSERT_TRUE(p);
    EXPECT_TRUE(estado.aberta());
    // At once: the blank area at its final height and the hints without a count.
    QWidget *espera = p->findChild<QWidget *>(QStringLiteral("espera"));
    ASSERT_TRUE(espera);
    EXPECT_TRUE(espera->isVisible());
    EXPECT_EQ(espera->height(), 340);
    EXPECT_TRUE(p->linhas().isEmpty());
    EXPECT_EQ(p->contagem(), QString());
    ASSERT_EQ(p->dicas().size(), 3);
    EXPECT_EQ(p->dicas().at(1), qMakePair(QStringLiteral("⏎"), QStringLiteral("faz")));
    const QImage vazia = p->painel()->grab().toImage();
    montar();
    EXPECT_FALSE(espera->isVisible());
    EXPECT_EQ(p->linhas().size(), int(m.dosComandos().resultadosDeComandos().size()));
    EXPECT_EQ(p->contagem(), QStringLiteral("%1 comandos").arg(p->linhas().size()));
    EXPECT_NE(p->painel()->grab().toImage(), vazia);
    EXPECT_TRUE(p->linhas().at(0)->property("destacada").toBool());
    // A row with a shortcut has its chip, as this keyboard names it; one without has none.
    EXPECT_EQ(textos(p->linhas().at(0), QStringLiteral("atalho")), QStringList{"Ctrl+K"});
    EXPECT_TRUE(textos(p->linhas().at(1), QStringLiteral("atalho")).isEmpty());

    // Moving past the visible rows scrolls the highlight to the middle; typing goes back up.
    for (int i = 0; i < 20; ++i)
        teclar(j.window(), Qt::Key_Down);
    EXPECT_EQ(estado.destacado(), 20);
    EXPECT_TRUE(p->linhas().at(20)->property("destacada").toBool());
    EXPECT_FALSE(p->linhas().at(0)->property("destacada").toBool());
    EXPECT_GT(p->rolagemPedida(), 0);
    digitar(j.window(), QStringLiteral("a"));
    EXPECT_EQ(estado.busca(), QStringLiteral("a"));
    EXPECT_EQ(estado.destacado(), 0);
    EXPECT_EQ(p->rolagemPedida(), 0);
    EXPECT_EQ(p->rolagem()->verticalScrollBar()->value(), 0);

    // Nothing matching quotes the query as typed, blanks included.
    p->campo()->clear();
    estado.setBusca(QString());
    digitar(j.window(), QStringLiteral("xyz "));
    EXPECT_TRUE(p->linhas().isEmpty());
    EXPECT_EQ(p->textoVazio(), QStringLiteral("Nada casa com “xyz ”."));
    EXPECT_EQ(p->contagem(), QStringLiteral("0 comandos"));

    // A click on the backdrop closes without running anything.
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(estado.aberta());
    EXPECT_FALSE(tela<PaletaDeComandos>(j));

    // A click on a row runs it as Return would: the third row opens the project selector.
    teclar(j.window(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    montar();
    p = tela<PaletaDeComandos>(j);
    ASSERT_TRUE(p);
    ASSERT_GE(p->linhas().size(), 3);
    EXPECT_EQ(p->linhas().at(2)->property("id").toString(), QStringLiteral("projeto.filtrar"));
    QTest::mouseClick(p->linhas().at(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(estado.aberta());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.daLista().seletorProjetoAberto());
}

TEST_F(NavegacaoNaJanelaTest, ThePalettesPanelFitsItsRowsAsTheQueryNarrowsAndClears)
{
    DemandsWindowController &j = novaJanela();
    EstadoDosComandos &estado = *j.modelo().estadoDosComandos();
    teclar(j.window(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    ASSERT_TRUE(ateQue([&] { return !estado.carregando(); }));
    QCoreApplication::processEvents();
    PaletaDeComandos *p = tela<PaletaDeComandos>(j);
    ASSERT_TRUE(p);
    QWidget *painel = p->painel();
    const int todas = int(p->linhas().size());
    ASSERT_GT(todas, 20);
    const int inteira = painel->height();
    EXPECT_EQ(p->rolagem()->height(), 340);

    // What the rows need: their heights and the list's margins, up to the list's cap.
    const auto alturaDasLinhas = [&] {
        int soma = 8;
        for (QWidget *l : p->linhas())
            soma += l->height();
        return std::min(soma, 340);
    };
    for (const QString &busca : {QStringLiteral("etiquetas"),
                                 QString(),
                                 QStringLiteral("ajustes"),
                                 QStringLiteral("xyz"),
                                 QString()}) {
        SCOPED_TRACE(busca.toStdString());
        p->campo()->clear();
        estado.setBusca(QString());
        digitar(j.window(), busca);
        QCoreApplication::processEvents();
        const int n = int(p->linhas().size());
        if (busca.isEmpty()) {
            EXPECT_EQ(n, todas);
            EXPECT_EQ(painel->height(), inteira) << "the whole list gets its whole panel back";
        } else {
            EXPECT_LT(n, todas);
            EXPECT_LT(painel->height(), inteira);
        }
        if (n > 0) {
            // No band of the window between the rows and the panel's edges.
            EXPECT_EQ(p->rolagem()->height(), alturaDasLinhas());
            EXPECT_EQ(p->areaDosResultados()->height(), p->rolagem()->height());
        }
        // The panel is exactly its parts, stacked.
        QLayout *partes = painel->layout();
        EXPECT_EQ(painel->height(),
                  partes->hasHeightForWidth() ? partes->heightForWidth(painel->width())
                                              : partes->sizeHint().height());
        const QRect ultimo = p->linhas().isEmpty() ? QRect() : p->linhas().last()->geometry();
        if (n > 0 && n < 5) {
            EXPECT_LE(ultimo.bottom(), p->rolagem()->viewport()->height());
        }
    }
}

TEST_F(NavegacaoNaJanelaTest, ReturnWithinTheFirstMomentRunsTheFirstRowOnTheNextTurn)
{
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    teclar(j.window(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    teclar(j.window(), Qt::Key_Return);
    EXPECT_FALSE(m.estadoDosComandos()->aberta());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.daLista().paletaAberta());
    EXPECT_TRUE(tela<PaletaDeThreads>(j));
}

TEST_F(NavegacaoNaJanelaTest, TheThreadPaletteListsMovesRoundAndGoesWhereClicked)
{
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    teclar(j.window(), Qt::Key_K, Qt::ControlModifier);
    PaletaDeThreads *p = tela<PaletaDeThreads>(j);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhuma thread aberta."));
    const int antes = bipes;
    teclar(j.window(), Qt::Key_Return);
    EXPECT_EQ(bipes, antes + 1);
    EXPECT_TRUE(m.daLista().paletaAberta());
    teclar(j.window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(m.daLista().paletaAberta());

    threads
        = {threadNaJanela(
               QStringLiteral("a-1"), QStringLiteral("Alvenaria"), EstadoDemanda::naoEntregue, 30),
           threadNaJanela(
               QStringLiteral("b-1"), QStringLiteral("Banheiro"), EstadoDemanda::emRevisao, 20),
           threadNaJanela(
               QStringLiteral("c-1"), QStringLiteral("Cozinha"), EstadoDemanda::aprovado, 10)};
    m.leitura().recarregar();
    teclar(j.window(), Qt::Key_K, Qt::ControlModifier);
    p = tela<PaletaDeThreads>(j);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->linhas().size(), 3);
    const auto *triangulo
        = p->linhas().first()->findChild<SimbolosDaJanela::Simbolo *>(QStringLiteral("situacao"));
    EXPECT_EQ(triangulo->nome(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(triangulo->cor(),
              SimbolosDaJanela::cor(VistaDaLista::Cor::vermelho, triangulo->palette()));
    EXPECT_TRUE(p->linhas().first()->property("destacada").toBool());

    teclar(j.window(), Qt::Key_Up);
    EXPECT_EQ(m.daLista().paletaDestacada(), 2);
    teclar(j.window(), Qt::Key_Down);
    EXPECT_EQ(m.daLista().paletaDestacada(), 0);

    digitar(j.window(), QStringLiteral("zz  "));
    EXPECT_EQ(p->textoVazio(), QStringLiteral("Nada casa com “zz  ”."));
    m.daLista().setBuscaPaleta(QString());
    QTest::mouseClick(p->linhas().at(2), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.daLista().paletaAberta());
    EXPECT_EQ(m.selecionada(), QStringLiteral("c-1"));
    EXPECT_EQ(m.foco(), DemandsModel::Foco::demandas);
}

TEST_F(NavegacaoNaJanelaTest, ThePaletteIsADialogWhoseArrowsTellTheRowTheyReach)
{
    threads
        = {threadNaJanela(
               QStringLiteral("a-1"), QStringLiteral("Alvenaria"), EstadoDemanda::naoEntregue, 30),
           threadNaJanela(
               QStringLiteral("b-1"), QStringLiteral("Banheiro"), EstadoDemanda::emRevisao, 20)};
    DemandsWindowController &j = novaJanela();
    teclar(j.window(), Qt::Key_K, Qt::ControlModifier);
    PaletaDeThreads *p = tela<PaletaDeThreads>(j);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->linhas().size(), 2);
    QAccessibleInterface *dialogo = QAccessible::queryAccessibleInterface(p);
    EXPECT_EQ(dialogo->role(), QAccessible::Dialog);
    EXPECT_EQ(dialogo->text(QAccessible::Name), QStringLiteral("Paleta de threads"));
    QAccessibleInterface *segunda = QAccessible::queryAccessibleInterface(p->linhas().at(1));
    EXPECT_EQ(segunda->role(), QAccessible::ListItem);
    // Named by what it shows.
    const QLabel *titulo = p->linhas().at(1)->findChild<QLabel *>();
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(segunda->text(QAccessible::Name).contains(titulo->text()));

    OuvidoDoLeitor ouvido;
    teclar(j.window(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvido.focados(), QStringList{segunda->text(QAccessible::Name)});
    EXPECT_TRUE(segunda->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(p->linhas().at(0))->state().selected);
}

// Keys typed, taken back, emptied, accented and matching nothing: the rows are the model's
// ranking and draw what a palette built afresh draws, the window shows what a whole repaint
// shows, and a key that leaves rows alike keeps their widgets.
TEST_F(NavegacaoNaJanelaTest, ThePaletteKeepsTheRowsAKeyLeavesAlikeAndDrawsWhatAFreshOneDraws)
{
    const QStringList titulos{QStringLiteral("Reforma da cozinha"),
                              QStringLiteral("Ação 12 urgente"),
                              QStringLiteral("Orçamento da reforma"),
                              QStringLiteral("Cozinha e reforma"),
                              QStringLiteral("Banheiro")};
    for (int i = 0; i < 14; ++i)
        threads.append(threadNaJanela(
            QStringLiteral("t-%1").arg(i),
            i < titulos.size() ? titulos[i] : QStringLiteral("Nota %1 da reforma").arg(i),
            i % 3 ? EstadoDemanda::emRevisao : EstadoDemanda::naoEntregue,
            100 - i));
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    teclar(j.window(), Qt::Key_K, Qt::ControlModifier);
    PaletaDeThreads *p = tela<PaletaDeThreads>(j);
    ASSERT_TRUE(p);
    QWidget hospede;
    hospede.setAttribute(Qt::WA_ShowWithoutActivating);
    hospede.resize(p->size());
    const auto resultados = [](const PaletaDeThreads &paleta) -> QWidget * {
        if (!paleta.linhas().isEmpty())
            return paleta.linhas().first()->parentWidget();
        const auto *vazio = paleta.findChild<QLabel *>(QStringLiteral("vazio"));
        return vazio ? vazio->parentWidget() : nullptr;
    };
    const auto confere = [&] {
        QCoreApplication::processEvents();
        QStringList mostradas;
        for (const QWidget *l : p->linhas())
            mostradas.append(l->property("chave").toString());
        QStringList esperadas;
        for (const ThreadDeDemandas &t : m.daLista().resultadosPaleta())
            esperadas.append(t.chave);
        EXPECT_EQ(mostradas, esperadas);
        PaletaDeThreads fresca(m.daLista(), &hospede);
        fresca.resize(p->size());
        hospede.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(fresca.textoVazio(), p->textoVazio());
        EXPECT_EQ(p->painel()->size(), fresca.painel()->size());
        ASSERT_TRUE(resultados(*p) && resultados(fresca));
        EXPECT_EQ(desenho(resultados(*p)), desenho(resultados(fresca)));
        hospede.hide();
        // What the window kept from its updates is what drawing it whole gives (a level or two
        // apart at the panel's translucent edge, drawn through a pixmap when whole).
        EXPECT_LE(diferencaNaTela(j.window(), resultados(*p)), 2);
    };
    for (const QString &busca : {QStringLiteral("r"),
                                 QStringLiteral("re"),
                                 QStringLiteral("reforma"),
                                 QStringLiteral("refo"),
                                 QString(),
                                 QStringLiteral("acao"),
                                 QStringLiteral("AÇÃO 1"),
                                 QStringLiteral("zz"),
                                 QStringLiteral("zzz"),
                                 QStringLiteral("nota 1")}) {
        SCOPED_TRACE(busca.toStdString());
        m.daLista().setBuscaPaleta(busca);
        confere();
    }

    // Moving down shows the highlight on the next row in place, and draws again only the two
    // rows that trade it.
    m.daLista().setBuscaPaleta(QString());
    QCoreApplication::processEvents();
    ASSERT_EQ(p->linhas().size(), 8);
    const QList<QWidget *> antes = p->linhas();
    class ContaPinturas final : public QObject
    {
    public:
        QHash<QObject *, int> pinturas;

    protected:
        bool eventFilter(QObject *objeto, QEvent *evento) override
        {
            if (evento->type() == QEvent::Paint)
                ++pinturas[objeto];
            return false;
        }
    } conta;
    for (QWidget *l : antes)
        l->installEventFilter(&conta);
    teclar(j.window(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(m.daLista().paletaDestacada(), 1);
    EXPECT_EQ(p->linhas(), antes);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(conta.pinturas.value(antes[i]) > 0, i <= 1) << i;
    EXPECT_TRUE(antes[1]->property("destacada").toBool());
    EXPECT_FALSE(antes[0]->property("destacada").toBool());
    for (QWidget *l : antes)
        l->removeEventFilter(&conta);
    confere();
}

TEST_F(NavegacaoNaJanelaTest, TheOverviewShowsOnlyInTheWindowThatOpenedItAndTakesItsKeys)
{
    DemandsWindowController &primeira = novaJanela();
    DemandsWindowController &segunda = novaJanela();
    QApplication::setActiveWindow(primeira.window());
    QCoreApplication::processEvents();
    primeira.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    VisaoDosProjetos &v = VisaoDosProjetos::shared();
    ASSERT_TRUE(v.aberta());
    TelaDeProjetos *aqui = primeira.window()->findChild<TelaDeProjetos *>();
    TelaDeProjetos *la = segunda.window()->findChild<TelaDeProjetos *>();
    ASSERT_TRUE(aqui && la);
    EXPECT_TRUE(aqui->desenhando());
    EXPECT_FALSE(la->desenhando());
    EXPECT_TRUE(aqui->painel() && aqui->painel()->isVisible());
    EXPECT_FALSE(la->painel());
    EXPECT_TRUE(aqui->painel()->campoDaBusca()->hasFocus());

    // The other window's keys are its own.
    teclar(segunda.window(), Qt::Key_Escape);
    EXPECT_TRUE(v.aberta());

    PainelDosProjetos *p = aqui->painel();
    EXPECT_EQ(p->secoesNaTela(), QStringList{QStringLiteral("Pessoal:Casa,Obra")});
    teclar(primeira.window(), Qt::Key_Down);
    EXPECT_EQ(v.emFoco(), 1);
    digitar(primeira.window(), QStringLiteral("zz"));
    EXPECT_EQ(v.busca(), QStringLiteral("zz"));
    EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhum projeto com esse nome."));
    teclar(primeira.window(), Qt::Key_Escape);
    EXPECT_EQ(v.busca(), QString());
    EXPECT_TRUE(v.aberta());
    // ⇧⌘E edits the focused project.
    teclar(
        primeira.window(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("E"));
    EXPECT_FALSE(v.aberta());
    EXPECT_EQ(primeira.modelo().filtroProjeto(), QStringLiteral("Casa"));
    EXPECT_TRUE(primeira.modelo().editandoProjeto().has_value());
}

TEST_F(NavegacaoNaJanelaTest, TheOverviewsGridCardsAndRowsDrawWhatEachProjectHas)
{
    ASSERT_FALSE(ListaDeProjetos::gravar(
        {QJsonObject{{"name", "Obra"}, {"directory", home.file("obra")}, {"icon", "home"}},
         QJsonObject{{"name", "Casa"}, {"directory", home.file("casa")}},
         QJsonObject{{"name", "Lista"}, {"directory", home.file("lista")}}}));
    home.write(QStringLiteral("obra/.quenvar.json"),
               QJsonDocument(QJsonObject{{"favorito", true}, {"comIA", false}}).toJson());
    home.write(QStringLiteral("lista/.quenvar.json"),
               QJsonDocument(QJsonObject{{"tipo", "checklist"}}).toJson());
    threads = {threadNaJanela(
        QStringLiteral("a-1"), QStringLiteral("Alvenaria"), EstadoDemanda::emRevisao, 30)};
    DemandsWindowController &j = novaJanela();
    j.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    VisaoDosProjetos &v = VisaoDosProjetos::shared();
    PainelDosProjetos *p = j.window()->findChild<TelaDeProjetos *>()->painel();
    ASSERT_TRUE(p);
    EXPECT_EQ(
        p->secoesNaTela(),
        (QStringList{QStringLiteral("Favoritos:Obra"), QStringLiteral("Pessoal:Casa,Lista")}));
    EXPECT_EQ(p->contagem(), QStringLiteral("3"));

    const QDateTime agora = momentoNaJanela(90);
    const DesenhoDoProjeto obra = DesenhoDoProjeto::de(v.itens().at(0), agora);
    EXPECT_EQ(obra.selos, QStringList{QStringLiteral("sem IA")});
    EXPECT_TRUE(obra.estrela);
    // An icon named in the registry draws the font's glyph, not its name.
    EXPECT_EQ(obra.glifo, Glifos::glifoDoIcone(QStringLiteral("home")));
    EXPECT_EQ(Texto::caracteres(obra.glifo), 1);
    ASSERT_EQ(obra.contadores.size(), 3);
    EXPECT_EQ(obra.contadores[2].simbolo, QStringLiteral("exclamationmark.circle.fill"));
    EXPECT_EQ(obra.contadores[2].dica, QStringLiteral("1 aguarda você"));
    EXPECT_EQ(obra.contadores[0].dica, QStringLiteral("0 tarefas abertas"));
    const DesenhoDoProjeto casa = DesenhoDoProjeto::de(v.itens().at(1), agora);
    EXPECT_EQ(casa.atividade, QStringLiteral("—"));
    EXPECT_EQ(casa.contadores.size(), 2);
    EXPECT_FALSE(casa.glifo.isEmpty());
    EXPECT_EQ(DesenhoDoProjeto::de(v.itens().at(2), agora).selos,
              QStringList{QStringLiteral("Checklist")});

    // The focused card is drawn apart; moving the focus repaints it elsewhere.
    const QRect primeiro = p->retanguloDe(0);
    ASSERT_FALSE(primeiro.isEmpty());
    const QImage foco = p->grab(primeiro).toImage();
    teclar(j.window(), Qt::Key_Right);
    EXPECT_EQ(v.emFoco(), 1);
    EXPECT_NE(p->grab(primeiro).toImage(), foco);
    // A click focuses; a double click opens.
    const QRect terceiro = p->retanguloDe(2);
    QTest::mouseClick(p->childAt(terceiro.center()),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      p->childAt(terceiro.center())->mapFrom(p, terceiro.center()));
    EXPECT_EQ(v.emFoco(), 2);
    // The list draws rows; the left arrow is the field's there.
    teclar(j.window(), Qt::Key_G, Qt::ControlModifier, QStringLiteral("g"));
    EXPECT_FALSE(v.emGrade());
    EXPECT_EQ(v.emFoco(), 2);
    EXPECT_EQ(p->dicas().at(1).first, QStringLiteral("↑ ↓"));
    teclar(j.window(), Qt::Key_Left);
    EXPECT_EQ(v.emFoco(), 2);
    QWidget *alvo = p->childAt(p->retanguloDe(0).center());
    ASSERT_TRUE(alvo);
    QTest::mouseDClick(
        alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(p, p->retanguloDe(0).center()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(v.aberta());
    EXPECT_EQ(j.modelo().filtroProjeto(), QStringLiteral("Obra"));
}

// Keys typed, taken back, emptied, accented and matching nothing, in the grid and the list:
// the panel shows the model's sections, draws what a panel built afresh draws, and after the
// focus moves the window shows what a whole repaint shows.
TEST_F(NavegacaoNaJanelaTest, TheOverviewKeepsItsSectionsBetweenKeysAndDrawsWhatAFreshOneDraws)
{
    QList<QJsonObject> registro;
    const QStringList palavras{QStringLiteral("Reforma"),
                               QStringLiteral("Ação"),
                               QStringLiteral("Orçamento"),
                               QStringLiteral("Obra")};
    for (int i = 0; i < 30; ++i) {
        const QString pasta = home.file(QStringLiteral("p%1").arg(i));
        registro.append(QJsonObject{{"name", QStringLiteral("%1 %2").arg(palavras[i % 4]).arg(i)},
                                    {"directory", pasta}});
        QJsonObject marca{{"objetivo",
                           QStringLiteral("Acompanhar a %1 da fase %2, com o fornecedor e a "
                                          "planilha de custos que a equipe revisa toda semana")
                               .arg(palavras[(i + 1) % 4].toLower())
                               .arg(i)}};
        if (i % 7 == 0)
            marca.insert(QStringLiteral("favorito"), true);
        if (i % 11 == 3)
            marca.insert(QStringLiteral("arquivado"), true);
        home.write(QStringLiteral("p%1/.quenvar.json").arg(i), QJsonDocument(marca).toJson());
    }
    ASSERT_FALSE(ListaDeProjetos::gravar(registro));
    DemandsWindowController &j = novaJanela();
    j.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    VisaoDosProjetos &v = VisaoDosProjetos::shared();
    TelaDeProjetos *tela = j.window()->findChild<TelaDeProjetos *>();
    PainelDosProjetos *p = tela->painel();
    ASSERT_TRUE(p);
    QWidget hospede;
    hospede.setAttribute(Qt::WA_ShowWithoutActivating);
    hospede.resize(tela->size());
    const auto secoes = [](const PainelDosProjetos &painel) {
        return painel.findChild<QWidget *>(QStringLiteral("secoesDosProjetos"));
    };
    const auto confere = [&] {
        QCoreApplication::processEvents();
        QStringList esperadas;
        for (const VisaoDosProjetos::Secao &s : v.secoes()) {
            QStringList nomes;
            for (const VisaoDosProjetos::Item &i : s.itens)
                nomes.append(i.nome);
            esperadas.append(s.titulo + QLatin1Char(':') + nomes.join(QLatin1Char(',')));
        }
        EXPECT_EQ(p->secoesNaTela(), esperadas);
        if (esperadas.isEmpty()) {
            EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhum projeto com esse nome."));
        } else {
            PainelDosProjetos fresco(v, &hospede);
            fresco.setGeometry(hospede.rect());
            hospede.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(p->textoVazio(), QString());
            EXPECT_EQ(fresco.contagem(), p->contagem());
            EXPECT_EQ(desenho(secoes(*p)), desenho(secoes(fresco)));
            hospede.hide();
        }
        EXPECT_LE(diferencaNaTela(j.window(), p->corpo()), 2);
    };
    for (const bool grade : {true, false}) {
        v.setEmGrade(grade);
        for (const QString &busca : {QStringLiteral("o"),
                                     QStringLiteral("ob"),
                                     QStringLiteral("obra"),
                                     QStringLiteral("ob"),
                                     QString(),
                                     QStringLiteral("acao"),
                                     QStringLiteral("AÇÃO 1"),
                                     QStringLiteral("zz"),
                                     QStringLiteral("reforma 2")}) {
            SCOPED_TRACE((busca + QStringLiteral(" / %1").arg(grade)).toStdString());
            v.setBusca(busca);
            confere();
        }
        // The focus moves within the same sections and across them.
        v.setBusca(QString());
        for (const int foco : {1, 5, 0, 12}) {
            SCOPED_TRACE(foco);
            v.setEmFoco(foco);
            confere();
        }
    }
    v.setMostrarArquivados(true);
    confere();
}

// With nothing to show from the first frame (no project at all, only archived ones hidden) the
// overview says so and counts nought, and a query that matches nothing says that instead.
TEST_F(NavegacaoNaJanelaTest, TheOverviewSaysWhenNothingShowsFromItsFirstFrame)
{
    struct Caso
    {
        const char *nome;
        QList<QJsonObject> registro;
        bool arquivados;
    };
    const QList<Caso> casos{
        {"nenhum", {}, false},
        {"arquivados", {QJsonObject{{"name", "Velha"}, {"directory", home.file("velha")}}}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(ListaDeProjetos::gravar(c.registro));
        if (c.arquivados)
            home.write(QStringLiteral("velha/.quenvar.json"),
                       QJsonDocument(QJsonObject{{"arquivado", true}}).toJson());
        DemandsWindowController &j = novaJanela();
        j.acoes().abrirVisaoDosProjetos();
        QCoreApplication::processEvents();
        VisaoDosProjetos &v = VisaoDosProjetos::shared();
        PainelDosProjetos *p = j.window()->findChild<TelaDeProjetos *>()->painel();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhum projeto ainda."));
        EXPECT_EQ(p->contagem(), QStringLiteral("0"));
        EXPECT_FALSE(p->findChild<QWidget *>(QStringLiteral("rolagemDosProjetos"))->isVisible());
        EXPECT_LE(diferencaNaTela(j.window(), p->corpo()), 2);
        v.setBusca(QStringLiteral("zz"));
        QCoreApplication::processEvents();
        EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhum projeto com esse nome."));
        EXPECT_EQ(p->contagem(), QStringLiteral("0"));
        EXPECT_LE(diferencaNaTela(j.window(), p->corpo()), 2);
        v.setBusca(QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(p->textoVazio(), QStringLiteral("Nenhum projeto ainda."));
        if (c.arquivados) {
            v.setMostrarArquivados(true);
            QCoreApplication::processEvents();
            EXPECT_EQ(p->secoesNaTela(), QStringList{QStringLiteral("Arquivados:Velha")});
            EXPECT_EQ(p->textoVazio(), QString());
            EXPECT_EQ(p->contagem(), QStringLiteral("1"));
        }
        v.setAberta(false);
        janelas.clear();
        QCoreApplication::processEvents();
    }
}

// The overview's shadow, found from its card's ground alone, is the one Qt's drop shadow finds
// from the whole card with its header, dividers, list and footer reaching its edges.
TEST_F(NavegacaoNaJanelaTest, TheOverviewsShadowIsQtsDropShadowOfTheWholeCard)
{
    ASSERT_FALSE(
        ListaDeProjetos::gravar({QJsonObject{{"name", "Obra"}, {"directory", home.file("obra")}},
                                 QJsonObject{{"name", "Casa"}, {"directory", home.file("casa")}}}));
    DemandsWindowController &j = novaJanela();
    j.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    PainelDosProjetos *p = j.window()->findChild<TelaDeProjetos *>()->painel();
    ASSERT_TRUE(p);
    const auto naTela = [&] {
        QCoreApplication::processEvents();
        return j.window()
            ->screen()
            ->grabWindow(j.window()->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage nossa = naTela();
    auto *doQt = new QGraphicsDropShadowEffect(p->corpo());
    doQt->setColor(QColor(0, 0, 0, 89));
    doQt->setBlurRadius(26);
    doQt->setOffset(0, 10);
    p->corpo()->setGraphicsEffect(doQt);
    const QImage deles = naTela();
    p->corpo()->setGraphicsEffect(
        new SombraDoCartao(QColor(0, 0, 0, 89), 26, QPointF(0, 10), p->corpo()));
    const QImage inteira = naTela();
    p->corpo()->setGraphicsEffect(nullptr);
    const QImage semSombra = naTela();
    const QRect cartao(p->corpo()->mapTo(j.window(), QPoint()), p->corpo()->size());
    // The largest channel difference around the card.
    const auto diferenca = [&](const QImage &a, const QImage &b) {
        if (a.size() != b.size())
            return 256;
        int maior = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (cartao.contains(x, y))
                    continue;
                const QRgb m = a.pixel(x, y);
                const QRgb n = b.pixel(x, y);
                maior = std::max({maior,
                                  std::abs(qRed(m) - qRed(n)),
                                  std::abs(qGreen(m) - qGreen(n)),
                                  std::abs(qBlue(m) - qBlue(n))});
            }
        }
        return maior;
    };
    EXPECT_EQ(diferenca(nossa, deles), 0);
    EXPECT_EQ(diferenca(nossa, inteira), 0);
    EXPECT_EQ(diferenca(inteira, deles), 0);
    EXPECT_GT(diferenca(nossa, semSombra), 10) << "the shadow is there";
    VisaoDosProjetos::shared().setAberta(false);
}

// The backdrop is left undimmed only where the body paints every pixel itself: the body drawn
// over black and over white gives the same pixels there, at a pixel ratio of 1 and of 2.
TEST_F(NavegacaoNaJanelaTest, TheOverviewLeavesTheBackdropOutOnlyWhereTheBodyCoversIt)
{
    DemandsWindowController &j = novaJanela();
    j.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    PainelDosProjetos *p = j.window()->findChild<TelaDeProjetos *>()->painel();
    ASSERT_TRUE(p);
    QWidget *corpo = p->corpo();
    const QRegion coberta = p->cobertaPeloCorpo().translated(-corpo->pos());
    ASSERT_FALSE(coberta.isEmpty());
    EXPECT_TRUE(QRegion(corpo->rect()).subtracted(coberta).contains(QPoint(0, 0)));
    for (const qreal escala : {1.0, 2.0}) {
        const auto sobre = [&](const QColor &chao) {
            QImage imagem(corpo->size() * escala, QImage::Format_ARGB32_Premultiplied);
            imagem.setDevicePixelRatio(escala);
            imagem.fill(chao);
            corpo->render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
            return imagem;
        };
        const QImage preto = sobre(Qt::black);
        const QImage branco = sobre(Qt::white);
        int diferentes = 0;
        for (const QRect &r : coberta) {
            const QRect emPixels(r.topLeft() * escala, r.size() * escala);
            for (int y = emPixels.top(); y <= emPixels.bottom(); ++y) {
                for (int x = emPixels.left(); x <= emPixels.right(); ++x)
                    diferentes += preto.pixel(x, y) != branco.pixel(x, y);
            }
        }
        EXPECT_EQ(diferentes, 0) << "at a pixel ratio of " << escala;
    }
    VisaoDosProjetos::shared().setAberta(false);
}

// A description, name or date cut as a row shows it and a description broken as a card shows
// it, measured only as far as it needs and kept, against the whole text measured word by word:
// short, long, accented, Arabic, Hebrew, Chinese, emoji, words of very different lengths, one
// long word, variants and bidirectional marks far past the cut, empty, at no, narrow and wide
// widths and one Qt's fixed point cannot hold, in two fonts, asked twice; and the same cut ahead
// for a frame, on the pool's threads and, a few at a time, on the panel's own. Each text's kept
// width is the one measured.
TEST_F(NavegacaoNaJanelaTest, TheOverviewCutsDescriptionsAsMeasuringThemWholeDoes)
{
    PainelDosProjetos painel(VisaoDosProjetos::shared());
    PainelDosProjetos adiantado(VisaoDosProjetos::shared());
    // A frame's few cuts, shared by the asking thread and the panel's own.
    PainelDosProjetos aosPoucos(VisaoDosProjetos::shared());
    QString longa;
    while (longa.size() < 2000)
        longa += QStringLiteral("Acompanhar o orçamento da obra e revisar a planilha %1. ")
                     .arg(longa.size());
    const QStringList textos{
        QStringLiteral("Casa"),
        longa,
        QStringLiteral("Ação  "),
        QStringLiteral("Ação coração ") + longa,
        QString(300, QLatin1Char('m')),
        // Narrow characters hold the width with more of them than a guess by the average width
        // gives; texts a little longer than such a guess.
        QStringLiteral("il.| ").repeated(400),
        longa.left(64),
        longa.left(120),
        QStringLiteral("مراجعة ميزانية المشروع وتحديث الجدول قبل الاجتماع "
                       "القادم مع الفريق كله"),
        QStringLiteral("לעדכן את התקציב של השיפוץ ולבדוק את הלוח לפני הפגישה"),
        QStringLiteral("整理厨房改造的预算 并且 检查 所有 供应商 的 报价单"),
        QStringLiteral("🏠 reforma 🛠️ da cozinha 👩‍👩‍👧 com 🇧🇷 bandeiras"),
        QStringLiteral("a b c Paralelepipedoextraordinariamentecomprido d e "
                       "f g h i j k l m n o p q r s t u v w x y z"),
        // Marks the cut reads from far past it: a short variant after a long one is given
        // whole, and an embedding's or an isolate's end is kept after the ellipsis.
        longa + QChar(0x9c) + QStringLiteral("Reforma"),
        QChar(0x202b) + longa + QChar(0x202c) + QStringLiteral(" fim"),
        longa + QChar(0x2067) + QStringLiteral("שיפוץ") + QChar(0x2069),
        QString()};
    QFont grande = painel.font();
    grande.setPointSizeF(17.5);
    grande.setWeight(QFont::DemiBold);
    for (const QFont &fonte : {painel.font(), grande}) {
        const QFontMetricsF m(fonte);
        const auto quebrarInteira = [&](const QString &texto, qreal largura) {
            QStringList linhas;
            QString linha;
            const QStringList palavras
                = texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            int k = 0;
            for (; k < palavras.size(); ++k) {
                const QString tentativa
                    = linha.isEmpty() ? palavras[k] : linha + QLatin1Char(' ') + palavras[k];
                if (m.horizontalAdvance(tentativa) > largura && !linha.isEmpty())
                    break;
                linha = tentativa;
            }
            linhas.append(m.elidedText(linha, Qt::ElideRight, largura));
            if (k < palavras.size())
                linhas.append(
                    m.elidedText(palavras.mid(k).join(QLatin1Char(' ')), Qt::ElideRight, largura));
            return linhas;
        };
        using Corte = PainelDosProjetos::Corte;
        // No room at all too: a card's name or date squeezed by its badges.
        const QList<qreal> larguras{0.0, 1.0, 40.0, 150.5, 150.3, 260.0};
        QList<PainelDosProjetos::PedidoDeCorte> pedidos;
        for (const qreal largura : larguras) {
            for (const QString &texto : textos) {
                pedidos.append({texto, fonte, largura, Corte::umaLinha});
                pedidos.append({texto, fonte, largura, Corte::duasLinhas});
            }
        }
        adiantado.cortarAdiante(pedidos);
        for (qsizetype k = 0; k < pedidos.size(); k += 40)
            aosPoucos.cortarAdiante(pedidos.mid(k, 40));
        for (int vez = 0; vez < 2; ++vez) {
            for (const qreal largura : larguras) {
                for (const QString &texto : textos) {
                    SCOPED_TRACE(
                        (texto.left(20) + QStringLiteral(" / %1").arg(largura)).toStdString());
                    const QStringList umaLinha{m.elidedText(texto, Qt::ElideRight, largura)};
                    const QStringList duasLinhas = quebrarInteira(texto, largura);
                    for (PainelDosProjetos *p : {&painel, &adiantado, &aosPoucos}) {
                        EXPECT_EQ(p->larguraDe(fonte, texto), m.horizontalAdvance(texto));
                        EXPECT_EQ(p->textosCortados(texto, fonte, largura, Corte::umaLinha),
                                  umaLinha);
                        EXPECT_EQ(p->textosCortados(texto, fonte, largura, Corte::duasLinhas),
                                  duasLinhas);
                    }
                }
            }
        }
    }
}

// A card's description line drawn from its kept glyphs is the picture Qt's own drawing of the
// text gives: plain, accented, kerned and ligature-prone Latin, digits and signs, a long line,
// and lines kept out (Arabic, Hebrew, Chinese, emoji, a mark that turns the line), in three
// fonts, at whole and fractional places, at 1x and 2x, drawn the first time and from what was
// kept.
TEST_F(NavegacaoNaJanelaTest, TheOverviewDrawsADescriptionLineAsQtDrawsIt)
{
    PainelDosProjetos painel(VisaoDosProjetos::shared());
    const QStringList textos{QStringLiteral("Reforma da cozinha"),
                             QStringLiteral("Ação, orçamento e coração: já é maçã à vista!"),
                             QStringLiteral("AVAWAY To Wa Ty ff fi fl ffi -> => != 1/2 \"\" 'x'"),
                             QStringLiteral("0123456789 (R$ 1.234,56) #12 @eu 50% ..."),
                             QString(300, QLatin1Char('w')) + QStringLiteral(" fim"),
                             QStringLiteral("مراجعة ميزانية المشروع"),
                             QStringLiteral("obra לעדכן את התקציב fim"),
                             QStringLiteral("整理厨房改造的预算"),
                             QStringLiteral("🏠 reforma 🛠️"),
                             QStringLiteral("abc") + QChar(0x202e) + QStringLiteral("def"),
                             QStringLiteral("x")};
    QFont negrito = painel.font();
    negrito.setPointSizeF(13.5);
    negrito.setWeight(QFont::DemiBold);
    QFont italico = painel.font();
    italico.setPointSizeF(11.5);
    italico.setItalic(true);
    for (const qreal escala : {1.0, 2.0}) {
        for (const QFont &fonte : {painel.font(), negrito, italico}) {
            for (const QPointF &lugar : {QPointF(0, 20), QPointF(12.3, 21.7), QPointF(5.5, 30)}) {
                for (int vez = 0; vez < 2; ++vez) {
                    for (const QString &texto : textos) {
                        SCOPED_TRACE((texto.left(12)
                                      + QStringLiteral(" %1 %2,%3 %4 %5")
                                            .arg(fonte.toString())
                                            .arg(lugar.x())
                                            .arg(lugar.y())
                                            .arg(escala)
                                            .arg(vez))
                                         .toStdString());
                        const auto desenho = [&](bool guardada) {
                            QImage imagem(QSize(1400, 50) * escala,
                                          QImage::Format_ARGB32_Premultiplied);
                            imagem.setDevicePixelRatio(escala);
                            imagem.fill(Qt::white);
                            QPainter p(&imagem);
                            p.setFont(fonte);
                            p.setPen(QColor(40, 40, 40, 200));
                            if (guardada)
                                painel.desenharLinha(p, lugar, texto);
                            else
                                p.drawText(lugar, texto);
                            return imagem;
                        };
                        EXPECT_EQ(desenho(true), desenho(false));
                    }
                }
            }
        }
    }
}

// A card's name, count or date drawn in its box from the line kept is the picture Qt's own
// drawing of the text in the box gives: left, right and centred, at the top and in the middle,
// in boxes that hold the line and boxes that clip it, at whole and fractional places, plain and
// accented Latin, spaces at either end, Arabic, emoji, a mnemonic's sign and the characters Qt
// lays out apart (a tab, a line break, a line separator, a variant separator), in three fonts,
// at 1x and 2x, drawn the first time and from what was kept.
TEST_F(NavegacaoNaJanelaTest, TheOverviewDrawsATextInItsBoxAsQtDrawsIt)
{
    PainelDosProjetos painel(VisaoDosProjetos::shared());
    const QStringList textos{QStringLiteral("Reforma da cozinha 12"),
                             QStringLiteral("há 3 dias"),
                             QStringLiteral("7"),
                             QStringLiteral("AVAWAY ffi Ação…"),
                             QStringLiteral("  fim  "),
                             QStringLiteral("مراجعة ميزانية"),
                             QStringLiteral("🏠 reforma"),
                             QStringLiteral("P&D"),
                             QStringLiteral("a\tb"),
                             QStringLiteral("linha\noutra"),
                             QStringLiteral("linha") + QChar(0x2028) + QStringLiteral("outra"),
                             QStringLiteral("longo") + QChar(0x9c) + QStringLiteral("curto")};
    QFont negrito = painel.font();
    negrito.setPointSizeF(13.5);
    negrito.setWeight(QFont::DemiBold);
    QFont arredondada = painel.font();
    arredondada.setPointSizeF(11.5);
    arredondada.setStyleStrategy(QFont::PreferAntialias);
    const int alinhamentos[]{int(Qt::AlignLeft | Qt::AlignVCenter),
                             int(Qt::AlignRight | Qt::AlignVCenter),
                             int(Qt::AlignCenter),
                             int(Qt::AlignLeft | Qt::AlignTop)};
    const QList<QRectF> caixas{QRectF(0, 0, 300, 26),
                               QRectF(12.3, 7.7, 180.5, 17.25),
                               QRectF(40.5, 3, 92, 40),
                               QRectF(5, 5, 30, 8)};
    for (const qreal escala : {1.0, 2.0}) {
        for (const QFont &fonte : {painel.font(), negrito, arredondada}) {
            for (const Qt::LayoutDirection direcao :
                 {Qt::LayoutDirectionAuto, Qt::LeftToRight, Qt::RightToLeft}) {
                for (const int alinhamento : alinhamentos) {
                    for (const QRectF &caixa : caixas) {
                        for (int vez = 0; vez < 2; ++vez) {
                            for (const QString &texto : textos) {
                                SCOPED_TRACE((texto.left(12)
                                              + QStringLiteral(" %1 %2 %3,%4 %5x%6 %7 %8")
                                                    .arg(fonte.toString())
                                                    .arg(alinhamento)
                                                    .arg(caixa.x())
                                                    .arg(caixa.y())
                                                    .arg(caixa.width())
                                                    .arg(caixa.height())
                                                    .arg(escala)
                                                    .arg(vez))
                                                 .toStdString()
                                             + " direction " + std::to_string(int(direcao)));
                                const auto desenho = [&](bool guardada) {
                                    QImage imagem(QSize(400, 50) * escala,
                                                  QImage::Format_ARGB32_Premultiplied);
                                    imagem.setDevicePixelRatio(escala);
                                    imagem.fill(Qt::white);
                                    QPainter p(&imagem);
                                    p.setLayoutDirection(direcao);
                                    p.setFont(fonte);
                                    p.setPen(QColor(40, 40, 40, 200));
                                    if (guardada)
                                        painel.desenharNaCaixa(p, caixa, alinhamento, texto);
                                    else
                                        p.drawText(caixa, alinhamento, texto);
                                    return imagem;
                                };
                                EXPECT_EQ(desenho(true), desenho(false));
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST_F(NavegacaoNaJanelaTest, TheContextMenuOffersTheBoardsOnlyForProjectsAndRevealsTheFolder)
{
    AbridorDeTeste abridor;
    DemandsWindowController &j = novaJanela();
    j.acoes().abrirVisaoDosProjetos();
    QCoreApplication::processEvents();
    PainelDosProjetos *p = j.window()->findChild<TelaDeProjetos *>()->painel();
    ASSERT_TRUE(p);
    VisaoDosProjetos::Item projeto = VisaoDosProjetos::shared().itens().at(0);
    VisaoDosProjetos::Item lista = projeto;
    lista.tipo = MarcaDoProjeto::Tipo::customView;
    const auto entradas = [&](const VisaoDosProjetos::Item &i) {
        std::unique_ptr<QMenu> menu(p->acoes(i, p));
        QStringList out;
        for (QAction *a : menu->actions())
            out.append(a->isSeparator() ? QStringLiteral("—") : a->text());
        return out;
    };
    EXPECT_EQ(entradas(projeto),
              (QStringList{QStringLiteral("Abrir"),
                           QStringLiteral("Editar projeto…"),
                           QStringLiteral("Kanban"),
                           QStringLiteral("Mapa mental"),
                           QStringLiteral("—"),
                           QStringLiteral("Mostrar a pasta no gerenciador de arquivos")}));
    EXPECT_EQ(entradas(lista).size(), 4);
    std::unique_ptr<QMenu> menu(p->acoes(projeto, p));
    menu->actions().last()->trigger();
    EXPECT_EQ(abridor.mostrados, QStringList{projeto.pasta});
    EXPECT_TRUE(VisaoDosProjetos::shared().aberta());
}

// Each overlay of the window gives the keyboard back, on Escape, to the widget that had it.
TEST_F(NavegacaoNaJanelaTest, EscapeClosesEachOverlayAndTheKeyboardIsWhereItWas)
{
    DemandsWindowController &j = novaJanela();
    DemandsModel &m = j.modelo();
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
        std::function<bool()> aberta;
    };
    const Caso casos[] = {
        {"search", [&] { m.daBusca().abrirBuscaGeral(); }, [&] { return m.buscaGeralAberta(); }},
        {"thread palette",
         [&] { m.daLista().abrirPaleta(); },
         [&] { return m.daLista().paletaAberta(); }},
        {"command palette",
         [&] { m.dosComandos().abrirComandos(); },
         [&] { return m.estadoDosComandos()->aberta(); }},
        {"contacts",
         [&] { m.dosContatos().abrirContatos(); },
         [&] { return m.dosContatos().contatosAbertos(); }},
        {"tags",
         [&] { m.dasEtiquetas().abrirEtiquetas(); },
         [&] { return m.dasEtiquetas().etiquetasAbertas(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QCoreApplication::processEvents();
        QWidget *antes = QApplication::focusWidget();
        ASSERT_TRUE(antes);
        c.abrir();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.aberta());
        teclar(j.window(), Qt::Key_Escape);
        EXPECT_FALSE(c.aberta());
        EXPECT_TRUE(ateQue([&] { return QApplication::focusWidget() == antes; }))
            << "the keyboard is at "
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                            : "nowhere")
            << ", was at " << qPrintable(antes->objectName());
    }
}
