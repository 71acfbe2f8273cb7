#include "gui/mainwindow/tasks/ColunaDasTarefas.h"

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include "base/journal/Diario.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/AdotanteDeTeste.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/OuvidoDoLeitor.h"
#include "gui/mainwindow/tasks/DelegadoDasTarefas.h"
#include "gui/mainwindow/tasks/LinhaDeAdiamento.h"
#include "gui/mainwindow/tasks/LinhaDeCriacao.h"
#include "gui/mainwindow/tasks/ModeloDasTarefas.h"
#include "gui/mainwindow/tasks/PerguntaDaTarefa.h"
#include "gui/projects/AgendaDoProjeto.h"
#include "gui/projects/EventosDoDia.h"

using TipoDaLinha = VistaDasTarefas::Linha::Tipo;
using Botao = VistaDasTarefas::BotaoDoCabecalho::Tipo;

class ColunaDasTarefasTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        // The model's today is the test's, also when the test runs across midnight.
        relogio = [this] { return agora.addSecs(adiante); };
        JanelaDeTeste::SetUp();
        carregar({threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"))});
    }

    static Tarefa linha(const QString &id, const QString &titulo, qint64 ordem)
    {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        t.ordem = ordem;
        t.criadaEm = QDateTime::currentDateTimeUtc().addDays(-3);
        return t;
    }

    // The column over the project's list, as the window would show it.
    void abrir(const QList<Tarefa> &tarefas, const QString &projeto = QStringLiteral("Site"))
    {
        ASSERT_TRUE(CaixaDeTarefas::gravar({{projeto, tarefas}}));
        modelo->setFiltroProjeto(projeto);
        modelo->cargaDasTarefas().carregarTarefas();
        coluna = std::make_unique<ColunaDasTarefas>(modelo->colunaDeTarefas(), 1.0, false);
        coluna->setAgendar([this](int, std::function<void()> f) { adiados.append(std::move(f)); });
        coluna->resize(300, 700);
        coluna->show();
        QApplication::processEvents();
    }

    QList<TipoDaLinha> tipos() const
    {
        QList<TipoDaLinha> out;
        for (const auto &l : coluna->modeloDasTarefas()->linhas())
            out.append(l.tipo);
        return out;
    }
    QStringList titulos() const
    {
        QStringList out;
        for (const Tarefa &t : modelo->tarefas())
            out.append(t.titulo);
        return out;
    }
    int linhaDe(const QString &id) const { return coluna->modeloDasTarefas()->linhaDaTarefa(id); }
    QRect retangulo(int row) const { return coluna->retanguloDaLinha(row); }
    // Every row's height as a delegate that kept nothing measures it.
    QList<int> alturasFrescas() const
    {
        const DelegadoDasTarefas fresco(modelo->colunaDeTarefas(), coluna->vista());
        QStyleOptionViewItem opcao;
        opcao.widget = coluna->lista();
        QList<int> alturas;
        for (int row = 0; row < coluna->modeloDasTarefas()->rowCount(); ++row)
            alturas.append(fresco.sizeHint(opcao, coluna->modeloDasTarefas()->index(row)).height());
        return alturas;
    }
    QWidget *porta() const { return coluna->lista()->viewport(); }
    void clicarEm(const QPoint &p) { QTest::mouseClick(porta(), Qt::LeftButton, {}, p); }
    DelegadoDasTarefas::Areas areas(int row) const
    {
        return coluna->delegado()->areas(retangulo(row),
                                         coluna->modeloDasTarefas()->linha(row),
                                         coluna->vista().sobOPonteiro == row);
    }
    // A drag the platform delivers as text (synthetic drop events do not reach the view
    // outside a real drag).
    void soltar(const QPoint &p, const QString &texto)
    {
        const int row = coluna->lista()->indexAt(p).row();
        coluna->arrastarSobre(row);
        coluna->soltarTexto(row, texto);
    }
    void correrAdiados()
    {
        const auto fila = std::exchange(adiados, {});
        for (const auto &f : fila)
            f();
    }

    // Read once: the model's clock stands still, near the real one other parts may read.
    const QDateTime agora = QDateTime::currentDateTime();
    // How far the model's clock has gone past `agora`, in seconds.
    qint64 adiante = 0;
    std::unique_ptr<ColunaDasTarefas> coluna;
    QList<std::function<void()>> adiados;
};

TEST_F(ColunaDasTarefasTest, AClickFocusesTheRowAndASecondOpensTheEditor)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1),
           linha(QStringLiteral("tar-2"), QStringLiteral("Revisar o texto"), 2)});
    EXPECT_EQ(tipos(),
              (QList<TipoDaLinha>{TipoDaLinha::tarefa, TipoDaLinha::tarefa, TipoDaLinha::fim}));
    EXPECT_EQ(coluna->titulo()->text(), QStringLiteral("TAREFAS"));

    const QRect segunda = retangulo(linhaDe(QStringLiteral("tar-2")));
    clicarEm(segunda.center());
    EXPECT_EQ(modelo->foco(), DemandsModel::Foco::tarefas);
    EXPECT_EQ(modelo->tarefaEmFoco(), QStringLiteral("tar-2"));
    EXPECT_FALSE(modelo->colunaDeTarefas().modalDaTarefa()->tarefa());

    clicarEm(segunda.center());
    ASSERT_TRUE(modelo->colunaDeTarefas().modalDaTarefa()->tarefa());
    EXPECT_EQ(modelo->colunaDeTarefas().modalDaTarefa()->tarefa()->id, QStringLiteral("tar-2"));
}

TEST_F(ColunaDasTarefasTest, TheCheckboxCompletesTheTaskOfItsRow)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1)});
    clicarEm(areas(linhaDe(QStringLiteral("tar-1"))).marcar.center());
    ASSERT_EQ(modelo->colunaDeTarefas().tarefasCarregadas().size(), 1);
    EXPECT_TRUE(modelo->colunaDeTarefas().tarefasCarregadas().first().concluida());
    EXPECT_FALSE(modelo->colunaDeTarefas().modalDaTarefa()->tarefa());
}

TEST_F(ColunaDasTarefasTest, TheEmptyListOffersTheEndRowWhichOpensTheCreationLine)
{
    abrir({});
    EXPECT_EQ(tipos(), (QList<TipoDaLinha>{TipoDaLinha::vazio, TipoDaLinha::fim}));
    const int fim = coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::fim);
    clicarEm(areas(fim).botao.center());
    EXPECT_TRUE(modelo->colunaDeTarefas().criandoTarefa());
    EXPECT_EQ(tipos(), QList<TipoDaLinha>{TipoDaLinha::criacao});
    EXPECT_TRUE(coluna->linhaDeCriacao()->isVisible());
    EXPECT_EQ(coluna->linhaDeCriacao()->geometry().top(),
              retangulo(coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::criacao)).top());
}

TEST_F(ColunaDasTarefasTest, TheEmptyHintShowsItsKeysWithoutTheBackquotes)
{
    const struct
    {
        QString texto;
        QString lido;
        QStringList teclas;
    } casos[] = {
        {QStringLiteral("Nada aqui ainda. `o` abre uma tarefa nova; `m` migra para uma thread."),
         QStringLiteral("Nada aqui ainda. o abre uma tarefa nova; m migra para uma thread."),
         {QStringLiteral("o"), QStringLiteral("m")}},
        // Markup in the text stays text; a backquote left open is shown as typed.
        {QStringLiteral("<b>x</b> `a` e `b"),
         QStringLiteral("<b>x</b> a e `b"),
         {QStringLiteral("a")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        QTextDocument doc;
        doc.setHtml(DelegadoDasTarefas::comTeclas(caso.texto));
        EXPECT_EQ(doc.toPlainText(), caso.lido);
        QStringList fixas;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().fontFamilies().toStringList().contains(
                        QStringLiteral("monospace")))
                    fixas.append(f.text());
            }
        }
        EXPECT_EQ(fixas, caso.teclas);
    }

    abrir({});
    const int vazio = coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::vazio);
    ASSERT_GE(vazio, 0);
    EXPECT_FALSE(coluna->modeloDasTarefas()->linha(vazio).texto.isEmpty());
    // The hint is drawn whole inside its row.
    EXPECT_GT(retangulo(vazio).height(), 20);
}

