#include "gui/mainwindow/list/ColunaDaLista.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/ListaDeProjetos.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/OuvidoDoLeitor.h"
#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"
#include "gui/mainwindow/list/DelegadoDaLista.h"
#include "gui/mainwindow/list/ModeloDaLista.h"
#include "support/RegiaoPintada.h"

using TipoDaLista = ModeloDaLista::Tipo;

namespace {

// Another delegate's rows, counting how many times the view measures one.
class ContaMedidas final : public QStyledItemDelegate
{
public:
    explicit ContaMedidas(QAbstractItemDelegate *delegado)
        : original(delegado)
    {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++medidas;
        return original->sizeHint(option, index);
    }
    void
    paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        original->paint(p, option, index);
    }
    QAbstractItemDelegate *original;
    mutable int medidas = 0;
};

} // namespace

class ColunaDaListaTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        carregar(
            {threadDeTeste(
                 QStringLiteral("alfa-0001"), QStringLiteral("Alfa"), QStringLiteral("voz"), 0),
             threadDeTeste(
                 QStringLiteral("beta-0002"), QStringLiteral("Beta"), QStringLiteral("manual"), 10),
             threadDeTeste(
                 QStringLiteral("alfa-0003"), QStringLiteral("Alfa"), QStringLiteral("voz"), 20)});
        coluna = std::make_unique<ColunaDaLista>(modelo->daLista(), *acoes);
        coluna->resize(330, 700);
        coluna->show();
    }
    QList<TipoDaLista> tipos() const
    {
        QList<TipoDaLista> out;
        for (int i = 0; i < coluna->modeloDaLista()->rowCount(); ++i)
            out.append(coluna->modeloDaLista()->linha(i).tipo);
        return out;
    }
    QAction *item(QMenu *menu, const QString &titulo)
    {
        for (QAction *a : menu->actions()) {
            if (a->text() == titulo)
                return a;
        }
        return nullptr;
    }
    ThreadDeDemandas thread(const QString &chave)
    {
        for (const ThreadDeDemandas &t : modelo->threads()) {
            if (t.chave == chave)
                return t;
        }
        return {};
    }

    std::unique_ptr<ColunaDaLista> coluna;
};

TEST_F(ColunaDaListaTest, GroupsAndRowsFollowTheProjectFilter)
{
    EXPECT_EQ(tipos(),
              (QList<TipoDaLista>{TipoDaLista::cabecalho,
                                  TipoDaLista::thread,
                                  TipoDaLista::thread,
                                  TipoDaLista::cabecalho,
                                  TipoDaLista::thread}));
    modelo->setFiltroProjeto(QStringLiteral("Alfa"));
    EXPECT_EQ(tipos(), (QList<TipoDaLista>{TipoDaLista::thread, TipoDaLista::thread}))
        << "no group headers under a filter";
    EXPECT_EQ(coluna->filtroDeProjeto()->text(), QStringLiteral("Alfa"));
    EXPECT_TRUE(coluna->menuDoProjeto()->isVisible());
    modelo->setFiltroProjeto(std::nullopt);
    EXPECT_EQ(coluna->filtroDeProjeto()->text(), QStringLiteral("Todos os projetos"));
    EXPECT_FALSE(coluna->menuDoProjeto()->isVisible());
    EXPECT_FALSE(coluna->arquivado()->isVisible());
}

TEST_F(ColunaDaListaTest, EmptyStateByTabAndTriageHidesIt)
{
    carregar({});
    EXPECT_EQ(tipos(), QList<TipoDaLista>{TipoDaLista::vazio});
    const QModelIndex vazio = coluna->modeloDaLista()->index(0);
    EXPECT_EQ(vazio.data().toString(), QStringLiteral("Nenhuma thread aberta."));
    coluna->aba(true)->click();
    EXPECT_TRUE(modelo->mostrarEncerradas());
    EXPECT_EQ(coluna->modeloDaLista()->index(0).data().toString(),
              QStringLiteral("Nenhuma thread arquivada."));
    EXPECT_EQ(coluna->aba(true)->property("ativa").toBool(), true);
    EXPECT_EQ(coluna->aba(false)->text(), QStringLiteral("Abertas  0"));
    // The tabs' look follows the tab, through reloads that leave the tab as it was.
    const auto olhar = [this](bool arquivadas) {
        const QPushButton *b = coluna->aba(arquivadas);
        return std::make_pair(b->font().weight(), b->styleSheet());
    };
    const auto ativa = olhar(true);
    const auto inativa = olhar(false);
    EXPECT_NE(ativa, inativa);
    carregar({});
    EXPECT_EQ(olhar(true), ativa);
    EXPECT_EQ(olhar(false), inativa);
    coluna->aba(false)->click();
    EXPECT_EQ(olhar(false), ativa);
    EXPECT_EQ(olhar(true), inativa);
    coluna->aba(true)->click();

    DemandsModel::EmTriagem t;
    t.chave = QStringLiteral("t1");
    t.texto = QStringLiteral("arrumar o site");
    t.fase.tipo = DemandsModel::EmTriagem::Fase::Tipo::roteando;
    t.em = QDateTime::currentDateTimeUtc();
    modelo->setTriagem({t});
    EXPECT_EQ(tipos(), QList<TipoDaLista>{TipoDaLista::triagem});
    EXPECT_EQ(coluna->modeloDaLista()->index(0).data().toString(),
              QStringLiteral("arrumar o site"));

    // Once its thread is in the list the row goes, though the pipeline still holds it.
    carregar({threadDeTeste(QStringLiteral("t1"), QStringLiteral("Alfa"))});
    EXPECT_FALSE(tipos().contains(TipoDaLista::triagem));
    EXPECT_EQ(modelo->triagem().size(), 1);
}

TEST_F(ColunaDaListaTest, ClickingARowSelectsItFocusesTheListAndAsksForTheKeyboard)
{
    modelo->setFoco(DemandsModel::Foco::demandas);
    const int row = coluna->modeloDaLista()->linhaDaThread(QStringLiteral("beta-0002"));
    const QRect r = coluna->lista()->visualRect(coluna->modeloDaLista()->index(row));
    // Also on the row's blank part.
    QTest::mouseClick(
        coluna->lista()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 60, r.bottom() - 4));
    EXPECT_EQ(modelo->selecionada(), QStringLiteral("beta-0002"));
    EXPECT_TRUE(noLog(QStringLiteral("(clique na lista)")));
    EXPECT_EQ(modelo->foco(), DemandsModel::Foco::lista);
    EXPECT_TRUE(modelo->pedirTecladoNaJanela());
}

