#include "gui/planner/ListaDoPlanejamento.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>

#include "PlanejamentoDeTeste.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/RotuloCortado.h"
#include "support/EscutaDoLeitor.h"

namespace {

class ListaDoPlanejamentoTest : public PlanejamentoDeTeste
{
protected:
    ListaDoPlanejamento &lista(PlanejamentoModelo &m)
    {
        vista = std::make_unique<ListaDoPlanejamento>(m);
        vista->resize(330, 700);
        vista->show();
        processar();
        return *vista;
    }
    void TearDown() override
    {
        vista.reset();
        PlanejamentoDeTeste::TearDown();
    }

    Tarefa tarefa(const char *id, const char *hora)
    {
        return tarefaDoDia(QString::fromLatin1(id),
                           local(QByteArray("2024-05-01 ").append(hora).constData()));
    }

    // A day long enough that most of its rows are out of view: three lists of tasks of every
    // kind a row has, with short and wrapping titles.
    void diaLongo(int quantas)
    {
        CaixaDeTarefas::Mapa mapa;
        PlanoDoDia plano;
        for (int i = 0; i < quantas; ++i) {
            Tarefa t = tarefa(qPrintable(QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0'))),
                              "10:00");
            if (i % 3 == 0)
                t.titulo = QStringLiteral("Revisar a página de preços, o texto do rodapé e o "
                                          "contraste dos botões no modo escuro %1")
                               .arg(i);
            t.comHora = i % 4 == 0;
            if (i % 5 == 0) {
                t.repeticaoTipo = QStringLiteral("semanal");
                t.repeticaoPadrao = QStringLiteral("seg");
            }
            if (i % 7 == 0)
                plano.blocos.append(blocoEm(t.id, 480 + 15 * (i % 40)));
            if (i % 11 == 0)
                plano.foraDeHoje.append(t.id);
            mapa[QStringLiteral("Lista %1").arg(i * 3 / quantas)].append(t);
        }
        CaixaDeTarefas::gravar(mapa);
        escreverPlano(plano);
    }

    // Built rows of the list, by id.
    QSet<QString> construidas() const
    {
        QSet<QString> ids;
        for (const LinhaDoPlanejamento *l : vista->findChildren<LinhaDoPlanejamento *>())
            ids.insert(l->entrada().id);
        return ids;
    }

    std::unique_ptr<ListaDoPlanejamento> vista;
};

} // namespace

TEST_F(ListaDoPlanejamentoTest, GroupsFollowTheFirstAppearanceOfEachListAndPlanOnlyItemsComeLast)
{
    CaixaDeTarefas::gravar(
        {{QStringLiteral("Avel"), {tarefa("a1", "09:00"), tarefa("a2", "11:00")}},
         {QStringLiteral("Brisa"), {tarefa("b1", "10:00")}}});
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-0000000a"), QStringLiteral("Almoço")}};
    plano.blocos = {blocoEm(QStringLiteral("a1"), 570)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);

    QStringList donos;
    for (const PlanejamentoModelo::Entrada &e : m.paraHoje())
        donos.append(e.dono.value_or(QStringLiteral("-")));
    ASSERT_EQ(donos, (QStringList{"Avel", "Avel", "Brisa", "-"}));
    EXPECT_EQ(l.rotulosDosGrupos(), (QStringList{"AVEL", "BRISA", "SÓ NO PLANO"}));
    // Each group holds its rows in the list's order: A's two rows under its label.
    QStringList ordem;
    for (LinhaDoPlanejamento *linha : l.linhas())
        ordem.append(linha->entrada().id);
    EXPECT_EQ(ordem, (QStringList{"a1", "a2", "b1", "plano-0000000a"}));
    EXPECT_EQ(l.contagem()->text(), QStringLiteral("1 de 4 no horário"));
    EXPECT_FALSE(l.vazio()->isVisible());

    // The placed task: the accent clock, the secondary title and its time at the end.
    LinhaDoPlanejamento *colocada = l.linha(QStringLiteral("a1"));
    ASSERT_TRUE(colocada);
    EXPECT_EQ(colocada->icone(), QStringLiteral("clock.fill"));
    ASSERT_TRUE(colocada->horaNaGrade());
    EXPECT_EQ(colocada->horaNaGrade()->text(), QStringLiteral("09:30"));
    EXPECT_EQ(l.linha(QStringLiteral("b1"))->icone(), QStringLiteral("circle"));
    EXPECT_FALSE(l.linha(QStringLiteral("b1"))->horaNaGrade());
    EXPECT_NE(colocada->titulo()->palette().color(QPalette::WindowText),
              l.linha(QStringLiteral("b1"))->titulo()->palette().color(QPalette::WindowText));
}

TEST_F(ListaDoPlanejamentoTest, AnEmptyDaySaysSoAndRowsSetAsideFoldUnderTheirHeader)
{
    PlanejamentoModelo &vazio = abrir();
    ListaDoPlanejamento &l = lista(vazio);
    EXPECT_TRUE(l.vazio()->isVisible());
    EXPECT_EQ(l.vazio()->text(), QStringLiteral("Nada para este dia."));
    EXPECT_EQ(l.contagem()->text(), QStringLiteral("0 de 0 no horário"));
    EXPECT_FALSE(l.botaoDeFora()->isVisible());

    CaixaDeTarefas::gravar(
        {{QStringLiteral("Avel"), {tarefa("a1", "09:00"), tarefa("a2", "11:00")}}});
    PlanoDoDia plano;
    plano.foraDeHoje = {QStringLiteral("a1"), QStringLiteral("a2")};
    escreverPlano(plano);
    vista.reset();
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &comFora = lista(m);
    EXPECT_TRUE(comFora.vazio()->isVisible());
    ASSERT_TRUE(comFora.botaoDeFora()->isVisible());
    EXPECT_EQ(comFora.botaoDeFora()->findChild<QLabel *>(QStringLiteral("rotuloDeFora"))->text(),
              QStringLiteral("FORA DE HOJE · 2"));
    EXPECT_EQ(comFora.botaoDeFora()->accessibleName(), QStringLiteral("FORA DE HOJE · 2"));
    EXPECT_EQ(comFora.chevronDeFora(), QStringLiteral("chevron.right"));
    EXPECT_TRUE(comFora.linhas().isEmpty());

    comFora.botaoDeFora()->click();
    processar();
    EXPECT_EQ(comFora.chevronDeFora(), QStringLiteral("chevron.down"));
    ASSERT_EQ(comFora.linhas().size(), 2);
    EXPECT_EQ(comFora.linhas().first()->icone(), QStringLiteral("moon.zzz"));
    // Its button brings the row back.
    comFora.linhas().first()->botaoDeFora()->click();
    processar();
    EXPECT_EQ(m.plano().foraDeHoje, QStringList{QStringLiteral("a2")});
}

TEST_F(ListaDoPlanejamentoTest, ANarrowColumnCutsTheDayTitleAndKeepsTheCountWholeUnderIt)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Avel"), {tarefa("a1", "09:00")}}});
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    vista->resize(220, 700);
    processar();