// The empty state's height is kept between layouts; it is the one a delegate that never measured
// it gives, whatever width the column went through before.
TEST_F(ColunaDasTarefasTest, TheEmptyRowKeepsTheHeightItsTextAndWidthAskFor)
{
    abrir({});
    const int vazio = coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::vazio);
    ASSERT_GE(vazio, 0);
    const QModelIndex index = coluna->modeloDasTarefas()->index(vazio);
    QList<int> alturas;
    for (const int largura : {300, 700, 300, 700}) {
        SCOPED_TRACE(largura);
        coluna->resize(largura, 700);
        QApplication::processEvents();
        // A selection lays the rows out again.
        modelo->selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
        DelegadoDasTarefas fresco(modelo->colunaDeTarefas(), coluna->vista());
        QStyleOptionViewItem option;
        option.initFrom(coluna->lista()->viewport());
        option.widget = coluna->lista();
        EXPECT_EQ(retangulo(vazio).height(), fresco.sizeHint(option, index).height());
        alturas.append(retangulo(vazio).height());
    }
    EXPECT_EQ(alturas.at(0), alturas.at(2));
    EXPECT_GT(alturas.at(0), alturas.at(1)) << "a narrower column wraps the text in more lines";
}

TEST_F(ColunaDasTarefasTest, TypingOffersTagsAndAClickUsesOne)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1)});
    modelo->colunaDeTarefas().setEtiquetasConhecidas(
        {QStringLiteral("casa"), QStringLiteral("carro")});
    modelo->colunaDeTarefas().abrirCriacaoDeTarefa(false);
    QLineEdit *campo = coluna->linhaDeCriacao()->campo();
    ASSERT_TRUE(campo->isVisible());
    // The line opens under the focused task.
    EXPECT_EQ(tipos(), (QList<TipoDaLinha>{TipoDaLinha::tarefa, TipoDaLinha::criacao}));

    QTest::keyClicks(campo, QStringLiteral("comprar #ca"));
    EXPECT_EQ(modelo->colunaDeTarefas().tituloDaTarefa(), QStringLiteral("comprar #ca"));
    ASSERT_FALSE(modelo->colunaDeTarefas().sugestoes().isEmpty());
    EscolhaDeSugestoes *lista = coluna->sugestoes();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_GT(lista->y(), coluna->linhaDeCriacao()->mapTo(coluna.get(), QPoint()).y());

    int casa = -1;
    for (int i = 0; i < modelo->colunaDeTarefas().sugestoes().size(); ++i) {
        if (modelo->colunaDeTarefas().sugestoes().at(i).texto == QLatin1String("#casa"))
            casa = i;
    }
    ASSERT_GE(casa, 0);
    const int alto = lista->height() / (int(modelo->colunaDeTarefas().sugestoes().size()) + 1);
    QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(20, casa * alto + alto / 2));
    EXPECT_EQ(modelo->colunaDeTarefas().tituloDaTarefa(), QStringLiteral("comprar #casa "));
    EXPECT_EQ(campo->text(), QStringLiteral("comprar #casa "));
    EXPECT_FALSE(lista->isVisible());

    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(titulos().contains(QStringLiteral("comprar")));
    EXPECT_TRUE(modelo->colunaDeTarefas().criandoTarefa())
        << "the line stays open for the next task";
    EXPECT_TRUE(campo->text().isEmpty());
}

TEST_F(ColunaDasTarefasTest, ThePostponeBandPreviewsAndLogsItsOpeningOnce)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1),
           linha(QStringLiteral("tar-2"), QStringLiteral("Revisar o texto"), 2)});
    modelo->setTarefaEmFoco(QStringLiteral("tar-1"));
    modelo->colunaDeTarefas().abrirAdiamento();
    EXPECT_EQ(
        tipos(),
        (QList<TipoDaLinha>{
            TipoDaLinha::tarefa, TipoDaLinha::adiamento, TipoDaLinha::tarefa, TipoDaLinha::fim}));
    LinhaDeAdiamento *banda = coluna->linhaDeAdiamento();
    ASSERT_TRUE(banda->isVisible());
    EXPECT_TRUE(banda->campo()->hasFocus()) << "the band takes the keyboard as it opens";
    EXPECT_EQ(banda->previa()->text(), QStringLiteral("vazio tira a data"));
    EXPECT_FALSE(modelo->colunaDeTarefas().adiamentoPedidoEm());
    EXPECT_TRUE(noLog(QStringLiteral("adiar: campo na tela ")));

    QTest::keyClicks(banda->campo(), QStringLiteral("quando der"));
    EXPECT_EQ(modelo->colunaDeTarefas().textoDoAdiamento(), QStringLiteral("quando der"));
    EXPECT_EQ(banda->previa()->text(), QStringLiteral("não reconhecido — a data fica como está"));
    banda->campo()->clear();
    digitar(banda->campo(), QStringLiteral("amanhã 9h"));
    EXPECT_TRUE(banda->previa()->text().endsWith(QStringLiteral(" · 09:00")))
        << banda->previa()->text().toStdString();

    // A rebuild while open keeps the text typed so far.
    modelo->cargaDasTarefas().carregarTarefas();
    EXPECT_EQ(banda->campo()->text(), QStringLiteral("amanhã 9h"));

    modelo->colunaDeTarefas().fecharAdiamento();
    EXPECT_FALSE(banda->isVisible());
    modelo->colunaDeTarefas().abrirAdiamento();
    EXPECT_TRUE(banda->campo()->text().isEmpty()) << "a new opening starts empty";
}

TEST_F(ColunaDasTarefasTest, TasksWaitingForTheirHourShowAHintThatRevealsThem)
{
    Tarefa depois = linha(QStringLiteral("tar-2"), QStringLiteral("Ligar"), 2);
    depois.vence = agora.addSecs(3 * 3600);
    depois.comHora = true;
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1), depois});
    EXPECT_EQ(tipos(),
              (QList<TipoDaLinha>{TipoDaLinha::tarefa, TipoDaLinha::fim, TipoDaLinha::dicaDaHora}));
    const int dica = coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::dicaDaHora);
    EXPECT_TRUE(coluna->modeloDasTarefas()->linha(dica).texto.startsWith(
        QStringLiteral("1 aparece mais tarde · a próxima às ")));

    // In the narrowest column the hint wraps rather than losing its hour.
    coluna->resize(240, 700);
    QApplication::processEvents();
    const QString texto = coluna->modeloDasTarefas()->linha(dica).texto;
    const QRect caixa = areas(dica).texto;
    const QFontMetrics medida(coluna->delegado()->fonte(11));
    ASSERT_GT(medida.horizontalAdvance(texto), caixa.width()) << "one line would not hold it";
    EXPECT_TRUE(caixa.contains(medida.boundingRect(caixa, Qt::TextWordWrap, texto)));
    EXPECT_TRUE(retangulo(dica).contains(caixa));

    clicarEm(areas(dica).botao.center());
    EXPECT_TRUE(modelo->colunaDeTarefas().mostrarAntesDaHora());
    EXPECT_EQ(
        tipos(),
        (QList<TipoDaLinha>{
            TipoDaLinha::tarefa, TipoDaLinha::tarefa, TipoDaLinha::fim, TipoDaLinha::dicaDaHora}));
}

TEST_F(ColunaDasTarefasTest, DroppedTaskIdsMoveTasksToARowOrToTheEnd)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("um"), 1),
           linha(QStringLiteral("tar-2"), QStringLiteral("dois"), 2),
           linha(QStringLiteral("tar-3"), QStringLiteral("três"), 3)});
    const int fim = coluna->modeloDasTarefas()->linhaDoTipo(TipoDaLinha::fim);
    coluna->arrastarSobre(linhaDe(QStringLiteral("tar-2")));
    EXPECT_EQ(coluna->vista().alvoDoArraste, QStringLiteral("tar-2"));
    soltar(retangulo(fim).center(), QStringLiteral("tar-1"));
    EXPECT_EQ(titulos(), (QStringList{"dois", "três", "um"}));

    soltar(retangulo(linhaDe(QStringLiteral("tar-2"))).center(), QStringLiteral("tar-3"));
    EXPECT_EQ(titulos(), (QStringList{"três", "dois", "um"}));
    EXPECT_FALSE(coluna->vista().alvoDoArraste);
}