TEST_F(ColunaDaListaTest, ThreadMenuArchivesThroughAConfirmationAndUnarchivesAtOnce)
{
    std::unique_ptr<QMenu> menu(
        coluna->menuDaThread(thread(QStringLiteral("alfa-0001")), coluna.get()));
    ASSERT_TRUE(item(menu.get(), QStringLiteral("Arquivar")));
    EXPECT_FALSE(item(menu.get(), QStringLiteral("Transformar em thread de IA")));
    item(menu.get(), QStringLiteral("Arquivar"))->trigger();
    EXPECT_EQ(modelo->selecionada(), QStringLiteral("alfa-0001"));
    EXPECT_EQ(modelo->confirmandoEncerramento(), QStringLiteral("alfa-0001"));
    EXPECT_TRUE(tomarChamadas().isEmpty());

    auto *strip = coluna->confirmacao(QStringLiteral("alfa-0001"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->titulo(), QStringLiteral("Tirar da visão geral?"));
    EXPECT_EQ(strip->subtitulo(), QStringLiteral("Continua na lista do projeto."));
    strip->botaoConfirmar()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->confirmandoEncerramento(), std::nullopt);
    EXPECT_TRUE(thread(QStringLiteral("alfa-0001")).foraDoGeral)
        << "confirming takes the thread out of the overview";
    EXPECT_EQ(tipos().count(TipoDaLista::confirmacao), 0);

    // A thread shown as archived is unarchived at once, without selecting it.
    modelo->selecionar(QStringLiteral("alfa-0003"), QStringLiteral("teste"));
    std::unique_ptr<QMenu> outro(
        coluna->menuDaThread(thread(QStringLiteral("alfa-0001")), coluna.get()));
    ASSERT_TRUE(item(outro.get(), QStringLiteral("Desarquivar")));
    EXPECT_FALSE(item(outro.get(), QStringLiteral("Arquivar")));
    item(outro.get(), QStringLiteral("Desarquivar"))->trigger();
    EXPECT_FALSE(thread(QStringLiteral("alfa-0001")).foraDoGeral);
    EXPECT_EQ(modelo->confirmandoEncerramento(), std::nullopt);
    EXPECT_EQ(modelo->selecionada(), QStringLiteral("alfa-0003"));

    // Only a manual thread outside the Diary can become an agent thread.
    std::unique_ptr<QMenu> manual(
        coluna->menuDaThread(thread(QStringLiteral("beta-0002")), coluna.get()));
    EXPECT_TRUE(item(manual.get(), QStringLiteral("Transformar em thread de IA")));
    ThreadDeDemandas doDiario = thread(QStringLiteral("beta-0002"));
    doDiario.projeto = QStringLiteral("Diário");
    std::unique_ptr<QMenu> diario(coluna->menuDaThread(doDiario, coluna.get()));
    EXPECT_FALSE(item(diario.get(), QStringLiteral("Transformar em thread de IA")));
}

TEST_F(ColunaDaListaTest, DeleteConfirmationCancelsAndArchivingWinsWhenBothArePending)
{
    modelo->setConfirmandoExclusao(QStringLiteral("alfa-0003"));
    auto *strip = coluna->confirmacao(QStringLiteral("alfa-0003"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->titulo(), QStringLiteral("Apagar esta thread?"));
    EXPECT_TRUE(strip->subtitulo().isEmpty());
    modelo->setConfirmandoEncerramento(QStringLiteral("alfa-0003"));
    strip = coluna->confirmacao(QStringLiteral("alfa-0003"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->titulo(), QStringLiteral("Tirar da visão geral?"));
    modelo->setConfirmandoEncerramento(std::nullopt);
    strip = coluna->confirmacao(QStringLiteral("alfa-0003"));
    ASSERT_TRUE(strip);
    strip->botaoCancelar()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->confirmandoExclusao(), std::nullopt);
    EXPECT_EQ(tipos().count(TipoDaLista::confirmacao), 0);
}

TEST_F(ColunaDaListaTest, HeaderShowsStopAndVoiceStripOnlyForANewRequest)
{
    EXPECT_FALSE(coluna->parar()->isVisible());
    EXPECT_FALSE(coluna->faixaDeVoz()->isVisible());
    modelo->setDestinoDaVoz(
        DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::escrita, QStringLiteral("x")});
    modelo->setGravando(true);
    EXPECT_FALSE(coluna->parar()->isVisible());
    EXPECT_FALSE(coluna->faixaDeVoz()->isVisible());
    modelo->setGravando(false);
    modelo->setDestinoDaVoz(DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::nova, {}});
    modelo->setGravando(true);
    EXPECT_TRUE(coluna->parar()->isVisible());
    EXPECT_EQ(coluna->destinoDaVoz()->text(), QStringLiteral("pelo orquestrador"));
    int alternadas = 0;
    portas.pipeline.ganchos.aoAlternarGravacao = [&] { ++alternadas; };
    coluna->parar()->click();
    EXPECT_EQ(alternadas, 1) << "stopping goes through the recording toggle";

    // Transcribing what was said: the strip turns neutral and the stop button goes.
    modelo->setGravando(false);
    modelo->setTranscrevendo(true);
    EXPECT_FALSE(coluna->parar()->isVisible());
    EXPECT_TRUE(coluna->faixaDeVoz()->isVisible());
    // "Pedido por voz" while transcribing only beeps.
    QAction *voz = item(coluna->novo()->menu(), QStringLiteral("Pedido por voz"));
    ASSERT_TRUE(voz);
    voz->trigger();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(alternadas, 1);
    modelo->setTranscrevendo(false);
    EXPECT_FALSE(coluna->faixaDeVoz()->isVisible());

    // Filter text and its clear button.
    EXPECT_FALSE(coluna->limpar()->isVisible());
    QTest::keyClicks(coluna->filtro(), QStringLiteral("alf"));
    EXPECT_EQ(modelo->filtro(), QStringLiteral("alf"));
    EXPECT_TRUE(coluna->limpar()->isVisible());
    coluna->limpar()->click();
    EXPECT_EQ(modelo->filtro(), QString());
    EXPECT_EQ(coluna->filtro()->text(), QString());
}

TEST_F(ColunaDaListaTest, NewMenuRunsItsItemsAndDisablesTaskWithoutAProject)
{
    QStringList novas;
    portas.janelas.ganchos.aoNovaDemanda
        = [&](const std::optional<QString> &p) { novas.append(p.value_or(QStringLiteral("nil"))); };
    coluna->novo()->click();
    EXPECT_EQ(novas, QStringList{QStringLiteral("Alfa")})
        << "the button itself is the written request";
    QMenu *menu = coluna->novo()->menu();
    emit menu->aboutToShow();
    EXPECT_TRUE(item(menu, QStringLiteral("Tarefa"))->isEnabled());
    item(menu, QStringLiteral("Tarefa"))->trigger();
    EXPECT_EQ(
        tomarChamadas(),
        (QStringList{QStringLiteral("entrarNasTarefas"), QStringLiteral("criarTarefaNoFim")}));
    carregar({});
    emit menu->aboutToShow();
    EXPECT_FALSE(item(menu, QStringLiteral("Tarefa"))->isEnabled());
}

TEST_F(ColunaDaListaTest, RenamingOpensTheTitleFieldAndReturnConfirms)
{
    modelo->setTituloEditado(QStringLiteral("novo título"));
    modelo->setRenomeando(QStringLiteral("beta-0002"));
    QLineEdit *campo = coluna->campoDoTitulo();
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->text(), QStringLiteral("novo título"));
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("título do assunto"));
    EXPECT_EQ(campo->selectedText(), QStringLiteral("novo título")) << "typing replaces it";
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClicks(campo, QStringLiteral("!"));
    EXPECT_EQ(modelo->tituloEditado(), QStringLiteral("novo título!"));
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->renomeando(), std::nullopt);
    EXPECT_EQ(thread(QStringLiteral("beta-0002")).titulo, QStringLiteral("novo título!"));
    EXPECT_FALSE(coluna->campoDoTitulo() && coluna->campoDoTitulo()->isVisible());
}