    QLabel *contagem = l.contagem();
    const int direita = contagem->mapTo(vista.get(), QPoint(contagem->width(), 0)).x();
    EXPECT_GE(contagem->width(), contagem->sizeHint().width());
    EXPECT_LE(direita, vista->width());
    auto *dia = qobject_cast<RotuloCortado *>(l.dia());
    ASSERT_TRUE(dia);
    EXPECT_TRUE(dia->mostrado().endsWith(QChar(0x2026))) << dia->mostrado().toStdString();

    // With room, the title is whole.
    vista->resize(640, 700);
    processar();
    EXPECT_EQ(dia->mostrado(), dia->text());
    // The count sits under the day, which keeps the column's whole width.
    EXPECT_GE(contagem->mapTo(vista.get(), QPoint(0, 0)).y(),
              dia->mapTo(vista.get(), QPoint(0, dia->height())).y());
    EXPECT_EQ(dia->width(), contagem->width());
}

TEST_F(ListaDoPlanejamentoTest, TheNewItemFieldCreatesOnReturnAndStartsEmptyAfterEscape)
{
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    EXPECT_TRUE(l.botaoNovo()->isVisible());
    l.botaoNovo()->click();
    processar();
    ASSERT_TRUE(l.campoNovo()->isVisible());
    EXPECT_EQ(l.campoNovo()->placeholderText(), QStringLiteral("item novo — só no plano"));

    QTest::keyClicks(l.campoNovo(), QStringLiteral("rascunho"));
    QTest::keyClick(l.campoNovo(), Qt::Key_Escape);
    processar();
    EXPECT_FALSE(m.criandoItem());
    EXPECT_TRUE(m.plano().itens.isEmpty());

    m.setCriandoItem(true);
    processar();
    EXPECT_TRUE(l.campoNovo()->text().isEmpty());
    QTest::keyClicks(l.campoNovo(), QStringLiteral("   "));
    QTest::keyClick(l.campoNovo(), Qt::Key_Return);
    processar();
    EXPECT_FALSE(m.criandoItem());
    EXPECT_TRUE(m.plano().itens.isEmpty());

    m.setCriandoItem(true);
    processar();
    QTest::keyClicks(l.campoNovo(), QStringLiteral("Ligar pro banco"));
    QTest::keyClick(l.campoNovo(), Qt::Key_Return);
    processar();
    ASSERT_EQ(m.plano().itens.size(), 1);
    EXPECT_EQ(m.plano().itens.first().titulo, QStringLiteral("Ligar pro banco"));
    EXPECT_EQ(l.rotulosDosGrupos(), QStringList{QStringLiteral("SÓ NO PLANO")});
}