TEST_F(ColunaDasTarefasTest, TheRowMenuActsOnItsTask)
{
    Tarefa secao = linha(QStringLiteral("tar-0"), QStringLiteral("Fase 1"), 0);
    secao.tipo = Tarefa::Tipo::cabecalho;
    abrir({secao, linha(QStringLiteral("tar-1"), QStringLiteral("um"), 1)});
    const auto textos = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                out.append(a->text());
        }
        return out;
    };
    std::unique_ptr<QMenu> doCabecalho(coluna->menuDaTarefa(secao, nullptr));
    EXPECT_EQ(textos(doCabecalho.get()),
              (QStringList{"Editar…", "Subir (Shift+↑)", "Descer (Shift+↓)", "Apagar"}));

    std::unique_ptr<QMenu> menu(coluna->menuDaTarefa(modelo->tarefas().at(1), nullptr));
    QMenu *adiar = menu->findChild<QMenu *>(QStringLiteral("menuAdiar"));
    ASSERT_TRUE(adiar);
    EXPECT_EQ(textos(adiar),
              (QStringList{"Hoje", "Amanhã", "Daqui a uma semana", "Escolher data…"}));
    adiar->actions().at(1)->trigger();
    ASSERT_TRUE(modelo->tarefas().at(1).vence);
    EXPECT_EQ(modelo->tarefas().at(1).vence->toLocalTime().date(), agora.date().addDays(1));

    for (QAction *a : menu->actions()) {
        if (a->text() == QLatin1String("Enviar para o orquestrador…")) {
            a->trigger();
            EXPECT_EQ(modelo->enviandoAoOrquestrador(), QStringLiteral("tar-1"));
            modelo->setEnviandoAoOrquestrador(std::nullopt);
        }
        if (a->text() == QLatin1String("Apagar"))
            a->trigger();
    }
    EXPECT_EQ(titulos(), QStringList{"Fase 1"});
}

TEST_F(ColunaDasTarefasTest, TheDeleteQuestionDeletesTheTaskOfItsRow)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("um"), 1),
           linha(QStringLiteral("tar-2"), QStringLiteral("dois"), 2)});
    modelo->colunaDeTarefas().setConfirmandoExclusaoDeTarefa(QStringLiteral("tar-1"));
    PerguntaDaTarefa *pergunta = coluna->confirmacao();
    ASSERT_TRUE(pergunta->isVisible());
    EXPECT_EQ(pergunta->tarefa(), QStringLiteral("tar-1"));
    // The focus moved meanwhile; the row's own task still goes.
    modelo->setTarefaEmFoco(QStringLiteral("tar-2"));
    pergunta->botoes().first()->click();
    QApplication::processEvents();
    EXPECT_EQ(titulos(), QStringList{"dois"});
    EXPECT_FALSE(pergunta->isVisible());
}

TEST_F(ColunaDasTarefasTest, TheHoverButtonIndentsWithinTheCeiling)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("um"), 1),
           linha(QStringLiteral("tar-2"), QStringLiteral("dois"), 2)});
    const int primeira = linhaDe(QStringLiteral("tar-1"));
    const int segunda = linhaDe(QStringLiteral("tar-2"));
    QTest::mouseMove(porta(), retangulo(primeira).center());
    EXPECT_TRUE(areas(primeira).recuar.isNull()) << "the first task has nothing to sit under";
    QTest::mouseMove(porta(), retangulo(segunda).center());
    ASSERT_EQ(coluna->vista().sobOPonteiro, segunda);
    const QRect recuar = areas(segunda).recuar;
    ASSERT_FALSE(recuar.isNull());
    EXPECT_TRUE(areas(segunda).desfazer.isNull());
    clicarEm(recuar.center());
    EXPECT_EQ(modelo->tarefas().at(1).nivel, 1);
    EXPECT_EQ(modelo->foco(), DemandsModel::Foco::tarefas);
}

TEST_F(ColunaDasTarefasTest, SearchRowAndHeaderButtons)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1)});
    EXPECT_FALSE(coluna->linhaDeBusca()->isVisible());
    EXPECT_TRUE(coluna->botao(Botao::recolher));
    EXPECT_FALSE(coluna->botao(Botao::agenda)) << "only the journal has the agenda";
    EXPECT_TRUE(coluna->menuDoProjeto()->isVisible());

    coluna->botao(Botao::busca)->click();
    EXPECT_TRUE(coluna->linhaDeBusca()->isVisible());
    QTest::keyClicks(coluna->busca(), QStringLiteral("nada"));
    EXPECT_EQ(modelo->colunaDeTarefas().filtroDeTarefas(), QStringLiteral("nada"));
    ASSERT_EQ(tipos(), QList<TipoDaLinha>{TipoDaLinha::vazio});
    EXPECT_EQ(coluna->modeloDasTarefas()->linha(0).texto,
              QStringLiteral("Nenhuma tarefa com “nada”."));
    EXPECT_TRUE(coluna->limparBusca()->isVisible());
    coluna->limparBusca()->click();
    EXPECT_TRUE(modelo->colunaDeTarefas().filtroDeTarefas().isEmpty());
    EXPECT_FALSE(coluna->linhaDeBusca()->isVisible());

    coluna->botao(Botao::secao)->click();
    EXPECT_TRUE(modelo->colunaDeTarefas().criandoCabecalho());
    EXPECT_EQ(coluna->linhaDeCriacao()->campo()->placeholderText(),
              QStringLiteral("nome da seção"));
}

TEST_F(ColunaDasTarefasTest, TheJournalDaysCalendarEventsHeadItsListWhileSwitchedOn)
{
    carregar({threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site")),
              threadDeTeste(Diario::chaveDaThread(agora.date()), QStringLiteral("Diário"))});
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Um"), 10)}, QStringLiteral("Diário"));
    modelo->daNavegacao().abrirDia(Agenda::hoje);
    QApplication::processEvents();
    ASSERT_EQ(coluna->eventosDoDia()->dia(), agora.date());
    // Without a calendar key the day's failure is what the box shows.
    ASSERT_FALSE(tipos().isEmpty());
    EXPECT_EQ(tipos().first(), TipoDaLinha::eventosDoDia);
    EXPECT_EQ(coluna->eventosDoDia()->aviso()->text(),
              QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)"));
    EXPECT_TRUE(coluna->eventosDoDia()->isVisible());
    EXPECT_EQ(coluna->eventosDoDia()->geometry().top(), retangulo(0).top());

    AgendaDoGoogle::Evento reuniao;
    reuniao.id = QStringLiteral("reuniao");
    reuniao.summary = QStringLiteral("Reunião");
    reuniao.allDay = true;
    reuniao.start = agora.date().toString(Qt::ISODate);
    reuniao.end = agora.date().addDays(1).toString(Qt::ISODate);
    AgendaDoGoogle::shared().receber(AgendaDoGoogle::chave(agora), {reuniao});
    EXPECT_EQ(coluna->eventosDoDia()->linhas().size(), 1);
    EXPECT_GE(retangulo(0).height(), coluna->eventosDoDia()->sizeHint().height() - 1);

    // Switched off, the row goes; another project has none.
    coluna->setAgendaNasTarefas(false);
    EXPECT_FALSE(tipos().contains(TipoDaLinha::eventosDoDia));
    EXPECT_FALSE(coluna->eventosDoDia()->isVisible());
    coluna->setAgendaNasTarefas(true);
    EXPECT_TRUE(tipos().contains(TipoDaLinha::eventosDoDia));
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_FALSE(tipos().contains(TipoDaLinha::eventosDoDia));
}

TEST_F(ColunaDasTarefasTest, AProjectsComingEventsHeadTheListOnlyWhileThereAreSome)
{
    abrir({linha(QStringLiteral("tar-1"), QStringLiteral("Um"), 10)});
    EXPECT_EQ(tipos(), (QList<TipoDaLinha>{TipoDaLinha::tarefa, TipoDaLinha::fim}))
        << "no events, no room for them";
    EXPECT_FALSE(coluna->agenda()->isVisible());

    AgendaDoGoogle::Evento vistoria;
    vistoria.id = QStringLiteral("vistoria");
    vistoria.summary = QStringLiteral("Vistoria");
    vistoria.allDay = true;
    vistoria.start = agora.date().addDays(1).toString(Qt::ISODate);
    vistoria.end = agora.date().addDays(2).toString(Qt::ISODate);
    EventosDosProjetos::shared().ligar(vistoria, QStringLiteral("Site"));
    QApplication::processEvents();
    EXPECT_EQ(tipos(),
              (QList<TipoDaLinha>{TipoDaLinha::agenda, TipoDaLinha::tarefa, TipoDaLinha::fim}));
    ASSERT_TRUE(coluna->agenda()->isVisible());
    EXPECT_EQ(coluna->agenda()->eventos(), QList<AgendaDoGoogle::Evento>{vistoria});
    EXPECT_GT(retangulo(0).height(), 20);
    EXPECT_EQ(coluna->agenda()->geometry().top(), retangulo(0).top());
    EXPECT_LE(coluna->agenda()->geometry().bottom(), retangulo(1).top());

    // A search puts the card away; unlinking the event takes its room back.
    modelo->colunaDeTarefas().setFiltroDeTarefas(QStringLiteral("Um"));
    EXPECT_FALSE(tipos().contains(TipoDaLinha::agenda));
    modelo->colunaDeTarefas().setFiltroDeTarefas({});
    EXPECT_TRUE(tipos().contains(TipoDaLinha::agenda));
    EventosDosProjetos::shared().desligar(vistoria);
    EXPECT_EQ(tipos(), (QList<TipoDaLinha>{TipoDaLinha::tarefa, TipoDaLinha::fim}));
    EXPECT_FALSE(coluna->agenda()->isVisible());
}