TEST_F(ColunaDaListaTest, ChangingTheSelectionAmongFiveThousandThreadsRepaintsOnlyTwoRows)
{
    QList<ThreadDeDemandas> muitas;
    for (int i = 0; i < 5000; ++i)
        muitas.append(threadDeTeste(QStringLiteral("t-%1").arg(i, 5, 10, QLatin1Char('0')),
                                    QStringLiteral("Projeto %1").arg(i % 40),
                                    QStringLiteral("voz"),
                                    i));
    carregar(muitas);
    ASSERT_GT(coluna->modeloDaLista()->rowCount(), 5000);
    modelo->selecionar(muitas.at(3).chave, QStringLiteral("teste"));
    QSignalSpy recomecos(coluna->modeloDaLista(), &QAbstractItemModel::modelReset);
    QSignalSpy mudancas(coluna->modeloDaLista(), &QAbstractItemModel::dataChanged);
    modelo->selecionar(muitas.at(4000).chave, QStringLiteral("teste"));
    EXPECT_EQ(recomecos.count(), 0) << "a selection change rebuilds no rows";
    ASSERT_EQ(mudancas.count(), 2);
    QSet<QString> repintadas;
    for (const QList<QVariant> &m : std::as_const(mudancas)) {
        const auto de = m.at(0).toModelIndex();
        const auto ate = m.at(1).toModelIndex();
        EXPECT_EQ(de, ate);
        repintadas.insert(de.data(ModeloDaLista::ChaveRole).toString());
    }
    EXPECT_EQ(repintadas, (QSet<QString>{muitas.at(3).chave, muitas.at(4000).chave}));

    // Nor does it measure the rows again: their heights do not follow the selection.
    ContaMedidas contagem(coluna->lista()->itemDelegate());
    coluna->lista()->setItemDelegate(&contagem);
    coluna->lista()->visualRect(coluna->modeloDaLista()->index(0));
    contagem.medidas = 0;
    const QScrollBar *barra = coluna->lista()->verticalScrollBar();
    modelo->selecionar(muitas.at(4001).chave, QStringLiteral("teste"));
    const int row = coluna->modeloDaLista()->linhaDaThread(muitas.at(4001).chave);
    EXPECT_TRUE(coluna->lista()->viewport()->rect().contains(
        coluna->lista()->visualRect(coluna->modeloDaLista()->index(row))))
        << "the selected row came into view";
    EXPECT_GT(barra->value(), 0);
    EXPECT_LT(contagem.medidas, 10) << "no layout of every row";
    coluna->lista()->setItemDelegate(contagem.original);
}

TEST_F(ColunaDaListaTest, ArchivedBadgeShowsForAnArchivedFilteredProjectReadOncePerProject)
{
    const QString pasta = home.file(QStringLiteral("projects/alfa"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("projects/alfa/.quenvar.json"), R"({"arquivado":true})");
    ASSERT_FALSE(ListaDeProjetos::gravar(
        {QJsonObject{{"name", "Alfa"}, {"directory", pasta}},
         QJsonObject{{"name", "Beta"}, {"directory", home.file(QStringLiteral("beta"))}}}));

    modelo->setFiltroProjeto(QStringLiteral("Alfa"));
    EXPECT_TRUE(coluna->arquivado()->isVisible());
    // Redraws ask again; the metadata file is not read again for the same project.
    QFile::remove(pasta + QStringLiteral("/.quenvar.json"));
    modelo->selecionar(QStringLiteral("alfa-0003"), QStringLiteral("teste"));
    EXPECT_TRUE(coluna->arquivado()->isVisible());
    modelo->setFiltroProjeto(QStringLiteral("Beta"));
    EXPECT_FALSE(coluna->arquivado()->isVisible());
    modelo->setFiltroProjeto(QStringLiteral("Alfa"));
    EXPECT_FALSE(coluna->arquivado()->isVisible()) << "another project was read in between";
}

TEST_F(ColunaDaListaTest, TheRowTheKeysSelectComesIntoView)
{
    QList<ThreadDeDemandas> muitas;
    for (int i = 0; i < 60; ++i)
        muitas.append(threadDeTeste(QStringLiteral("t-%1").arg(i, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("Alfa"),
                                    QStringLiteral("voz"),
                                    i));
    carregar(muitas);
    modelo->setFiltroProjeto(QStringLiteral("Alfa"));
    QApplication::processEvents();
    const QRect visivel = coluna->lista()->viewport()->rect();
    const auto linhaNaTela = [this, &visivel] {
        const int row = coluna->modeloDaLista()->linhaDaThread(*modelo->selecionada());
        const QRect r = coluna->lista()->visualRect(coluna->modeloDaLista()->index(row));
        return visivel.contains(r);
    };
    modelo->selecionar(muitas.first().chave, QStringLiteral("teste"));
    for (int i = 0; i < 50; ++i)
        acoes->mover(1);
    ASSERT_EQ(modelo->selecionada(), muitas.at(50).chave);
    EXPECT_TRUE(linhaNaTela()) << "j scrolled the list down to the row";
    for (int i = 0; i < 45; ++i)
        acoes->mover(-1);
    ASSERT_EQ(modelo->selecionada(), muitas.at(5).chave);
    EXPECT_TRUE(linhaNaTela()) << "k scrolled it back up";
}

TEST_F(ColunaDaListaTest, TheHeaderKeepsItsHeightAndAReadableFilterUnderAProjectFilter)
{
    QWidget *cabecalho = coluna->findChild<QWidget *>(QStringLiteral("cabecalhoDaLista"));
    ASSERT_TRUE(cabecalho);
    const int altura = cabecalho->height();
    EXPECT_GE(altura, 104);
    for (const std::optional<QString> &filtro :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("Alfa"))}) {
        SCOPED_TRACE(filtro.value_or(QStringLiteral("no filter")).toStdString());
        modelo->setFiltroProjeto(filtro);
        QApplication::processEvents();
        EXPECT_EQ(cabecalho->height(), altura) << "the list starts at the same place";
        EXPECT_GE(coluna->filtro()->height(), coluna->filtro()->sizeHint().height());
        EXPECT_GE(coluna->filtroDeProjeto()->height(),
                  coluna->filtroDeProjeto()->minimumSizeHint().height());
        EXPECT_TRUE(
            cabecalho->rect().contains(QRect(coluna->filtroDeProjeto()->mapTo(cabecalho, QPoint()),
                                             coluna->filtroDeProjeto()->size())));
    }
}

namespace {

// What a row shows and where, to compare a list updated in place with one built anew.
struct Vista
{
    QStringList linhas;
};

// The thread as its row draws it: its fields and each record's state.
QString assinaturaDe(const ThreadDeDemandas &t)
{
    QString out = QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(t.chave, t.titulo, t.projeto, t.ultimaEm.toString(Qt::ISODateWithMs))
                      .arg(int(t.estado))
                      .arg(int(t.foraDoGeral));
    for (const Demanda &d : t.todas())
        out += QStringLiteral("|%1:%2:%3:%4")
                   .arg(d.chave)
                   .arg(int(d.estado))
                   .arg(int(d.arquivada))
                   .arg(int(d.vista));
    return out;
}

Vista vistaDe(const ModeloDaLista &m)
{
    Vista v;
    for (int i = 0; i < m.rowCount(); ++i) {
        const ModeloDaLista::Linha &l = m.linha(i);
        v.linhas.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(int(l.tipo))
                            .arg(l.id,
                                 m.index(i).data().toString(),
                                 m.index(i).data(ModeloDaLista::ChaveRole).toString(),
                                 l.tipo == TipoDaLista::cabecalho ? m.resumo(i) : QString(),
                                 l.triagem.chave)
                            .arg(int(l.fixado) * 2 + int(l.mostrarResumo)));
        v.linhas.append(assinaturaDe(l.thread()));
        if (l.tipo == TipoDaLista::thread) {
            EXPECT_EQ(m.linhaDaThread(l.thread().chave), i) << l.thread().chave.toStdString();
        }
    }
    return v;
}