TEST_F(ListaDoPlanejamentoTest, AClickSelectsTheRowAndTakesTheFocusFromTheGrid)
{
    CaixaDeTarefas::gravar(
        {{QStringLiteral("Avel"), {tarefa("a1", "09:00"), tarefa("a2", "11:00")}}});
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    m.setNaLista(QStringLiteral("a2"));
    m.setFoco(PlanejamentoModelo::Foco::grade);
    processar();
    EXPECT_DOUBLE_EQ(l.linha(QStringLiteral("a2"))->opacidadeDoFundo(), 0.08);

    QTest::mouseClick(l.linha(QStringLiteral("a1")), Qt::LeftButton);
    processar();
    EXPECT_EQ(m.naLista(), QStringLiteral("a1"));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);
    EXPECT_DOUBLE_EQ(l.linha(QStringLiteral("a1"))->opacidadeDoFundo(), 0.18);
    EXPECT_DOUBLE_EQ(l.linha(QStringLiteral("a2"))->opacidadeDoFundo(), 0);
}

TEST_F(ListaDoPlanejamentoTest, RowsAreReadAsTheyLookAndTheSelectedOneIsToldWhileTheListHasTheFocus)
{
    Tarefa marcada = tarefa("a2", "11:00");
    marcada.comHora = true;
    CaixaDeTarefas::gravar({{QStringLiteral("Avel"), {tarefa("a1", "09:00"), marcada}}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("a1"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    LinhaDoPlanejamento *a1 = l.linha(QStringLiteral("a1"));
    LinhaDoPlanejamento *a2 = l.linha(QStringLiteral("a2"));
    EXPECT_EQ(interfaceDe(a1)->role(), QAccessible::ListItem);
    // The title, then the time it shows: the grid's for a1, the task's own for a2.
    EXPECT_EQ(interfaceDe(a1)->text(QAccessible::Name),
              a1->entrada().titulo + QStringLiteral(", ")
                  + ::tr("no horário às %@", QStringLiteral("09:00")));
    EXPECT_EQ(interfaceDe(a2)->text(QAccessible::Name),
              a2->entrada().titulo + QStringLiteral(", ")
                  + ::tr("hora marcada %@", *a2->entrada().hora));
    // The set-aside button: the words of its tool tip, the key apart.
    QAccessibleInterface *botao = interfaceDe(a1->botaoDeFora());
    EXPECT_EQ(botao->text(QAccessible::Name),
              traduzido(QStringLiteral("Não vou fazer hoje (x)")).chopped(4));
    EXPECT_EQ(botao->text(QAccessible::Description), QStringLiteral("x"));

    EscutaDoLeitor escuta;
    m.setFoco(PlanejamentoModelo::Foco::lista);
    m.setNaLista(QStringLiteral("a1"));
    m.setNaLista(QStringLiteral("a2"));
    processar();
    a2 = l.linha(QStringLiteral("a2"));
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), a2);
    EXPECT_TRUE(interfaceDe(a2)->state().selected);
    EXPECT_FALSE(interfaceDe(l.linha(QStringLiteral("a1")))->state().selected);

    // The grid takes the focus: the row stays selected and is no longer the focused one.
    escuta.esquecer();
    m.setFoco(PlanejamentoModelo::Foco::grade);
    processar();
    EXPECT_TRUE(escuta.mudouOFoco(a2));
    EXPECT_TRUE(escuta.focos().empty());
    EXPECT_TRUE(interfaceDe(a2)->state().selected);
    EXPECT_FALSE(interfaceDe(a2)->state().focused);
}

TEST_F(ListaDoPlanejamentoTest, TheSetAsideButtonLooksAndSizesAsABorderlessStyledToolButton)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Avel"), {tarefa("a1", "09:00")}}});
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    QToolButton *botao = l.linha(QStringLiteral("a1"))->botaoDeFora();
    ASSERT_TRUE(botao);

    // The button as a style sheet drew it, beside the row's.
    QWidget pai;
    pai.setPalette(botao->palette());
    auto *estilizado = new QToolButton(&pai);
    estilizado->setAutoRaise(true);
    estilizado->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    estilizado->setIcon(botao->icon());
    estilizado->setIconSize(botao->iconSize());
    pai.show();
    processar();
    EXPECT_EQ(botao->sizeHint(), estilizado->sizeHint());
    EXPECT_EQ(botao->minimumSizeHint(), estilizado->minimumSizeHint());

    estilizado->resize(botao->size());
    const auto imagem = [](QToolButton *b) {
        QImage i(b->size(), QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        b->render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
        return i;
    };
    EXPECT_EQ(imagem(botao), imagem(estilizado));
}

TEST_F(ListaDoPlanejamentoTest, ARowScrolledIntoViewIsBuiltThereAndTakesAClick)
{
    diaLongo(150);
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    ASSERT_EQ(l.quantasLinhas(), 150 - 14);
    const QSet<QString> antes = construidas();
    EXPECT_LT(antes.size(), 40);
    EXPECT_EQ(l.rotulosDosGrupos(), (QStringList{"LISTA 0", "LISTA 1", "LISTA 2"}));

    QScrollBar *barra = l.rolagem()->verticalScrollBar();
    barra->setValue(barra->maximum() / 2);
    processar();
    QWidget *janela = l.rolagem()->viewport();
    // The row under the middle of the view, or the next one down: the middle may fall in the
    // gap between two rows, wherever the measuring still under way has put them.
    LinhaDoPlanejamento *linha = nullptr;
    for (int y = janela->height() / 2; !linha && y < janela->height(); ++y) {
        QWidget *w = janela->childAt(QPoint(janela->width() / 2, y));
        while (w && !qobject_cast<LinhaDoPlanejamento *>(w))
            w = w->parentWidget();
        linha = qobject_cast<LinhaDoPlanejamento *>(w);
    }
    ASSERT_TRUE(linha);
    EXPECT_FALSE(antes.contains(linha->entrada().id));
    EXPECT_TRUE(linha->isVisible());

    QTest::mouseClick(linha, Qt::LeftButton);
    processar();
    EXPECT_EQ(m.naLista(), linha->entrada().id);
    EXPECT_DOUBLE_EQ(linha->opacidadeDoFundo(), 0.18);
    // Asking for a row builds it, in the list's order.
    EXPECT_EQ(l.linha(QStringLiteral("t149"))->entrada().id, QStringLiteral("t149"));
    EXPECT_EQ(l.linhas().size(), 150 - 14);
    EXPECT_EQ(construidas().size(), 150 - 14);
}

TEST_F(ListaDoPlanejamentoTest, AKeyboardMoveToARowNotBuiltBuildsItSelectsItAndBringsItIntoView)
{
    diaLongo(150);
    PlanejamentoModelo &m = abrir();
    ListaDoPlanejamento &l = lista(m);
    const QStringList ids = [&] {
        QStringList todos;
        for (const PlanejamentoModelo::Entrada &e : m.paraHoje())
            todos.append(e.id);
        return todos;
    }();
    ASSERT_FALSE(construidas().contains(ids.last()));

    m.setNaLista(ids.at(ids.size() - 2));
    processar();
    ASSERT_TRUE(construidas().contains(ids.at(ids.size() - 2)));
    ASSERT_FALSE(construidas().contains(ids.last()));
    m.tecla(Tecla::de(Tecla::baixo));
    processar();
    EXPECT_EQ(m.naLista(), ids.last());
    ASSERT_TRUE(construidas().contains(ids.last()));
    LinhaDoPlanejamento *ultima = l.linha(ids.last());
    EXPECT_GT(ultima->opacidadeDoFundo(), 0);
    const auto naVista = [&] {
        const QRect r(ultima->mapTo(l.rolagem()->viewport(), QPoint(0, 0)), ultima->size());
        return ultima->isVisible() && l.rolagem()->viewport()->rect().contains(r);
    };
    QTRY_VERIFY(naVista());
}

TEST_F(ListaDoPlanejamentoTest, RowsMeasuredWithoutTheirWidgetsTakeThePlacesAndWidthOfBuiltOnes)
{
    diaLongo(90);
    // Every kind of row: an event set aside with a reply, in a column of a font of its own.
    Evento aceito = eventoAs(QStringLiteral("ev-1"), "13:00", "14:00");
    aceito.selfResponseStatus = QStringLiteral("accepted");
    naAgenda({aceito, eventoAs(QStringLiteral("ev-2"), "15:00", "16:00")});
    PlanejamentoModelo &m = abrir();
    m.alternarForaDeHoje(QStringLiteral("evento:ev-1"));
    m.alternarForaDeHoje(QStringLiteral("evento:ev-2"));
    m.setMostrarForaDeHoje(true);
    QWidget pai;
    QFont fonte = pai.font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    pai.setFont(fonte);
    auto *l = new ListaDoPlanejamento(m, &pai);
    pai.resize(330, 500);
    l->resize(330, 500);
    pai.show();
    processar();
    ASSERT_TRUE(l->findChild<QWidget *>(QStringLiteral("linhasDeFora"))->isVisible());

    for (const char *nome : {"linhasDeHoje", "linhasDeFora"}) {
        SCOPED_TRACE(nome);
        auto *lista = l->findChild<ListaSobDemanda *>(QLatin1String(nome));
        ASSERT_TRUE(lista);
        ASSERT_GT(lista->quantas(), 8);
        lista->medirTudo();
        QList<QRect> medidos;
        for (int i = 0; i < lista->quantas(); ++i)
            medidos.append(lista->lugar(i));
        const int larguraMedida = lista->minimumSizeHint().width();
        const int alturaMedida = lista->heightForWidth(lista->width());
        (void)l->linhas();
        for (int i = 0; i < lista->quantas(); ++i)
            ASSERT_EQ(lista->lugar(i), medidos.at(i)) << i;
        EXPECT_EQ(lista->minimumSizeHint().width(), larguraMedida);
        EXPECT_EQ(lista->heightForWidth(lista->width()), alturaMedida);
    }
    EXPECT_TRUE(l->linha(QStringLiteral("evento:ev-1"))
                    ->findChild<QWidget *>(QStringLiteral("respostaDoEvento")));
}