TEST_F(ColunaDasTarefasTest, RowsDrawnInOnePassLookAsRowsDrawnOneByOne)
{
    // The same due instant pending and done, with its hour and without, tomorrow and long ago.
    const QDateTime ontem = agora.addDays(-1);
    Tarefa atrasada = linha(QStringLiteral("t1"), QStringLiteral("Atrasada"), 1);
    atrasada.vence = ontem;
    Tarefa feita = linha(QStringLiteral("t2"), QStringLiteral("Feita"), 2);
    feita.vence = ontem;
    feita.concluidaEm = agora.addSecs(-60);
    Tarefa comHora = linha(QStringLiteral("t3"), QStringLiteral("Com hora"), 3);
    // An hour already come: one still ahead waits out of the list.
    comHora.vence = agora.addSecs(-60);
    comHora.comHora = true;
    Tarefa semHora = linha(QStringLiteral("t4"), QStringLiteral("Sem hora"), 4);
    semHora.vence = QDateTime(agora.date(), QTime(23, 59));
    Tarefa amanha = linha(QStringLiteral("t5"), QStringLiteral("Amanhã"), 5);
    amanha.vence = agora.addDays(1);
    Tarefa antiga = linha(QStringLiteral("t6"), QStringLiteral("Antiga"), 6);
    antiga.vence = agora.addYears(-2);
    abrir({atrasada, feita, comHora, semHora, amanha, antiga});
    const QStringList ids = {QStringLiteral("t1"),
                             QStringLiteral("t2"),
                             QStringLiteral("t3"),
                             QStringLiteral("t4"),
                             QStringLiteral("t5"),
                             QStringLiteral("t6")};
    const auto desenhar = [&](int row) {
        QStyleOptionViewItem opcao;
        opcao.initFrom(coluna->lista()->viewport());
        opcao.widget = coluna->lista();
        opcao.rect = QRect(QPoint(), retangulo(row).size());
        QImage imagem(opcao.rect.size(), QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        coluna->delegado()->paint(&p, opcao, coluna->modeloDasTarefas()->index(row));
        return imagem;
    };
    QList<QImage> uma;
    for (const QString &id : ids) {
        ASSERT_GE(linhaDe(id), 0) << id.toStdString();
        uma.append(desenhar(linhaDe(id)));
    }
    const DelegadoDasTarefas::Passo passo(*coluna->delegado());
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(desenhar(linhaDe(ids[i])), uma[i]) << ids[i].toStdString();
}

// A long list whose rows differ in height: titles of one to three lines, some with marks.
class ListaLongaDasTarefasTest : public ColunaDasTarefasTest
{
protected:
    void abrirLonga(int quantas = 240)
    {
        QList<Tarefa> tarefas;
        for (int i = 0; i < quantas; ++i) {
            const QString titulo
                = QStringLiteral("Tarefa %1 ").arg(i)
                  + QStringLiteral("com um título que se estende ").repeated(i % 4);
            Tarefa t = linha(QStringLiteral("t%1").arg(i), titulo, i + 1);
            if (i % 5 == 0)
                t.vence = agora.addDays(i % 11 - 5);
            tarefas.append(t);
        }
        abertas = tarefas;
        abrir(tarefas);
        // Heights as one delegate measures them one by one, with nothing kept or guessed.
        exato = std::make_unique<DelegadoDasTarefas>(modelo->colunaDeTarefas(), coluna->vista());
    }
    int alturaExata(int row) const
    {
        QStyleOptionViewItem opcao;
        opcao.widget = coluna->lista();
        return exato->sizeHint(opcao, coluna->modeloDasTarefas()->index(row)).height();
    }
    // The rows the viewport shows, each at its own height.
    void esperarVisiveisExatas() const
    {
        const QRect v = porta()->rect();
        int vistas = 0;
        for (int row = 0; row < coluna->modeloDasTarefas()->rowCount(); ++row) {
            const QRect r = retangulo(row);
            if (!r.intersects(v))
                continue;
            ++vistas;
            EXPECT_EQ(r.height(), alturaExata(row)) << "row " << row;
        }
        EXPECT_GT(vistas, 3);
    }
    QScrollBar *barra() const { return coluna->lista()->verticalScrollBar(); }
    // A column made now over the same rows, as large, shown and with every row measured.
    std::unique_ptr<ColunaDasTarefas> colunaFresca() const
    {
        auto fresca = std::make_unique<ColunaDasTarefas>(modelo->colunaDeTarefas(), 1.0, false);
        fresca->resize(coluna->size());
        fresca->show();
        QApplication::processEvents();
        fresca->medirTodasAsLinhas();
        return fresca;
    }

    std::unique_ptr<DelegadoDasTarefas> exato;
    QList<Tarefa> abertas;
};

TEST_F(ListaLongaDasTarefasTest, RowsInViewHaveTheirHeightsAtOnceAndTheRestOnceMeasured)
{
    abrirLonga();
    esperarVisiveisExatas();
    // Scrolled by hand to the middle and to the end, the rows come into view measured.
    for (const int valor : {barra()->maximum() / 2, barra()->maximum()}) {
        barra()->setValue(valor);
        esperarVisiveisExatas();
    }
    coluna->medirTodasAsLinhas();
    EXPECT_FALSE(coluna->medindoLinhas());
    int y = retangulo(0).top();
    for (int row = 0; row < coluna->modeloDasTarefas()->rowCount(); ++row) {
        ASSERT_EQ(retangulo(row).top(), y) << "row " << row;
        ASSERT_EQ(retangulo(row).height(), alturaExata(row)) << "row " << row;
        y += alturaExata(row);
    }
    EXPECT_EQ(barra()->maximum() + porta()->height(), y - retangulo(0).top());
}

TEST_F(ListaLongaDasTarefasTest, TheRowsInViewKeepTheirPlaceWhileThoseAboveSettle)
{
    abrirLonga();
    barra()->setValue(barra()->maximum() / 2);
    const QModelIndex primeira = coluna->lista()->indexAt(QPoint(1, 0));
    ASSERT_TRUE(primeira.isValid());
    const int topo = retangulo(primeira.row()).top();
    coluna->medirTodasAsLinhas();
    EXPECT_EQ(retangulo(primeira.row()).top(), topo);
    esperarVisiveisExatas();
}

TEST_F(ListaLongaDasTarefasTest, TheFocusedRowFarDownComesIntoViewAtItsHeight)
{
    abrirLonga();
    const QString id = QStringLiteral("t201");
    modelo->setFoco(DemandsModel::Foco::tarefas);
    modelo->setTarefaEmFoco(id);
    // The eased scroll ends where the row shows, also once the rest is measured.
    for (int vez = 0; vez < 2; ++vez) {
        QTRY_VERIFY(porta()->rect().contains(retangulo(linhaDe(id))));
        EXPECT_EQ(retangulo(linhaDe(id)).height(), alturaExata(linhaDe(id)));
        esperarVisiveisExatas();
        coluna->medirTodasAsLinhas();
    }
    // A key moves to the next row, which shows too.
    modelo->setTarefaEmFoco(QStringLiteral("t202"));
    QTRY_VERIFY(porta()->rect().contains(retangulo(linhaDe(QStringLiteral("t202")))));
}

TEST_F(ListaLongaDasTarefasTest, AChangedTaskIsMeasuredAgainAndTheOthersKeepTheirs)
{
    abrirLonga(40);
    coluna->medirTodasAsLinhas();
    const int row = linhaDe(QStringLiteral("t0"));
    const int antes = retangulo(row).height();
    QList<Tarefa> tarefas = abertas;
    tarefas.first().titulo = QStringLiteral("Tarefa 0 ")
                             + QStringLiteral("agora com um título bem mais longo ").repeated(4);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
    modelo->cargaDasTarefas().carregarTarefas();
    QApplication::processEvents();
    EXPECT_GT(retangulo(row).height(), antes);
    EXPECT_EQ(retangulo(row).height(), alturaExata(row));
    EXPECT_EQ(retangulo(row + 1).top(), retangulo(row).bottom() + 1);
}

TEST_F(ListaLongaDasTarefasTest, TheRowLeftToMeasureIsLookedForOnToTheEndThenFromTheStart)
{
    abrirLonga(40);
    const ModeloDasTarefas &m = *coluna->modeloDasTarefas();
    const int largura = porta()->width();
    // Every task row measured but two.
    const DelegadoDasTarefas delegado(modelo->colunaDeTarefas(), coluna->vista());
    const int a = linhaDe(QStringLiteral("t3"));
    const int b = linhaDe(QStringLiteral("t30"));
    ASSERT_LT(a, b);
    for (int row = 0; row < m.rowCount(); ++row) {
        if (row != a && row != b && m.linha(row).tipo == TipoDaLinha::tarefa)
            delegado.medir(row, m.linha(row), largura);
    }
    const struct
    {
        int de;
        int achada;
    } casos[] = {{0, a}, {a, a}, {a + 1, b}, {b + 1, a}, {m.rowCount(), a}, {-5, a}};
    for (const auto &caso : casos)
        EXPECT_EQ(delegado.primeiraPorMedir(m, caso.de, largura), caso.achada)
            << "from row " << caso.de;
    delegado.medir(a, m.linha(a), largura);
    EXPECT_EQ(delegado.primeiraPorMedir(m, b + 1, largura), b);
    delegado.medir(b, m.linha(b), largura);
    EXPECT_EQ(delegado.primeiraPorMedir(m, 7, largura), -1);
    // At another width nothing is measured.
    EXPECT_EQ(delegado.primeiraPorMedir(m, b, largura + 10), b);
}

TEST_F(ListaLongaDasTarefasTest, ATaskAppendedOutOfViewIsMeasuredAsItComes)
{
    abrirLonga(120);
    coluna->medirTodasAsLinhas();
    QList<Tarefa> tarefas = abertas;
    tarefas.append(
        linha(QStringLiteral("n1"),
              QStringLiteral("Nova ") + QStringLiteral("com um título que se estende ").repeated(3),
              500));
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
    modelo->cargaDasTarefas().carregarTarefas();
    const int row = linhaDe(QStringLiteral("n1"));
    ASSERT_GE(row, 0);
    EXPECT_FALSE(retangulo(row).intersects(porta()->rect()));
    // No slice left for a later turn, which would lay the whole list out again.
    EXPECT_FALSE(coluna->medindoLinhas());
    EXPECT_EQ(retangulo(row).height(), alturaExata(row));
    int y = retangulo(0).top();
    for (int r = 0; r < coluna->modeloDasTarefas()->rowCount(); ++r)
        y += alturaExata(r);
    EXPECT_EQ(barra()->maximum() + porta()->height(), y - retangulo(0).top());
}

// The layout reads the heights kept by row number: each change below leaves them stale, and
// the rows must still lie at the heights the delegate gives them now.
TEST_F(ListaLongaDasTarefasTest, TheLayoutTakesNoKeptHeightThatNoLongerHolds)
{
    abrirLonga(50);
    // A task due tomorrow whose one tag fits beside "amanhã" on one line or not beside it, as
    // the due words turn to "hoje" a day on: the tag's length is found for the font at hand.
    const int largura = porta()->width();
    const auto alturaEm = [&](const Tarefa &t, qint64 segundos) {
        const QScopedValueRollback volta(adiante, segundos);
        const DelegadoDasTarefas fresco(modelo->colunaDeTarefas(), coluna->vista());
        return fresco.medir(-1, VistaDasTarefas::Linha{TipoDaLinha::tarefa, t, {}}, largura);
    };
    Tarefa vira = linha(QStringLiteral("vira"), QStringLiteral("Vira"), 0);
    vira.vence = agora.addDays(1);
    bool achada = false;
    for (int n = 1; n < 120 && !achada; ++n) {
        vira.tags = QStringList{QString(n, QLatin1Char('a'))};
        achada = alturaEm(vira, 0) != alturaEm(vira, 86400);
    }
    ASSERT_TRUE(achada) << "no tag wraps with one due word and not with the other";
    // It alone follows the clock, and lies out of view above the rows shown.
    for (Tarefa &t : abertas)
        t.vence.reset();
    abertas.prepend(vira);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), abertas}}));
    modelo->cargaDasTarefas().carregarTarefas();
    coluna->medirTodasAsLinhas();
    barra()->setValue(barra()->maximum() / 2);
    ASSERT_EQ(porta()->width(), largura);
    const int row = linhaDe(QStringLiteral("vira"));
    ASSERT_EQ(row, 0);
    ASSERT_LT(retangulo(row).bottom(), 0);

    // Each row where the one above it ends, the bar's range as long as the rows.
    const auto seguidas = [&](const std::string &onde) {
        int y = retangulo(0).top();
        for (int r = 0; r < coluna->modeloDasTarefas()->rowCount(); ++r) {
            ASSERT_EQ(retangulo(r).top(), y) << onde << " row " << r;
            y += retangulo(r).height();
        }
        EXPECT_EQ(barra()->maximum() + porta()->height(), y - retangulo(0).top()) << onde;
    };
    // Once all are measured, each at the height a delegate that kept nothing gives it.
    const auto exatas = [&](const std::string &onde) {
        QTRY_VERIFY(!coluna->medindoLinhas());
        seguidas(onde);
        const QList<int> frescas = alturasFrescas();
        for (int r = 0; r < coluna->modeloDasTarefas()->rowCount(); ++r)
            ASSERT_EQ(retangulo(r).height(), frescas.at(r)) << onde << " row " << r;
    };
    exatas("measured");

    // A day on, laid out again with nothing else told: the rows in view are as they were.
    // Hidden, the layout is the first to ask for the rows' heights; shown, the rows in view
    // are looked over before it.
    const int antes = retangulo(row).height();
    for (const bool mostrada : {false, true}) {
        const std::string onde = mostrada ? "a day on, shown" : "a day on, hidden";
        coluna->setVisible(mostrada);
        adiante += 86400;
        coluna->lista()->doItemsLayout();
        if (!mostrada) {
            ASSERT_NE(retangulo(row).height(), antes);
        }
        seguidas(onde);
        exatas(onde);
    }

    // Narrower, the titles wrap otherwise.
    coluna->resize(230, 700);
    QApplication::processEvents();
    seguidas("narrower");
    exatas("narrower");

    // A piece laid over a row grows: the project's coming events, one and then three.
    barra()->setValue(0);
    AgendaDoGoogle::Evento evento;
    evento.allDay = true;
    const QDate hoje = agora.addSecs(adiante).date();
    evento.start = hoje.addDays(1).toString(Qt::ISODate);
    evento.end = hoje.addDays(2).toString(Qt::ISODate);
    QList<AgendaDoGoogle::Evento> eventos;
    for (const QString &nome :
         {QStringLiteral("Vistoria"), QStringLiteral("Obra"), QStringLiteral("Entrega")}) {
        evento.id = evento.summary = nome;
        eventos.append(evento);
        EventosDosProjetos::shared().ligar(evento, QStringLiteral("Site"));
        QApplication::processEvents();
        ASSERT_EQ(tipos().first(), TipoDaLinha::agenda);
        EXPECT_EQ(retangulo(0).height(), coluna->agenda()->heightForWidth(porta()->width()))
            << nome.toStdString();
        exatas(nome.toStdString());
    }
    for (const auto &e : eventos)
        EventosDosProjetos::shared().desligar(e);
}