QList<ThreadDeDemandas> threadsDaRecarga()
{
    QList<ThreadDeDemandas> out;
    const QStringList projetos{
        QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")};
    for (int i = 0; i < 24; ++i) {
        ThreadDeDemandas t = threadDeTeste(QStringLiteral("t-%1").arg(i, 2, 10, QLatin1Char('0')),
                                           projetos.at(i % 3),
                                           QStringLiteral("voz"),
                                           10 + i * 5);
        t.demandas[0].estado = EstadoDemanda(i % 3);
        out.append(t);
    }
    return out;
}

ThreadDeDemandas &daChave(QList<ThreadDeDemandas> &threads, const QString &chave)
{
    return *std::find_if(threads.begin(), threads.end(), [&](const ThreadDeDemandas &t) {
        return t.chave == chave;
    });
}

} // namespace

// A reload updates the rows in place: what the list shows is what a list built anew shows, and
// only the rows that came, went or moved are inserted and removed.
TEST_F(ColunaDaListaTest, AReloadShowsWhatAFullRebuildShowsMovingOnlyTheRowsThatChanged)
{
    struct Caso
    {
        const char *nome;
        std::function<void(QList<ThreadDeDemandas> &, DemandsModel &)> mudar;
        // At most this many rows inserted (as many removed), a group's header included.
        int movidas;
    } casos[] = {
        {"nothing changed", [](QList<ThreadDeDemandas> &, DemandsModel &) {}, 0},
        {"a status changed, the group's summary with it",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             daChave(ts, QStringLiteral("t-04")).demandas[0].estado = EstadoDemanda::aprovado;
             daChave(ts, QStringLiteral("t-07")).demandas[0].estado = EstadoDemanda::emRevisao;
         },
         0},
        {"a request added moves its thread and its group to the top",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             ThreadDeDemandas &t = daChave(ts, QStringLiteral("t-22"));
             Demanda d = t.demandas.first();
             d.chave = t.chave + QStringLiteral(".2");
             d.em = QDateTime::currentDateTimeUtc();
             d.estado = EstadoDemanda::aguardando;
             t.demandas.append(d);
             t.ultimaEm = d.em;
         },
         9},
        {"a thread moved to another group",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             daChave(ts, QStringLiteral("t-05")).projeto = QStringLiteral("Alfa");
         },
         1},
        {"a thread archived",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             daChave(ts, QStringLiteral("t-10")).estado = EstadoDaThread::encerrada;
         },
         0},
        {"a thread deleted, another new in a new project",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             ts.removeIf(
                 [](const ThreadDeDemandas &t) { return t.chave == QLatin1String("t-13"); });
             ts.prepend(threadDeTeste(
                 QStringLiteral("novo-1"), QStringLiteral("Delta"), QStringLiteral("voz"), 1));
         },
         2},
        {"the last group emptied",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             ts.removeIf(
                 [](const ThreadDeDemandas &t) { return t.projeto == QLatin1String("Gama"); });
         },
         0},
        {"the order turned over",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             for (ThreadDeDemandas &t : ts)
                 t.ultimaEm
                     = QDateTime::currentDateTimeUtc().addSecs(-3600 + t.chave.mid(2).toInt() * 60);
         },
         27},
        {"a text filter on, a group's newest thread hidden",
         [](QList<ThreadDeDemandas> &, DemandsModel &m) { m.setFiltro(QStringLiteral("t-1")); },
         4},
        {"a project filter on, then a request",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &m) {
             m.setFiltroProjeto(QStringLiteral("Beta"));
             daChave(ts, QStringLiteral("t-22")).ultimaEm = QDateTime::currentDateTimeUtc();
         },
         1},
        {"a confirmation opened under a thread",
         [](QList<ThreadDeDemandas> &, DemandsModel &m) {
             m.setConfirmandoExclusao(QStringLiteral("t-08"));
         },
         1},
        {"confirmations open in a group that stays and in the group a request moves",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &m) {
             m.setConfirmandoExclusao(QStringLiteral("t-08"));
             m.setConfirmandoEncerramento(QStringLiteral("t-01"));
             daChave(ts, QStringLiteral("t-22")).ultimaEm = QDateTime::currentDateTimeUtc();
         },
         12},
        {"a group's newest thread answered: the group moves whole, its rows in their order",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &) {
             daChave(ts, QStringLiteral("t-02")).ultimaEm = QDateTime::currentDateTimeUtc();
         },
         9},
        {"the archived tab",
         [](QList<ThreadDeDemandas> &ts, DemandsModel &m) {
             daChave(ts, QStringLiteral("t-10")).estado = EstadoDaThread::encerrada;
             m.setMostrarEncerradas(true);
         },
         3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        modelo->setFiltro(QString());
        modelo->setFiltroProjeto(std::nullopt);
        modelo->setMostrarEncerradas(false);
        modelo->setConfirmandoExclusao(std::nullopt);
        modelo->setConfirmandoEncerramento(std::nullopt);
        QList<ThreadDeDemandas> lidas = threadsDaRecarga();
        carregar(lidas);
        modelo->selecionar(QStringLiteral("t-02"), QStringLiteral("teste"));
        ModeloDaLista &lista = *coluna->modeloDaLista();
        const int antes = lista.rowCount();

        QSignalSpy recomecos(&lista, &QAbstractItemModel::modelReset);
        QSignalSpy inseridas(&lista, &QAbstractItemModel::rowsInserted);
        QSignalSpy removidas(&lista, &QAbstractItemModel::rowsRemoved);
        c.mudar(lidas, *modelo);
        // Newest first, as the store reads them.
        std::stable_sort(
            lidas.begin(), lidas.end(), [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) {
                return a.ultimaEm > b.ultimaEm;
            });
        carregar(lidas);

        const ModeloDaLista completo(modelo->daLista());
        const Vista atualizada = vistaDe(lista);
        const Vista nova = vistaDe(completo);
        EXPECT_EQ(atualizada.linhas, nova.linhas);
        EXPECT_EQ(recomecos.count(), 0);
        const auto contar = [](const QSignalSpy &spy) {
            int n = 0;
            for (const QList<QVariant> &s : spy)
                n += s.at(2).toInt() - s.at(1).toInt() + 1;
            return n;
        };
        EXPECT_LE(contar(inseridas), c.movidas);
        EXPECT_EQ(lista.rowCount(), antes + contar(inseridas) - contar(removidas));
        ASSERT_TRUE(modelo->selecionada());
        EXPECT_EQ(lista.linhaDaThread(*modelo->selecionada()),
                  completo.linhaDaThread(*modelo->selecionada()));
    }
}