// The look for a row left to measure starts below the rows known measured: rows that come or
// change above that mark are still found.
TEST_F(ListaLongaDasTarefasTest, RowsComeOrChangeAboveThoseKnownMeasuredAreMeasuredToo)
{
    const struct
    {
        const char *nome;
        bool entram;
    } casos[] = {{"rows added", true}, {"a row changed", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrirLonga(120);
        coluna->medirTodasAsLinhas();
        ASSERT_FALSE(coluna->medindoLinhas());
        QList<Tarefa> tarefas = abertas;
        const QString longo = QStringLiteral("com um título que se estende ").repeated(3);
        if (caso.entram) {
            // More than are measured as they come.
            for (int i = 0; i < 6; ++i)
                tarefas.insert(60, linha(QStringLiteral("n%1").arg(i), longo, 1000 + i));
            for (int i = 0; i < tarefas.size(); ++i)
                tarefas[i].ordem = i + 1;
        } else {
            tarefas[60].titulo += longo;
        }
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
        modelo->cargaDasTarefas().carregarTarefas();
        const int row = linhaDe(tarefas[60].id);
        ASSERT_FALSE(retangulo(row).intersects(porta()->rect()));
        EXPECT_TRUE(coluna->medindoLinhas());
        QTRY_VERIFY(!coluna->medindoLinhas());
        EXPECT_EQ(retangulo(row).height(), alturaExata(row));
    }
}

namespace {

// The parts of a widget its paint events covered.
class PinturasDaPortaDasTarefas final : public QObject
{
public:
    explicit PinturasDaPortaDasTarefas(QWidget *porta) { porta->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint) {
            pintado += static_cast<QPaintEvent *>(evento)->region();
            ++vezes;
        }
        return false;
    }
    QRegion pintado;
    int vezes = 0;
};

// What the window holding the widget shows on the screen: its painted store, not a fresh
// paint, so a row left out of a narrowed update shows stale.
QImage telaDaColunaDasTarefas(QWidget *w)
{
    QApplication::processEvents();
    return w->screen()->grabWindow(w->window()->winId()).toImage();
}

} // namespace