// Reloads one after another, each updating the rows the last one left: after each of a few
// hundred random changes (requests, moves between groups and within one, archiving, threads
// gone and new, filters, confirmations) the list shows what a list built anew shows, each row that stays is
// still the same row, and its rows changed only by the insertions and removals it announced.
TEST_F(ColunaDaListaTest, ReloadsInARowEachShowWhatAFullRebuildShows)
{
    std::mt19937 sorte(20261219);
    const auto ate
        = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(sorte)); };
    const QStringList projetos{QStringLiteral("Alfa"),
                               QStringLiteral("Beta"),
                               QStringLiteral("Gama"),
                               QStringLiteral("Delta")};
    QList<ThreadDeDemandas> lidas = threadsDaRecarga();
    carregar(lidas);
    ModeloDaLista &lista = *coluna->modeloDaLista();
    QDateTime agora = QDateTime::currentDateTimeUtc();
    int novas = 0;
    for (int passo = 0; passo < 300; ++passo) {
        SCOPED_TRACE(passo);
        const int antes = lista.rowCount();
        QSignalSpy recomecos(&lista, &QAbstractItemModel::modelReset);
        QSignalSpy inseridas(&lista, &QAbstractItemModel::rowsInserted);
        QSignalSpy removidas(&lista, &QAbstractItemModel::rowsRemoved);
        for (int k = 1 + ate(3); k > 0 && !lidas.isEmpty(); --k) {
            ThreadDeDemandas &t = lidas[ate(int(lidas.size()))];
            agora = agora.addSecs(1);
            switch (ate(12)) {
            case 0:
            case 1: {
                Demanda d = t.demandas.first();
                d.chave = t.chave + QStringLiteral(".%1").arg(t.demandas.size() + 1);
                d.em = agora;
                d.estado = EstadoDemanda::aguardando;
                t.demandas.append(d);
                t.ultimaEm = agora;
                break;
            }
            case 2:
                t.demandas[0].estado = EstadoDemanda(ate(5));
                break;
            case 3:
                t.projeto = projetos.at(ate(int(projetos.size())));
                break;
            case 4:
                t.estado = t.estado == EstadoDaThread::aberta ? EstadoDaThread::encerrada
                                                              : EstadoDaThread::aberta;
                break;
            case 5:
                lidas.removeAt(ate(int(lidas.size())));
                break;
            case 6:
                lidas.append(threadDeTeste(QStringLiteral("n-%1").arg(++novas),
                                           projetos.at(ate(int(projetos.size()))),
                                           QStringLiteral("voz"),
                                           ate(300)));
                break;
            case 7: {
                const int f = ate(4);
                modelo->setFiltro(f == 0 ? QStringLiteral("t-1") : QString());
                modelo->setFiltroProjeto(f == 1 ? std::optional<QString>(t.projeto) : std::nullopt);
                break;
            }
            case 8:
                modelo->setConfirmandoExclusao(ate(2) ? std::optional<QString>(t.chave)
                                                      : std::nullopt);
                break;
            case 9:
                if (ate(4) == 0)
                    modelo->setMostrarEncerradas(!modelo->mostrarEncerradas());
                else
                    modelo->setConfirmandoEncerramento(ate(2) ? std::optional<QString>(t.chave)
                                                              : std::nullopt);
                break;
            case 10: {
                // Two threads of one group trade places, the group's size and newest alike.
                ThreadDeDemandas &outra = lidas[ate(int(lidas.size()))];
                if (outra.projeto == t.projeto)
                    std::swap(outra.ultimaEm, t.ultimaEm);
                break;
            }
            case 11: {
                // A thread gone and another in its place.
                ThreadDeDemandas nova = threadDeTeste(
                    QStringLiteral("n-%1").arg(++novas), t.projeto, QStringLiteral("voz"), 0);
                nova.ultimaEm = t.ultimaEm;
                t = nova;
                break;
            }
            }
        }
        std::stable_sort(
            lidas.begin(), lidas.end(), [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) {
                return a.ultimaEm > b.ultimaEm;
            });
        // A row that stays is the same row (its widgets and the view's indexes follow it): each
        // thread's row, held across the reload, is still that thread's when it stays.
        QList<std::pair<QPersistentModelIndex, QString>> seguidas;
        for (int r = 0; r < lista.rowCount(); ++r) {
            if (lista.linha(r).tipo == TipoDaLista::thread)
                seguidas.append({QPersistentModelIndex(lista.index(r)),
                                 lista.index(r).data(ModeloDaLista::ChaveRole).toString()});
        }
        carregar(lidas);

        const ModeloDaLista completo(modelo->daLista());
        ASSERT_EQ(vistaDe(lista).linhas.join(QLatin1Char('\n')).toStdString(),
                  vistaDe(completo).linhas.join(QLatin1Char('\n')).toStdString());
        for (const auto &[indice, chave] : std::as_const(seguidas)) {
            if (indice.isValid() && lista.linha(indice.row()).tipo == TipoDaLista::thread) {
                ASSERT_EQ(indice.data(ModeloDaLista::ChaveRole).toString().toStdString(),
                          chave.toStdString());
            }
        }
        if (recomecos.isEmpty()) {
            int mudou = 0;
            for (const QList<QVariant> &s : inseridas)
                mudou += s.at(2).toInt() - s.at(1).toInt() + 1;
            for (const QList<QVariant> &s : removidas)
                mudou -= s.at(2).toInt() - s.at(1).toInt() + 1;
            ASSERT_EQ(lista.rowCount(), antes + mudou);
        }
    }
}

TEST_F(ColunaDaListaTest, AReloadKeepsTheScrollPositionTheConfirmationAndTheRenameField)
{
    QList<ThreadDeDemandas> lidas;
    for (int i = 0; i < 120; ++i)
        lidas.append(threadDeTeste(QStringLiteral("t-%1").arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("Projeto %1").arg(i % 6),
                                   QStringLiteral("voz"),
                                   10 + i));
    carregar(lidas);
    QCoreApplication::processEvents();
    modelo->setConfirmandoExclusao(QStringLiteral("t-050"));
    ASSERT_TRUE(coluna->confirmacao(QStringLiteral("t-050")));
    QCoreApplication::processEvents();
    QScrollBar *barra = coluna->lista()->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 1000);
    barra->setValue(900);

    // A status far below and a title that stays: no row moves.
    daChave(lidas, QStringLiteral("t-110")).demandas[0].estado = EstadoDemanda::aprovado;
    carregar(lidas);
    QCoreApplication::processEvents();
    EXPECT_EQ(barra->value(), 900);
    ASSERT_TRUE(coluna->confirmacao(QStringLiteral("t-050")));
    EXPECT_EQ(modelo->confirmandoExclusao(), std::optional<QString>(QStringLiteral("t-050")));
    modelo->setConfirmandoExclusao(std::nullopt);
    EXPECT_FALSE(coluna->confirmacao(QStringLiteral("t-050")));

    modelo->selecionar(QStringLiteral("t-030"), QStringLiteral("teste"));
    modelo->daThread().iniciarRenome(QStringLiteral("t-030"));
    QLineEdit *campo = coluna->campoDoTitulo();
    ASSERT_TRUE(campo);
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClicks(campo, QStringLiteral(" mais"));
    daChave(lidas, QStringLiteral("t-100")).titulo = QStringLiteral("outro título");
    carregar(lidas);
    EXPECT_EQ(coluna->campoDoTitulo(), campo) << "the field being typed in stays";
    EXPECT_TRUE(campo->text().endsWith(QStringLiteral(" mais")));

    // Its thread moving to the top brings the field back on its new row.
    ThreadDeDemandas respondida = daChave(lidas, QStringLiteral("t-030"));
    respondida.ultimaEm = QDateTime::currentDateTimeUtc();
    lidas.removeIf([](const ThreadDeDemandas &t) { return t.chave == QLatin1String("t-030"); });
    lidas.prepend(respondida);
    carregar(lidas);
    ASSERT_TRUE(coluna->campoDoTitulo());
    EXPECT_EQ(coluna->modeloDaLista()->linhaDaThread(QStringLiteral("t-030")), 1);
    EXPECT_TRUE(coluna->campoDoTitulo()->text().endsWith(QStringLiteral(" mais")));
    modelo->setRenomeando(std::nullopt);
    EXPECT_FALSE(coluna->lista()->isPersistentEditorOpen(coluna->modeloDaLista()->index(1)));
}

// The window's clock stands still, so a row's times read the same at every paint.
class ColunaDaListaParadaTest : public ColunaDaListaTest
{
protected:
    void SetUp() override
    {
        const QDateTime agora = QDateTime::currentDateTime();
        relogio = [agora] { return agora; };
        ColunaDaListaTest::SetUp();
    }
};

// A row drawn from what its delegate and model kept (texts laid out, the thread's look) has the
// pixels of the same row drawn by a delegate and a model that never drew before, across rows,
// the selected look, widths, pixel ratios and a reload that changes what a row shows.
TEST_F(ColunaDaListaParadaTest, RowsDrawnFromWhatWasKeptLookAsRowsDrawnFresh)
{
    const auto comTitulo = [](QString chave, QString titulo, int minutos, EstadoDemanda estado) {
        ThreadDeDemandas t
            = threadDeTeste(chave, QStringLiteral("Alfa"), QStringLiteral("voz"), minutos);
        t.titulo = std::move(titulo);
        t.demandas[0].estado = estado;
        return t;
    };
    QList<ThreadDeDemandas> threads{
        comTitulo(QStringLiteral("a-1"),
                  QStringLiteral("Corrigir o menu da página inicial e rodar todos os testes do "
                                 "servidor de novo"),
                  0,
                  EstadoDemanda::emRevisao),
        comTitulo(QStringLiteral("a-2"), QStringLiteral("Curto"), 30, EstadoDemanda::aprovado),
        comTitulo(QStringLiteral("a-3"),
                  QStringLiteral("תיקון התפריט הראשי של האתר"),
                  60 * 30,
                  EstadoDemanda::aguardando),
        comTitulo(QStringLiteral("a-4"),
                  QStringLiteral("Deploy 🚀 feito ✅ e o relatório 中文"),
                  60 * 24 * 5,
                  EstadoDemanda::reprovado),
    };
    carregar(threads);
    ModeloDaLista *guardado = coluna->modeloDaLista();
    auto *delegado = qobject_cast<DelegadoDaLista *>(coluna->lista()->itemDelegate());
    ASSERT_TRUE(delegado);

    const auto pintar = [this](const QAbstractItemDelegate &d,
                               const ModeloDaLista &m,
                               const QString &chave,
                               int largura,
                               qreal razao) {
        const QModelIndex index = m.index(m.linhaDaThread(chave));
        QStyleOptionViewItem option;
        option.initFrom(coluna->lista()->viewport());
        option.widget = coluna->lista();
        option.rect = QRect(0, 0, largura, d.sizeHint(option, index).height());
        QImage img((option.rect.size() * razao), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(razao);
        img.fill(Qt::transparent);
        QPainter p(&img);
        d.paint(&p, option, index);
        return img;
    };
    const auto comparar = [&](const char *quando) {
        for (const ThreadDeDemandas &t : std::as_const(threads))
            for (const bool selecionada : {false, true}) {
                modelo->selecionar(selecionada ? t.chave
                                               : threads.at(t.chave == threads.at(0).chave).chave,
                                   QStringLiteral("teste"));
                for (const int largura : {330, 190, 330})
                    for (const qreal razao : {1.0, 2.0}) {
                        SCOPED_TRACE(QStringLiteral("%1, %2, selected %3, width %4, ratio %5")
                                         .arg(QLatin1String(quando), t.chave)
                                         .arg(selecionada)
                                         .arg(largura)
                                         .arg(razao)
                                         .toStdString());
                        ModeloDaLista fresco(modelo->daLista());
                        DelegadoDaLista delegadoFresco(modelo->daLista());
                        const QImage esperada
                            = pintar(delegadoFresco, fresco, t.chave, largura, razao);
                        EXPECT_EQ(pintar(*delegado, *guardado, t.chave, largura, razao), esperada);
                        EXPECT_EQ(pintar(*delegado, *guardado, t.chave, largura, razao), esperada);
                    }
            }
    };
    comparar("first");
    // A reload that changes titles and states gives the rows their new look.
    threads[0].titulo = QStringLiteral("Outro título");
    threads[1].demandas[0].estado = EstadoDemanda::aguardando;
    threads[2].demandas[0].estado = EstadoDemanda::aprovado;
    carregar(threads);
    comparar("after a reload");
}

// The list as the window shows it (what its repaints left on screen) and as a paint of the
// whole column draws it now.
class ColunaDaListaNaTelaTest : public ColunaDaListaParadaTest
{
protected:
    QRect areaDaLista() const
    {
        QWidget *porta = coluna->lista()->viewport();
        return QRect(porta->mapTo(coluna.get(), QPoint(0, 0)), porta->size());
    }
    QImage naTela() const
    {
        const QRect r = areaDaLista();
        return coluna->screen()
            ->grabWindow(coluna->winId(), r.x(), r.y(), r.width(), r.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage desenhadaInteira() const
    {
        return coluna->grab(areaDaLista()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The list as a column that never drew before draws the same state whole, at the same
    // scroll position: nothing kept (a row's look, a group's summary) is in it.
    QImage deUmaColunaNova()
    {
        ColunaDaLista nova(modelo->daLista(), *acoes);
        nova.resize(coluna->size());
        nova.show();
        assentar();
        nova.lista()->verticalScrollBar()->setValue(coluna->lista()->verticalScrollBar()->value());
        assentar();
        return nova.grab(areaDaLista()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The column in a window that keeps its size, as in the main window: a window resized
    // draws all of itself again.
    ColunaDaLista *colunaNumaJanela()
    {
        m_janela = std::make_unique<QWidget>();
        m_janela->resize(500, 800);
        m_naJanela = new ColunaDaLista(modelo->daLista(), *acoes, m_janela.get());
        m_naJanela->setGeometry(0, 0, 330, 700);
        m_janela->show();
        assentar();
        return m_naJanela;
    }
    // What the window shows of an area of that column: what its repaints left there.
    QImage naTela(const QRect &area) const
    {
        const QRect r = area.translated(m_naJanela->mapTo(m_janela.get(), QPoint(0, 0)));
        return m_janela->screen()
            ->grabWindow(m_janela->winId(), r.x(), r.y(), r.width(), r.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The same area as a column that never drew before draws it whole, at the same scroll.
    QImage comoNumaColunaNova(const QRect &area)
    {
        ColunaDaLista nova(modelo->daLista(), *acoes);
        nova.resize(m_naJanela->size());
        nova.show();
        assentar();
        nova.lista()->verticalScrollBar()->setValue(
            m_naJanela->lista()->verticalScrollBar()->value());
        assentar();
        return nova.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Where a part of that column is in it.
    QRect areaNaColuna(const QWidget *parte) const
    {
        return QRect(parte->mapTo(m_naJanela, QPoint(0, 0)), parte->size());
    }
    QPoint centroDaLinha(int row) const
    {
        return coluna->lista()->visualRect(coluna->modeloDaLista()->index(row)).center();
    }
    // The list laid out, repainted and on screen.
    static void assentar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    int linhaDoCabecalho(const QString &projeto) const
    {
        for (int i = 0; i < coluna->modeloDaLista()->rowCount(); ++i) {
            const ModeloDaLista::Linha &l = coluna->modeloDaLista()->linha(i);
            if (l.tipo == TipoDaLista::cabecalho && l.projeto == projeto)
                return i;
        }
        return -1;
    }

private:
    std::unique_ptr<QWidget> m_janela;
    ColunaDaLista *m_naJanela = nullptr;
};

// A reload repaints only the rows that draw something else (an answered thread and its group's
// header), and the list on screen is then what a column built anew draws of it.
TEST_F(ColunaDaListaNaTelaTest, AReloadRepaintsOnlyTheRowsThatChangedAndTheListLooksAsDrawnAnew)
{
    struct Caso
    {
        const char *nome;
        std::function<void(QList<ThreadDeDemandas> &)> mudar;
        // The thread whose row draws something else, if any.
        QString mudada;
        // Rows come or move: the view lays them all out and repaints as it does.
        bool moveLinhas = false;
    } casos[] = {
        {"nothing changed", [](QList<ThreadDeDemandas> &) {}, {}},
        {"a request answered, its group's summary with it",
         [](QList<ThreadDeDemandas> &ts) {
             daChave(ts, QStringLiteral("t-03")).demandas[0].estado = EstadoDemanda::aprovado;
         },
         QStringLiteral("t-03")},
        {"a title",
         [](QList<ThreadDeDemandas> &ts) {
             daChave(ts, QStringLiteral("t-06")).titulo = QStringLiteral("Outro título");
         },
         QStringLiteral("t-06")},
        {"a request added moves its thread and its group to the top",
         [this](QList<ThreadDeDemandas> &ts) {
             ThreadDeDemandas &t = daChave(ts, QStringLiteral("t-07"));
             Demanda d = t.demandas.first();
             d.chave = t.chave + QStringLiteral(".2");
             d.estado = EstadoDemanda::aguardando;
             t.demandas.append(d);
             t.ultimaEm = relogio();
         },
         QStringLiteral("t-07"),
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QList<ThreadDeDemandas> lidas = threadsDaRecarga();
        carregar(lidas);
        modelo->selecionar(QStringLiteral("t-00"), QStringLiteral("teste"));
        assentar();
        ASSERT_EQ(naTela(), deUmaColunaNova());
        ModeloDaLista &lista = *coluna->modeloDaLista();
        QStringList resumos;
        for (int row = 0; row < lista.rowCount(); ++row)
            resumos.append(lista.linha(row).tipo == TipoDaLista::cabecalho ? lista.resumo(row)
                                                                           : QString());

        RegiaoPintada regiao;
        coluna->lista()->viewport()->installEventFilter(&regiao);
        c.mudar(lidas);
        std::stable_sort(
            lidas.begin(), lidas.end(), [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) {
                return a.ultimaEm > b.ultimaEm;
            });
        carregar(lidas);
        assentar();
        coluna->lista()->viewport()->removeEventFilter(&regiao);

        EXPECT_EQ(naTela(), deUmaColunaNova());
        if (c.moveLinhas)
            continue;
        // The row that changed and a header whose summary changed are repainted; a header
        // over it may be; no other row is.
        const int mudada = c.mudada.isEmpty() ? -1 : lista.linhaDaThread(c.mudada);
        const int cabecalho
            = mudada < 0 ? -1 : linhaDoCabecalho(lista.linha(mudada).thread().projeto);
        if (cabecalho >= 0) {
            ASSERT_TRUE(coluna->lista()->viewport()->rect().contains(centroDaLinha(cabecalho)));
        }
        for (int row = 0; row < lista.rowCount(); ++row) {
            const QPoint centro = centroDaLinha(row);
            if (!coluna->lista()->viewport()->rect().contains(centro))
                continue;
            const bool pintada = regiao.pintada.contains(centro);
            const std::string id = lista.linha(row).id.toStdString();
            if (row == mudada) {
                EXPECT_TRUE(pintada) << id;
            } else if (lista.linha(row).tipo == TipoDaLista::cabecalho
                       && lista.resumo(row) != resumos.at(row)) {
                EXPECT_TRUE(pintada) << id;
            } else if (row != cabecalho) {
                EXPECT_FALSE(pintada) << id;
            }
        }
    }
}

// A list made shorter within its column keeps the rows it drew (the calendar below it gains a
// line with a journal record's badge); made taller again at the end of its scroll, it moves
// them with the end; the column resized draws it all again. Each time the screen shows what a
// column built anew draws.
TEST_F(ColunaDaListaNaTelaTest, AResizedListLooksAsDrawnAnewAndAShorterOneDrawsNoRowAgain)
{
    carregar(threadsDaRecarga());
    modelo->selecionar(QStringLiteral("t-00"), QStringLiteral("teste"));
    ColunaDaLista *naJanela = colunaNumaJanela();
    QWidget *porta = naJanela->lista()->viewport();
    // The list's area with its bar beside it.
    QWidget *comABarra = naJanela->lista();
    const auto naJanelaNaTela = [&] { return naTela(areaNaColuna(comABarra)); };
    const auto comoNova = [&] { return comoNumaColunaNova(areaNaColuna(comABarra)); };
    assentar();
    ASSERT_EQ(naJanelaNaTela(), comoNova());

    const int altura = porta->height();
    RegiaoPintada regiao;
    RegiaoPintada regiaoDaBarra;
    porta->installEventFilter(&regiao);
    QScrollBar *barraNaJanela = naJanela->lista()->verticalScrollBar();
    barraNaJanela->installEventFilter(&regiaoDaBarra);
    modelo->setRegistroNovoNoDia(true);
    assentar();
    porta->removeEventFilter(&regiao);
    barraNaJanela->removeEventFilter(&regiaoDaBarra);
    ASSERT_LT(porta->height(), altura) << "the badge takes its line from the list";
    EXPECT_TRUE(regiao.pintada.isEmpty());
    EXPECT_FALSE(regiaoDaBarra.pintada.contains(QPoint(1, barraNaJanela->height() / 2)))
        << "the bar draws its lower end, not its middle";
    EXPECT_EQ(naJanelaNaTela(), comoNova());
    // Scrolled to the end, the list made taller again moves its rows down with the end.
    QScrollBar *barra = naJanela->lista()->verticalScrollBar();
    barra->setValue(barra->maximum());
    assentar();
    ASSERT_GT(barra->value(), 0);
    modelo->setRegistroNovoNoDia(false);
    assentar();
    EXPECT_EQ(porta->height(), altura);
    EXPECT_EQ(naJanelaNaTela(), comoNova());

    for (const QSize tamanho :
         {QSize(330, 760), QSize(390, 760), QSize(280, 640), QSize(280, 700), QSize(330, 700)}) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        naJanela->resize(tamanho);
        assentar();
        EXPECT_EQ(naJanelaNaTela(), comoNova());
    }
}

// The quick access and the calendar move up when the calendar gains a line (a journal record's
// badge, with an agent's write): they move as drawn, and only the row that changed is drawn
// again. They move down when it loses it. Each time the column below the list shows what a
// column built anew draws.
TEST_F(ColunaDaListaNaTelaTest, TheQuickAccessAndTheCalendarMoveAsDrawnWhenTheCalendarGainsALine)
{
    carregar(threadsDaRecarga());
    modelo->selecionar(QStringLiteral("t-00"), QStringLiteral("teste"));
    ColunaDaLista *naJanela = colunaNumaJanela();
    auto *acesso = naJanela->findChild<QWidget *>(QStringLiteral("tituloDoAcessoRapido"));
    auto *agenda = naJanela->findChild<QWidget *>(QStringLiteral("cabecalhoDaAgenda"));
    ASSERT_TRUE(acesso && agenda);
    // Below the list, the part that moves and the part that does not.
    const auto abaixo = [&] {
        const int y = areaNaColuna(naJanela->lista()).bottom() + 1;
        return QRect(0, y, naJanela->width(), naJanela->height() - y);
    };
    ASSERT_EQ(naTela(abaixo()), comoNumaColunaNova(abaixo()));
    for (const bool comSelo : {true, false, true}) {
        SCOPED_TRACE(comSelo ? "the badge shown" : "the badge gone");
        const int antes = acesso->mapTo(naJanela, QPoint(0, 0)).y();
        RegiaoPintada noAcesso;
        RegiaoPintada naAgenda;
        acesso->installEventFilter(&noAcesso);
        agenda->installEventFilter(&naAgenda);
        modelo->setRegistroNovoNoDia(comSelo);
        assentar();
        acesso->removeEventFilter(&noAcesso);
        agenda->removeEventFilter(&naAgenda);
        ASSERT_NE(acesso->mapTo(naJanela, QPoint(0, 0)).y(), antes) << "the line moves them";
        // A badge hidden clears its place first, under what then moves: that is drawn again.
        if (comSelo) {
            EXPECT_TRUE(noAcesso.pintada.isEmpty());
            EXPECT_TRUE(naAgenda.pintada.isEmpty());
        }
        EXPECT_EQ(naTela(abaixo()), comoNumaColunaNova(abaixo()));
    }
}

// The rows' times and the Diary day's title read the day: the list is drawn again when the
// local day turns, though no row changed. The clock is the test's, and so are the timers.
class ColunaDaListaNaViradaTest : public ColunaDaListaNaTelaTest
{
protected:
    struct Pedido
    {
        QObject *dono;
        int ms;
        std::function<void()> acao;
    };

    void SetUp() override
    {
        relogio = [this] { return agora; };
        agendar = [this](QObject *dono, int ms, std::function<void()> acao) {
            pedidos.append({dono, ms, std::move(acao)});
            return std::make_shared<Adiado>(ms);
        };
        ColunaDaListaTest::SetUp();
    }
    // What the column asked to run later since the last call.
    QList<Pedido> daColuna()
    {
        QList<Pedido> out;
        for (const Pedido &p : std::as_const(pedidos)) {
            if (p.dono == coluna.get())
                out.append(p);
        }
        pedidos.clear();
        return out;
    }

    QDateTime agora{QDate::currentDate(), QTime(23, 59, 30)};
    QList<Pedido> pedidos;
};

TEST_F(ColunaDaListaNaViradaTest, TheListIsDrawnAgainWhenTheLocalDayTurns)
{
    QList<Pedido> esperando = daColuna();
    ASSERT_EQ(esperando.size(), 1);
    EXPECT_EQ(esperando.at(0).ms, 30 * 1000);
    ThreadDeDemandas deHoje = threadDeTeste(QStringLiteral("hoje-1"), QStringLiteral("Alfa"));
    deHoje.ultimaEm = QDateTime(agora.date(), QTime(23, 0));
    ThreadDeDemandas deOntem = threadDeTeste(QStringLiteral("ontem-1"), QStringLiteral("Alfa"));
    deOntem.ultimaEm = QDateTime(agora.date().addDays(-1), QTime(10, 0));
    carregar({deHoje, deOntem});
    assentar();
    const QImage antes = naTela();
    ASSERT_EQ(antes, desenhadaInteira());

    // A timer run early changes nothing and waits again.
    RegiaoPintada regiao;
    coluna->lista()->viewport()->installEventFilter(&regiao);
    agora = agora.addSecs(20);
    esperando.at(0).acao();
    assentar();
    EXPECT_TRUE(regiao.pintada.isEmpty());
    esperando = daColuna();
    ASSERT_EQ(esperando.size(), 1);
    EXPECT_EQ(esperando.at(0).ms, 10 * 1000);

    // Past midnight the rows read "ontem" and a date: until the timer runs the list shows
    // yesterday's times.
    agora = QDateTime(agora.date().addDays(1), QTime(0, 0, 2));
    ASSERT_NE(desenhadaInteira(), antes);
    EXPECT_EQ(naTela(), antes);
    esperando.at(0).acao();
    assentar();
    coluna->lista()->viewport()->removeEventFilter(&regiao);
    EXPECT_EQ(naTela(), desenhadaInteira());
    EXPECT_FALSE(regiao.pintada.isEmpty());
    // The next turn is a day away, looked at hourly.
    esperando = daColuna();
    ASSERT_EQ(esperando.size(), 1);
    EXPECT_EQ(esperando.at(0).ms, 3600 * 1000);
}

TEST_F(ColunaDaListaTest, AScreenReaderIsToldTheSelectedRowAsTheKeysAndClicksMoveIt)
{
    const auto celula = [this](const QString &chave) {
        const int row = coluna->modeloDaLista()->linhaDaThread(chave);
        return QAccessible::queryAccessibleInterface(coluna->lista())
            ->tableInterface()
            ->cellAt(row, 0);
    };
    modelo->setFoco(DemandsModel::Foco::lista);
    modelo->selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    OuvidoDoLeitor ouvido;
    const QString proxima = modelo->daLista().listaMontada().visiveis.at(1).chave;
    ASSERT_TRUE(letra(QStringLiteral("j")));
    ASSERT_EQ(modelo->selecionada(), proxima);

    QAccessibleInterface *nova = celula(proxima);
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->role(), QAccessible::ListItem);
    // What the row shows: its title first, then what it says of the thread and its time.
    const ThreadDeDemandas t = thread(proxima);
    const QString nome = nova->text(QAccessible::Name);
    EXPECT_TRUE(nome.startsWith(t.titulo + QStringLiteral(", "))) << nome.toStdString();
    EXPECT_GT(nome.size(), t.titulo.size() + 2) << nome.toStdString();
    EXPECT_TRUE(nova->state().selected);
    EXPECT_TRUE(nova->state().focused);
    EXPECT_FALSE(celula(QStringLiteral("alfa-0001"))->state().selected);
    EXPECT_EQ(ouvido.focados(), QStringList{nome});

    // A click tells the row it selected; a selection made while the keys are in another
    // column moves the row's state without taking the screen reader there.
    ouvido.ditos.clear();
    const QString terceira = modelo->daLista().listaMontada().visiveis.at(2).chave;
    const int row = coluna->modeloDaLista()->linhaDaThread(terceira);
    QTest::mouseClick(coluna->lista()->viewport(),
                      Qt::LeftButton,
                      {},
                      coluna->lista()->visualRect(coluna->modeloDaLista()->index(row)).center());
    ASSERT_EQ(modelo->selecionada(), terceira);
    EXPECT_EQ(ouvido.focados(), QStringList{celula(terceira)->text(QAccessible::Name)});
    ouvido.ditos.clear();
    modelo->setFoco(DemandsModel::Foco::tarefas);
    modelo->selecionar(QStringLiteral("alfa-0001"), QStringLiteral("teste"));
    EXPECT_TRUE(ouvido.focados().isEmpty());
    EXPECT_TRUE(celula(QStringLiteral("alfa-0001"))->state().selected);
    // Back in the list, the keys land on the selected row, which is told again.
    modelo->setFoco(DemandsModel::Foco::lista);
    EXPECT_EQ(ouvido.focados(),
              QStringList{celula(QStringLiteral("alfa-0001"))->text(QAccessible::Name)});
}