// Left alone across midnight, the list shows the new day's words by itself: nothing else
// lays its rows out or draws them.
TEST_F(ColunaDasTarefasTest, TheDueWordsTurnWithTheClockWhenNothingElseHappens)
{
    const QDateTime meiaNoite(agora.date().addDays(1), QTime(0, 0));
    adiante = agora.secsTo(meiaNoite) - 10;
    Tarefa t = linha(QStringLiteral("t1"), QStringLiteral("Ligar para a loja"), 1);
    t.vence = meiaNoite.addSecs(3600);
    abrir({t});
    const QImage antes = telaDaColunaDasTarefas(coluna.get());
    auto *relogio = coluna->lista()->findChild<QTimer *>(QStringLiteral("relogioDasTarefas"));
    ASSERT_NE(relogio, nullptr);
    ASSERT_TRUE(relogio->isActive());
    // Set by the model's clock, which stands ten to eleven seconds before the minute's turn.
    EXPECT_GE(relogio->interval(), 10000);
    EXPECT_LE(relogio->interval(), 11100);

    adiante += 15;
    PinturasDaPortaDasTarefas pinturas(porta());
    ASSERT_TRUE(QMetaObject::invokeMethod(relogio, "timeout"));
    const QImage depois = telaDaColunaDasTarefas(coluna.get());
    EXPECT_GT(pinturas.vezes, 0);
    EXPECT_NE(depois, antes) << "the words of the day before stay";
    ColunaDasTarefas fresca(modelo->colunaDeTarefas(), 1.0, false);
    fresca.resize(coluna->size());
    fresca.show();
    EXPECT_EQ(depois, telaDaColunaDasTarefas(&fresca));
    // And it waits for the next minute.
    EXPECT_TRUE(relogio->isActive());
}

// The due words read the day alone: at a minute of the same day the list wakes, draws nothing
// and waits for the next minute, where it drew every row again.
TEST_F(ColunaDasTarefasTest, AMinuteOfTheSameDayWakesTheListWithoutDrawingIt)
{
    adiante = agora.secsTo(QDateTime(agora.date(), QTime(12, 0, 50)));
    Tarefa amanha = linha(QStringLiteral("t1"), QStringLiteral("Ligar para a loja"), 1);
    amanha.vence = QDateTime(agora.date().addDays(1), QTime(9, 0));
    Tarefa atrasada = linha(QStringLiteral("t2"), QStringLiteral("Pagar a conta"), 2);
    atrasada.vence = QDateTime(agora.date().addDays(-3), QTime(9, 0));
    abrir({amanha, atrasada});
    const QImage antes = telaDaColunaDasTarefas(coluna.get());
    auto *relogio = coluna->lista()->findChild<QTimer *>(QStringLiteral("relogioDasTarefas"));
    ASSERT_NE(relogio, nullptr);
    ASSERT_TRUE(relogio->isActive());

    adiante += 15;
    PinturasDaPortaDasTarefas pinturas(porta());
    ASSERT_TRUE(QMetaObject::invokeMethod(relogio, "timeout"));
    EXPECT_EQ(telaDaColunaDasTarefas(coluna.get()), antes);
    EXPECT_EQ(pinturas.vezes, 0);
    EXPECT_TRUE(relogio->isActive());
}

// The due words read the day alone: a new minute keeps every row's height by number, so the
// list's wake at each minute checks nothing, and the day's turn looks them all up again.
TEST_F(ColunaDasTarefasTest, TheRowsHeightsHoldThroughTheDayAndAreLookedUpWhenItTurns)
{
    adiante = agora.secsTo(QDateTime(agora.date(), QTime(12, 0)));
    Tarefa t = linha(QStringLiteral("t1"), QStringLiteral("Ligar para a loja"), 1);
    t.vence = QDateTime(agora.date().addDays(1), QTime(9, 0));
    abrir({t});
    DelegadoDasTarefas *delegado = coluna->delegado();
    const int largura = porta()->width();
    const int row = linhaDe(QStringLiteral("t1"));
    delegado->validarMedidas(largura);
    ASSERT_GT(delegado->alturaPorNumero(row), 0);
    const struct
    {
        const char *quando;
        qint64 segundos;
        bool guardada;
    } passos[] = {{"a minute later", 60, true},
                  {"the afternoon", 5 * 3600, true},
                  {"the next day", 12 * 3600, false}};
    for (const auto &p : passos) {
        SCOPED_TRACE(p.quando);
        adiante += p.segundos;
        delegado->validarMedidas(largura);
        EXPECT_EQ(delegado->alturaPorNumero(row) > 0, p.guardada);
        coluna->lista()->doItemsLayout();
        EXPECT_GT(delegado->alturaPorNumero(row), 0);
    }
}

// A short list whose rows differ in height, all in view, the way writes from outside change it.
class EscritaNaColunaDasTarefasTest : public ColunaDasTarefasTest
{
protected:
    void SetUp() override
    {
        ColunaDasTarefasTest::SetUp();
        for (int i = 0; i < 8; ++i) {
            Tarefa t = linha(QStringLiteral("t%1").arg(i),
                             QStringLiteral("Tarefa %1 ").arg(i)
                                 + QStringLiteral("de título mais comprido ").repeated(i % 3),
                             10 * (i + 1));
            if (i % 3 == 1)
                t.vence = agora.addDays(1);
            tarefas.append(t);
        }
        abrir(tarefas);
        coluna->medirTodasAsLinhas();
        ASSERT_FALSE(coluna->medindoLinhas());
        ASSERT_TRUE(porta()->rect().contains(retangulo(linhaDe(QStringLiteral("t7")))))
            << "every row in view";
        telaDaColunaDasTarefas(coluna.get());
    }

    // The store written as an agent would, and the loop run until the column settles.
    void gravarDeFora()
    {
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
        modelo->cargaDasTarefas().carregarTarefas();
        QApplication::processEvents();
        QTRY_VERIFY(!coluna->medindoLinhas());
        QApplication::processEvents();
    }

    static Tarefa &daLista(QList<Tarefa> &lista, const QString &id)
    {
        return *std::find_if(
            lista.begin(), lista.end(), [&id](const Tarefa &t) { return t.id == id; });
    }

    // A column made now over the same state, as the screen shows it.
    QImage telaFresca(const std::optional<QPalette> &paleta = std::nullopt) const
    {
        ColunaDasTarefas fresca(modelo->colunaDeTarefas(), 1.0, false);
        if (paleta)
            fresca.lista()->setPalette(*paleta);
        fresca.resize(coluna->size());
        fresca.show();
        QApplication::processEvents();
        fresca.medirTodasAsLinhas();
        return telaDaColunaDasTarefas(&fresca);
    }

    QList<Tarefa> tarefas;
};

TEST_F(EscritaNaColunaDasTarefasTest, AWrittenTaskRedrawsOnlyTheRowsItMovesAndLooksAsAFreshColumn)
{
    Tarefa secao = linha(QStringLiteral("s1"), QStringLiteral("Fase 2"), 55);
    secao.tipo = Tarefa::Tipo::cabecalho;
    const struct
    {
        const char *nome;
        std::function<void(QList<Tarefa> &)> mudar;
        // The first task whose row may be drawn again; those above it stay as drawn.
        QString primeira;
        // The rows of the list as the model tells them, by kind and task.
        int linhas;
    } casos[] = {
        // The last task gets the thread line under it.
        {"appended",
         [this](QList<Tarefa> &l) {
             l.append(linha(QStringLiteral("n1"), QStringLiteral("Nova"), 90));
         },
         QStringLiteral("t7"),
         10},
        {"inserted in the middle",
         [this](QList<Tarefa> &l) {
             l.insert(4, linha(QStringLiteral("n2"), QStringLiteral("Outra nova"), 45));
         },
         QStringLiteral("n2"),
         11},
        {"title grown",
         [](QList<Tarefa> &l) {
             daLista(l, QStringLiteral("t5")).titulo
                 = QStringLiteral("Tarefa 5 agora com um título bem mais longo");
         },
         QStringLiteral("t5"),
         11},
        {"removed",
         [](QList<Tarefa> &l) {
             l.removeIf([](const Tarefa &t) { return t.id == QLatin1String("t2"); });
         },
         QStringLiteral("t3"),
         10},
        // The task above a section loses its thread line.
        {"section inserted",
         [secao](QList<Tarefa> &l) { l.append(secao); },
         QStringLiteral("t4"),
         11},
        {"moved to the top",
         [](QList<Tarefa> &l) { daLista(l, QStringLiteral("t6")).ordem = 1; },
         QStringLiteral("t6"),
         11},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.mudar(tarefas);
        DelegadoDasTarefas *delegado = coluna->delegado();
        int resetadas = 0;
        QObject::connect(coluna->modeloDasTarefas(),
                         &QAbstractItemModel::modelReset,
                         coluna.get(),
                         [&resetadas] { ++resetadas; });
        const int largura = porta()->width();
        PinturasDaPortaDasTarefas pinturas(porta());
        gravarDeFora();
        EXPECT_EQ(resetadas, 0);
        ASSERT_EQ(coluna->modeloDasTarefas()->rowCount(), caso.linhas);

        const int primeira = linhaDe(caso.primeira);
        ASSERT_GE(primeira, 0);
        const QList<int> frescas = alturasFrescas();
        for (int row = 0; row < coluna->modeloDasTarefas()->rowCount(); ++row) {
            const auto &l = coluna->modeloDasTarefas()->linha(row);
            EXPECT_TRUE(delegado->medida(row, l, largura)) << "row " << row;
            EXPECT_EQ(retangulo(row).height(), frescas.at(row)) << "row " << row;
            if (row < primeira) {
                EXPECT_FALSE(pinturas.pintado.intersects(retangulo(row)))
                    << "row " << row << " above the change was drawn again";
            }
        }
        EXPECT_GT(pinturas.vezes, 0);
        EXPECT_TRUE(telaDaColunaDasTarefas(coluna.get()) == telaFresca());
    }
}

TEST_F(EscritaNaColunaDasTarefasTest, AWriteThatLeavesTheListAsItWasDrawsNothing)
{
    PinturasDaPortaDasTarefas pinturas(porta());
    // Another project's list changed; this one was read again all the same.
    gravarDeFora();
    EXPECT_EQ(pinturas.vezes, 0);

    // A task changed in a way its row does not show (its creation instant).
    tarefas[3].criadaEm = tarefas[3].criadaEm.addSecs(-60);
    gravarDeFora();
    const QRect linha = retangulo(linhaDe(QStringLiteral("t3")));
    EXPECT_TRUE(QRegion(linha).contains(pinturas.pintado.boundingRect()))
        << "only the changed task's row";
    EXPECT_TRUE(telaDaColunaDasTarefas(coluna.get()) == telaFresca());
}

TEST_F(EscritaNaColunaDasTarefasTest, AWriteAfterTheClockTurnedShowsTheDueWordsOfTheNewTime)
{
    // Due words of every kind: in minutes, today, tomorrow, days ago.
    tarefas[0].vence = agora.addSecs(3 * 60);
    tarefas[0].comHora = true;
    tarefas[2].vence = agora.addSecs(2 * 3600);
    tarefas[2].comHora = true;
    tarefas[3].vence = agora.addDays(-2);
    tarefas[3].tags = QStringList{QStringLiteral("casa"), QStringLiteral("mercado")};
    gravarDeFora();
    for (const qint64 segundos : {60, 3600, 86400, 3 * 86400, 86400}) {
        SCOPED_TRACE(segundos);
        adiante += segundos;
        // The write touches another task: the column is rebuilt at the new time.
        daLista(tarefas, QStringLiteral("t6")).titulo += QStringLiteral(" +");
        gravarDeFora();
        const QList<int> frescas = alturasFrescas();
        for (int row = 0; row < coluna->modeloDasTarefas()->rowCount(); ++row)
            EXPECT_EQ(retangulo(row).height(), frescas.at(row)) << "row " << row;
        EXPECT_TRUE(telaDaColunaDasTarefas(coluna.get()) == telaFresca());
    }
}

// A write looks the rows over before and after with the view's option made once; the rows
// drawn later follow the view as it is then.
TEST_F(EscritaNaColunaDasTarefasTest, RowsDrawnAfterAWriteFollowTheListsPaletteOfThen)
{
    tarefas.append(linha(QStringLiteral("n1"), QStringLiteral("Nova"), 90));
    gravarDeFora();
    const QImage antes = telaDaColunaDasTarefas(coluna.get());
    QPalette paleta = coluna->lista()->palette();
    for (const auto papel : {QPalette::Text, QPalette::WindowText, QPalette::Highlight})
        paleta.setColor(papel, QColor(200, 30, 30));
    coluna->lista()->setPalette(paleta);
    const QImage depois = telaDaColunaDasTarefas(coluna.get());
    EXPECT_FALSE(depois == antes) << "the palette shows in the rows";
    EXPECT_TRUE(depois == telaFresca(paleta));
}

TEST_F(ListaLongaDasTarefasTest, TheScrollBarIsDrawnAgainOnlyWhenItLooksOtherwise)
{
    abrirLonga(120);
    coluna->medirTodasAsLinhas();
    telaDaColunaDasTarefas(coluna.get());
    ASSERT_TRUE(barra()->isVisible());
    PinturasDaPortaDasTarefas pinturas(barra());
    // A step the bar does not draw.
    barra()->setSingleStep(barra()->singleStep() + 1);
    telaDaColunaDasTarefas(coluna.get());
    EXPECT_EQ(pinturas.vezes, 0);

    // Tasks appended and one taken away: the bar on the screen is the one a fresh column draws.
    QList<Tarefa> tarefas = abertas;
    for (int i = 0; i < 3; ++i) {
        if (i == 2)
            tarefas.removeFirst();
        else
            tarefas.append(linha(QStringLiteral("n%1").arg(i),
                                 QStringLiteral("Nova ")
                                     + QStringLiteral("com um título que se estende ").repeated(3),
                                 500 + i));
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
        modelo->cargaDasTarefas().carregarTarefas();
        QTRY_VERIFY(!coluna->medindoLinhas());
        const QImage tela = telaDaColunaDasTarefas(coluna.get());
        const auto fresca = colunaFresca();
        EXPECT_EQ(tela, telaDaColunaDasTarefas(fresca.get())) << "write " << i;
    }
}

// The bars and the viewport are placed before a layout only when what they follow changed:
// a list that comes to need the bar and stops needing it shows as a fresh column does.
TEST_F(ListaLongaDasTarefasTest, TheBarComesAndGoesAsInAFreshColumn)
{
    abrirLonga(40);
    const QList<Tarefa> todas = abertas;
    for (const int quantas : {2, 40, 3, 40, 39}) {
        SCOPED_TRACE(quantas);
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), todas.first(quantas)}}));
        modelo->cargaDasTarefas().carregarTarefas();
        QTRY_VERIFY(!coluna->medindoLinhas());
        const QImage tela = telaDaColunaDasTarefas(coluna.get());
        const auto fresca = colunaFresca();
        EXPECT_EQ(barra()->isVisible(), quantas > 3);
        EXPECT_EQ(barra()->isVisible(), fresca->lista()->verticalScrollBar()->isVisible());
        EXPECT_EQ(porta()->geometry(), fresca->lista()->viewport()->geometry());
        EXPECT_EQ(barra()->maximum(), fresca->lista()->verticalScrollBar()->maximum());
        EXPECT_EQ(tela, telaDaColunaDasTarefas(fresca.get()));
    }
}

// The list places its rows itself: a plain view given the same model and delegate is the
// reference for where they lie, how the bar reads and what is drawn.
class ReferenciaDaListaDasTarefas final
{
public:
    explicit ReferenciaDaListaDasTarefas(QListView *lista)
        : m_lista(lista)
    {
        m_vista.setSelectionMode(QAbstractItemView::NoSelection);
        m_vista.setFrameShape(QFrame::NoFrame);
        m_vista.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Its viewport as wide as the list's from the start: the shared delegate's heights
        // follow the width asked with.
        m_vista.setVerticalScrollBarPolicy(lista->verticalScrollBar()->isVisible()
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
        m_vista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_vista.setResizeMode(QListView::Adjust);
        m_vista.setStyleSheet(lista->styleSheet());
        m_vista.viewport()->setAutoFillBackground(false);
        m_vista.resize(lista->size());
        m_vista.setModel(lista->model());
        m_vista.setItemDelegate(lista->itemDelegate());
        m_vista.show();
    }

    // Both laid out from the delegate as it is now, the reference scrolled as the list is.
    void dispor()
    {
        m_lista->doItemsLayout();
        ASSERT_EQ(m_vista.viewport()->size(), m_lista->viewport()->size());
        m_vista.doItemsLayout();
        m_vista.verticalScrollBar()->setValue(m_lista->verticalScrollBar()->value());
    }

    void comparar(const std::string &onde)
    {
        const QScrollBar *a = m_lista->verticalScrollBar();
        const QScrollBar *b = m_vista.verticalScrollBar();
        EXPECT_EQ(a->minimum(), b->minimum()) << onde;
        EXPECT_EQ(a->maximum(), b->maximum()) << onde;
        EXPECT_EQ(a->pageStep(), b->pageStep()) << onde;
        EXPECT_EQ(a->singleStep(), b->singleStep()) << onde;
        ASSERT_EQ(a->value(), b->value()) << onde;
        EXPECT_EQ(m_lista->horizontalScrollBar()->maximum(),
                  m_vista.horizontalScrollBar()->maximum())
            << onde;
        const int largura = m_lista->viewport()->width();
        const QAbstractItemModel *m = m_lista->model();
        for (int row = 0; row < m->rowCount(); ++row) {
            const QModelIndex index = m->index(row, 0);
            const QRect r = m_vista.visualRect(index);
            ASSERT_EQ(m_lista->visualRect(index), r) << onde << " row " << row;
            for (const int x : {-1, 0, largura - 1, largura})
                for (const int y : {r.top() - 1, r.top(), r.bottom(), r.bottom() + 1}) {
                    const QPoint p(x, y);
                    ASSERT_EQ(m_lista->indexAt(p), m_vista.indexAt(p))
                        << onde << " row " << row << " at " << x << "," << y;
                }
        }
        const QImage desenho = pintura(m_lista);
        EXPECT_EQ(desenho, pintura(&m_vista)) << onde;
        // Not two blank pictures.
        QImage branca(desenho.size(), desenho.format());
        branca.fill(Qt::white);
        EXPECT_NE(desenho, branca) << onde;
    }

    QListView &vista() { return m_vista; }

private:
    // The rows alone, without what the column lays over them.
    static QImage pintura(QListView *view)
    {
        QImage img(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        view->viewport()->render(&img, {}, {}, QWidget::DrawWindowBackground);
        return img;
    }

    QListView *m_lista;
    QListView m_vista;
};

TEST_F(ListaLongaDasTarefasTest, RowsLieWhereAPlainViewOfTheSameRowsPutsThem)
{
    struct Forma
    {
        int tarefas;
        bool medidas;
    };
    // Empty (the end row alone), short of the viewport, long with heights guessed and measured.
    for (const Forma forma :
         {Forma{0, false}, Forma{3, false}, Forma{240, false}, Forma{240, true}}) {
        abrirLonga(forma.tarefas);
        if (forma.medidas)
            coluna->medirTodasAsLinhas();
        ReferenciaDaListaDasTarefas referencia(coluna->lista());
        const std::string nome = std::to_string(forma.tarefas) + (forma.medidas ? " measured" : "");
        QScrollBar *barra = coluna->lista()->verticalScrollBar();
        for (const int valor :
             {0, 1, barra->maximum() / 2, barra->maximum() - 1, barra->maximum()}) {
            barra->setValue(valor);
            referencia.dispor();
            referencia.comparar(nome + " at " + std::to_string(valor));
        }
        if (!forma.medidas)
            continue;
        // Brought into view from anywhere the same way.
        const QAbstractItemModel *m = coluna->lista()->model();
        for (const int row : {0, m->rowCount() / 2, m->rowCount() - 1})
            for (const auto dica : {QAbstractItemView::EnsureVisible,
                                    QAbstractItemView::PositionAtTop,
                                    QAbstractItemView::PositionAtBottom,
                                    QAbstractItemView::PositionAtCenter}) {
                coluna->lista()->scrollTo(m->index(row, 0), dica);
                referencia.vista().scrollTo(m->index(row, 0), dica);
                EXPECT_EQ(barra->value(), referencia.vista().verticalScrollBar()->value())
                    << "row " << row << " hint " << int(dica);
                barra->setValue(barra->maximum() / 3);
                referencia.vista().verticalScrollBar()->setValue(barra->value());
            }
    }
}

TEST_F(ColunaDasTarefasTest, ATaskRowTellsAScreenReaderWhatItShowsAndTheFocusedOneIsTold)
{
    Tarefa feita = linha(QStringLiteral("tar-1"), QStringLiteral("Trocar a foto"), 1);
    feita.concluidaEm = agora.addSecs(-60);
    Tarefa comPrazo = linha(QStringLiteral("tar-2"), QStringLiteral("Revisar o texto"), 2);
    comPrazo.vence = agora.addDays(2);
    comPrazo.tags = QStringList{QStringLiteral("urgente")};
    modelo->setMostrarConcluidasNasTarefas(true);
    abrir({feita, comPrazo});
    const auto celula = [this](const QString &id) {
        return QAccessible::queryAccessibleInterface(coluna->lista())
            ->tableInterface()
            ->cellAt(linhaDe(id), 0);
    };
    ASSERT_GE(linhaDe(QStringLiteral("tar-1")), 0);
    QAccessibleInterface *a = celula(QStringLiteral("tar-1"));
    QAccessibleInterface *b = celula(QStringLiteral("tar-2"));
    EXPECT_EQ(b->role(), QAccessible::ListItem);
    EXPECT_TRUE(a->state().checkable);
    EXPECT_TRUE(a->state().checked);
    EXPECT_TRUE(b->state().checkable);
    EXPECT_FALSE(b->state().checked);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Trocar a foto, concluída"));
    const QString nome = b->text(QAccessible::Name);
    EXPECT_TRUE(nome.startsWith(QStringLiteral("Revisar o texto, "))) << nome.toStdString();
    EXPECT_TRUE(nome.endsWith(QStringLiteral(", #urgente"))) << nome.toStdString();
    EXPECT_GT(nome.size(), QStringLiteral("Revisar o texto, , #urgente").size())
        << "the due date is said: " << nome.toStdString();

    OuvidoDoLeitor ouvido;
    modelo->setFoco(DemandsModel::Foco::tarefas);
    modelo->setTarefaEmFoco(QStringLiteral("tar-1"));
    modelo->setTarefaEmFoco(QStringLiteral("tar-2"));
    EXPECT_EQ(ouvido.focados().value(ouvido.focados().size() - 1),
              celula(QStringLiteral("tar-2"))->text(QAccessible::Name));
    EXPECT_TRUE(celula(QStringLiteral("tar-2"))->state().focused);
    EXPECT_FALSE(celula(QStringLiteral("tar-1"))->state().selected);
    // The checkbox still completes the row's task: the view's own check box takes no click.
    clicarEm(areas(linhaDe(QStringLiteral("tar-2"))).marcar.center());
    EXPECT_TRUE(celula(QStringLiteral("tar-2"))->state().checked);
}
