#include "gui/mainwindow/thread/ColunaDaThread.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/projects/ProjetoNovo.h"
#include "base/tasks/Flags.h"
#include "gui/calendar/DataDoRegistro.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"
#include "gui/mainwindow/thread/BarraDeBuscaNosNos.h"
#include "gui/mainwindow/thread/CabecalhoDaThread.h"
#include "gui/mainwindow/thread/CompositorDaThread.h"
#include "gui/mainwindow/thread/DiaVazio.h"
#include "gui/mainwindow/thread/PecasDaThreadDeTeste.h"
#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"
#include "gui/mainwindow/thread/timeline/RegistroDaTimeline.h"
#include "gui/projects/CartaoDeProjetoSugerido.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/widgets/CampoDeTexto.h"

using Rolagem = VistaDaThread::Rolagem;

namespace {

Demanda registroEm(const QString &chave, const QDateTime &em, const QString &texto = "um registro")
{
    Demanda d;
    d.chave = chave;
    d.referencia = chave;
    d.em = em;
    d.texto = texto;
    d.estado = EstadoDemanda::aprovado;
    return d;
}

class ColunaDaThreadTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        // Each reading of the steady clock is a millisecond later, so a later turn builds as
        // many blocks as its budget has milliseconds however fast the machine is.
        milissegundos = [this] { return ++leiturasDoRelogio; };
        // The model's today is the test's, also when the test runs across midnight.
        relogio = [this] { return agora; };
        JanelaDeTeste::SetUp();
        // Midday, so that an hour before is still today whenever the test runs.
        agora = QDateTime(QDate::currentDate(), QTime(12, 0));
    }

    // A thread of `n` conversations c1..cn, one minute apart.
    ThreadDeDemandas comConversas(int n, const QString &origem = QStringLiteral("voz"))
    {
        ThreadDeDemandas t
            = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"), origem);
        t.demandas.clear();
        for (int i = 1; i <= n; ++i)
            t.demandas.append(
                registroEm(QStringLiteral("c%1").arg(i), agora.addSecs(-3600 + 60 * i).toUTC()));
        return t;
    }

    // `n` conversations awaiting review, each with a report of several paragraphs.
    ThreadDeDemandas comRelatosLongos(int n)
    {
        ThreadDeDemandas t = comConversas(n);
        for (Demanda &d : t.demandas) {
            d.estado = EstadoDemanda::emRevisao;
            d.relato
                = QStringLiteral("Corrigi o menu, rodei os testes e revisei a configuração do "
                                 "servidor; todos passaram depois de ajustar a cor do botão.\n\n")
                      .repeated(6);
        }
        return t;
    }

    // A column filling a window of 900 × 700, not shown yet, its later turns held in
    // `agendados`.
    ColunaDaThread *colunaNaJanelaEscondida(QWidget &janela)
    {
        auto *layout = new QVBoxLayout(&janela);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *feita = new ColunaDaThread(modelo->daThread(), *acoes, 1.0, &janela);
        feita->setAgendar([this](int, std::function<void()> f) { agendados.append(f); });
        layout->addWidget(feita);
        janela.resize(900, 700);
        return feita;
    }

    // The same, shown.
    ColunaDaThread *colunaNaJanela(QWidget &janela)
    {
        ColunaDaThread *feita = colunaNaJanelaEscondida(janela);
        janela.show();
        return feita;
    }

    // A thread of the list other than the one open.
    static ThreadDeDemandas outraDaLista()
    {
        return threadDeTeste(
            QStringLiteral("loja-0002"), QStringLiteral("Loja"), QStringLiteral("voz"));
    }

    // The column shown and built, open on `t` of the two threads.
    ColunaDaThread *
    abertaEntreDuas(QWidget &janela, const ThreadDeDemandas &t, const ThreadDeDemandas &outra)
    {
        carregar({t, outra});
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        ColunaDaThread *feita = colunaNaJanela(janela);
        esgotarAgendados();
        return feita;
    }

    // Runs the loop and the column's later turns until none is scheduled (at most 100).
    void esgotarAgendados()
    {
        for (int voltas = 0; !agendados.isEmpty() && voltas < 100; ++voltas) {
            QApplication::processEvents();
            disparar();
        }
    }

    void abrir(const ThreadDeDemandas &t)
    {
        carregar({t});
        modelo->setSelecionada(t.chave);
        // As once the selection has rested.
        modelo->setPainelCompleto(true);
        coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
        coluna->setAgendar([this](int, std::function<void()> f) { agendados.append(f); });
        coluna->resize(900, 700);
        coluna->show();
        coluna->atualizar();
    }

    void disparar()
    {
        const auto fila = std::exchange(agendados, {});
        for (const auto &f : fila)
            f();
    }

    // Draws the model, lets the layouts settle and then scrolls as the column asked.
    void assentar()
    {
        coluna->atualizar();
        QApplication::processEvents();
        disparar();
        QApplication::processEvents();
    }

    ThreadDeDemandas atual() { return *modelo->atual(); }

    QDateTime agora;
    qint64 leiturasDoRelogio = 0;
    QList<std::function<void()>> agendados;
    std::unique_ptr<ColunaDaThread> coluna;
};

} // namespace

TEST_F(ColunaDaThreadTest, PlaceholderWithoutAThreadAndTheFirstPageOfAThread)
{
    carregar({});
    coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
    coluna->show();
    EXPECT_TRUE(coluna->vazio()->isVisible());
    EXPECT_FALSE(coluna->conteudo()->isVisible());

    coluna.reset();
    abrir(comConversas(5));
    modelo->setPainelCompleto(false);
    coluna->atualizar();
    EXPECT_EQ(coluna->conversasDesenhadas(), (QStringList{"c4", "c5"}));
    EXPECT_TRUE(coluna->ocultasAcima()->isVisible());
    EXPECT_EQ(coluna->ocultasAcima()->text(), QStringLiteral("+ 3 conversas acima"));
    EXPECT_FALSE(coluna->ocultasAbaixo()->isVisible());

    modelo->setPainelCompleto(true);
    coluna->atualizar();
    EXPECT_EQ(coluna->conversasDesenhadas().size(), 5);
    EXPECT_FALSE(coluna->ocultasAcima()->isVisible());
    EXPECT_EQ(coluna->rolagens().last(),
              (Rolagem{QStringLiteral("relato-c5"), Rolagem::Ancora::fundo}))
        << "the completed panel scrolls to the end";
}

TEST_F(ColunaDaThreadTest, OnlyTheBlocksThatChangedAreBuiltAgain)
{
    ThreadDeDemandas t = comConversas(4);
    abrir(t);
    const int antes = coluna->blocosMontados();
    BlocoDaConversa *c1 = coluna->bloco(QStringLiteral("c1"));

    t.demandas[2].relato = QStringLiteral("feito");
    carregar({t});
    coluna->atualizar();
    EXPECT_EQ(coluna->blocosMontados(), antes + 1) << "only c3 changed";
    EXPECT_EQ(coluna->bloco(QStringLiteral("c1")), c1);
    EXPECT_EQ(coluna->rolagens().last(),
              (Rolagem{QStringLiteral("relato-c4"), Rolagem::Ancora::fundo}))
        << "a new report changes the signature";

    // Focus moving from c1 to c2 builds those two again.
    modelo->setFoco(DemandsModel::Foco::demandas);
    modelo->setDemandaEmFoco(QStringLiteral("c1"));
    coluna->atualizar();
    const int focado = coluna->blocosMontados();
    modelo->setDemandaEmFoco(QStringLiteral("c2"));
    coluna->atualizar();
    EXPECT_EQ(coluna->blocosMontados(), focado + 2);
}

TEST_F(ColunaDaThreadTest, ScrollRulesFollowTheModel)
{
    abrir(comConversas(3));
    const auto ultima = [this] { return coluna->rolagens().last(); };
    const qsizetype inicio = coluna->rolagens().size();

    // Focusing a record while the list has the keyboard does not scroll.
    modelo->setDemandaEmFoco(QStringLiteral("c2"));
    coluna->atualizar();
    EXPECT_EQ(coluna->rolagens().size(), inicio);

    modelo->setFoco(DemandsModel::Foco::demandas);
    coluna->atualizar();
    ASSERT_EQ(coluna->rolagens().size(), inicio + 2);
    EXPECT_EQ(coluna->rolagens().at(inicio),
              (Rolagem{QStringLiteral("pedido-c2"), Rolagem::Ancora::nenhuma}));
    EXPECT_EQ(ultima(), (Rolagem{QStringLiteral("relato-c2"), Rolagem::Ancora::nenhuma}));

    modelo->setEscrevendoEm(QStringLiteral("c1"));
    coluna->atualizar();
    EXPECT_EQ(ultima(), (Rolagem{QStringLiteral("relato-c1"), Rolagem::Ancora::fundo}));
    const qsizetype antes = coluna->rolagens().size();
    modelo->setEscrevendoEm(std::nullopt);
    coluna->atualizar();
    EXPECT_EQ(coluna->rolagens().size(), antes) << "closing the editor does not scroll";

    // In a newest-first thread the end is the top of the first conversation.
    ThreadDeDemandas t = atual();
    t.ordemDecrescente = true;
    std::reverse(t.demandas.begin(), t.demandas.end());
    t.demandas.prepend(registroEm(QStringLiteral("c4"), agora.toUTC()));
    carregar({t});
    coluna->atualizar();
    EXPECT_EQ(ultima(), (Rolagem{QStringLiteral("conversa-c4"), Rolagem::Ancora::topo}));
    disparar();
}

TEST_F(ColunaDaThreadTest, SlotsHoldThePiecesOfOtherViewsAndTheComposerTakesTheFocus)
{
    abrir(comConversas(2, QStringLiteral("manual")));
    struct Pecas final : PecasDaThreadDeTeste
    {
        QStringList &areas;
        int &compositores;
        Pecas(QStringList &a, int &c)
            : areas(a)
            , compositores(c)
        {}
        QWidget *areaSobORegistro(ModeloDaThread &,
                                  const Demanda &d,
                                  int nivel,
                                  const ThreadDeDemandas &,
                                  QWidget *pai) const override
        {
            areas.append(QStringLiteral("%1@%2").arg(d.chave).arg(nivel));
            auto *w = new QLabel(QStringLiteral("area"), pai);
            w->setObjectName(QStringLiteral("area"));
            return w;
        }
        QWidget *compositor(ModeloDaThread &, const ThreadDeDemandas &, QWidget *pai) const override
        {
            ++compositores;
            auto *campo = new QLineEdit(pai);
            campo->setObjectName(QStringLiteral("campoDoCompositor"));
            return campo;
        }
    };
    QStringList areas;
    int compositores = 0;
    coluna->setPecas(std::make_shared<Pecas>(areas, compositores));
    // On screen the blocks are built from the end shown.
    EXPECT_EQ(areas, (QStringList{"c2@1", "c1@1"}));
    ASSERT_TRUE(coluna->peca(QStringLiteral("relato-c1")));
    EXPECT_TRUE(
        coluna->peca(QStringLiteral("relato-c1"))->findChild<QLabel *>(QStringLiteral("area")));
    EXPECT_TRUE(coluna->compositor()->findChild<QLineEdit *>(QStringLiteral("campoDoCompositor")));

    modelo->daThread().setPedirFocoNoCompositor(true);
    coluna->atualizar();
    EXPECT_FALSE(modelo->daThread().pedirFocoNoCompositor()) << "the request is consumed";
    EXPECT_EQ(coluna->rolagens().last(),
              (Rolagem{QStringLiteral("relato-c2"), Rolagem::Ancora::fundo}));
    coluna->atualizar();
    EXPECT_EQ(compositores, 1) << "the composer is built once per thread";
}

TEST_F(ColunaDaThreadTest, RecordRowOfAManualThread)
{
    ThreadDeDemandas t = comConversas(1, QStringLiteral("manual"));
    Demanda antiga
        = registroEm(QStringLiteral("c0"), QDateTime(QDate(2020, 5, 4), QTime(8, 30)).toUTC());
    antiga.arquivada = true;
    t.demandas.prepend(antiga);
    abrir(t);
    modelo->setMostrarArquivadas(true);
    coluna->atualizar();

    auto *hoje = qobject_cast<RegistroDaTimeline *>(coluna->peca(QStringLiteral("pedido-c1")));
    auto *velho = qobject_cast<RegistroDaTimeline *>(coluna->peca(QStringLiteral("pedido-c0")));
    ASSERT_TRUE(hoje && velho);
    EXPECT_FALSE(hoje->linhaDoDia()) << "today shows only the time";
    ASSERT_TRUE(velho->linhaDoDia());
    EXPECT_TRUE(velho->linhaDoDia()
                    ->findChild<QLabel *>(QStringLiteral("texto"))
                    ->text()
                    .endsWith(QStringLiteral("04/05/20")));
    EXPECT_FALSE(hoje->cabecalho());
    ASSERT_TRUE(velho->cabecalho()) << "an archived record always has its header";
    EXPECT_TRUE(velho->cabecalho()->findChild<QLabel *>(QStringLiteral("arquivada")));

    // The menu: seven actions, the divider before the destructive one.
    std::unique_ptr<QMenu> menu(hoje->menu(nullptr));
    QStringList itens;
    for (QAction *a : menu->actions())
        itens.append(a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(itens.size(), 8);
    EXPECT_EQ(itens.at(6), QStringLiteral("—"));
    EXPECT_EQ(itens.at(7), QStringLiteral("Apagar — dd"));

    // Changing the date focuses the record first; dismissing an old popover leaves a newer one.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(modelo->demandaEmFoco(), QStringLiteral("c1"));
    EXPECT_EQ(modelo->daThread().mudandoDataDoNo(), QStringLiteral("c1"));
    coluna->atualizar();
    QApplication::processEvents();
    auto *linha = qobject_cast<RegistroDaTimeline *>(coluna->peca(QStringLiteral("pedido-c1")));
    ASSERT_TRUE(linha && linha->popoverDaData());
    EXPECT_TRUE(linha->popoverDaData()->findChild<DataDoRegistro *>());
    modelo->daThread().setMudandoDataDoNo(QStringLiteral("c0"));
    linha->popoverDaData()->close();
    EXPECT_EQ(modelo->daThread().mudandoDataDoNo(), QStringLiteral("c0"));

    // Editing hides the menu.
    modelo->setEditandoNo(QStringLiteral("c1"));
    coluna->atualizar();
    linha = qobject_cast<RegistroDaTimeline *>(coluna->peca(QStringLiteral("pedido-c1")));
    EXPECT_FALSE(linha->botaoDoMenu());

    // Archiving asks first.
    std::unique_ptr<QMenu> outro(velho->menu(nullptr));
    modelo->setEditandoNo(std::nullopt);
    outro->actions().at(5)->trigger();
    EXPECT_EQ(modelo->daThread().confirmandoArquivamento(), QStringLiteral("c0"));
}

TEST_F(ColunaDaThreadTest, SuggestedProjectCardCreatesOnlyThroughTheHook)
{
    ThreadDeDemandas t = comConversas(1);
    ProjetoSugerido s;
    s.nome = QStringLiteral("Casa Nova");
    s.motivo = QStringLiteral("fala da casa");
    Demanda portador
        = registroEm(QStringLiteral("c1.1"), agora.toUTC(), SugestaoNoRegistro::texto(s));
    portador.tipo = TipoDeDemanda::manual;
    t.demandas[0].filhos = {portador};
    abrir(t);
    EXPECT_FALSE(coluna->peca(QStringLiteral("pedido-c1.1"))) << "the carrier is no row of its own";
    QWidget *sob = coluna->peca(QStringLiteral("relato-c1"));
    ASSERT_TRUE(sob);
    auto *cartao = sob->findChild<CartaoDeProjetoSugerido *>();
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->objectName(), QStringLiteral("c1.1"));

    // No hook: nothing stored, and the card says so.
    cartao->nome()->setText(QStringLiteral("  Casa Nova  "));
    cartao->criar()->click();
    EXPECT_TRUE(cartao->erro()->isVisibleTo(cartao));
    EXPECT_EQ(cartao->erro()->text(), QStringLiteral("Não consegui criar o projeto."));
    EXPECT_TRUE(DemandsStore::lerReviews()->isEmpty());

    // The hook's error is shown and nothing is stored.
    QString pedido;
    portas.pipeline.ganchos.aoCriarProjetoSugerido
        = [&pedido](const ProjetoSugerido &, const ProjetoNovo &novo) -> std::optional<QString> {
        pedido = novo.titulo;
        if (novo.titulo == QLatin1String("Casa Nova"))
            return QStringLiteral("já existe");
        return std::nullopt;
    };
    cartao->criar()->click();
    EXPECT_EQ(pedido, QStringLiteral("Casa Nova"));
    EXPECT_EQ(cartao->erro()->text(), QStringLiteral("já existe"));
    EXPECT_TRUE(DemandsStore::lerReviews()->isEmpty());

    cartao->nome()->setText(QStringLiteral(" Casa "));
    cartao->criar()->click();
    EXPECT_FALSE(cartao->erro()->isVisibleTo(cartao));
    const auto reviews = DemandsStore::lerReviews();
    ASSERT_TRUE(reviews->contains(QStringLiteral("c1.1")));
    const auto gravada = SugestaoNoRegistro::ler(*reviews->value(QStringLiteral("c1.1")).texto);
    ASSERT_TRUE(gravada);
    EXPECT_EQ(gravada->criadoComo, QStringLiteral("Casa"));
}

TEST_F(ColunaDaThreadTest, HeaderOfManualAndAgentThreads)
{
    abrir(comConversas(1, QStringLiteral("manual")));
    CabecalhoDaThread *c = coluna->cabecalho();
    EXPECT_EQ(c->height(), 104);
    EXPECT_TRUE(c->seloManual());
    EXPECT_FALSE(c->seloDoCanal());
    ASSERT_TRUE(c->ordem() && c->arquivados());
    EXPECT_EQ(c->ordem()->text(), QStringLiteral("Data ↑"));
    c->arquivados()->click();
    EXPECT_TRUE(modelo->mostrarArquivadas());
    coluna->atualizar();
    EXPECT_EQ(coluna->cabecalho()->arquivados()->text(), QStringLiteral("Esconder arquivados"));

    coluna->cabecalho()->arquivar()->click();
    EXPECT_EQ(modelo->confirmandoEncerramento(), QStringLiteral("site-0001"))
        << "archiving the thread asks in its list row first";

    ThreadDeDemandas agente = comConversas(1);
    agente.ordemManual = true;
    carregar({agente});
    coluna->cabecalho()->temCanal = [](const QString &p) { return p == QLatin1String("Site"); };
    coluna->atualizar();
    c = coluna->cabecalho();
    EXPECT_FALSE(c->seloManual());
    EXPECT_TRUE(c->seloDoCanal());
    EXPECT_FALSE(c->ordem()) << "only a manual thread has the order menu";
}

TEST_F(ColunaDaThreadTest, SearchBarShowsWhileASearchIsOpen)
{
    abrir(comConversas(2));
    EXPECT_FALSE(coluna->barraDeBusca()->isVisible());
    modelo->daThread().abrirBuscaNosNos();
    coluna->atualizar();
    BarraDeBuscaNosNos *b = coluna->barraDeBusca();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->termo()->text(), QStringLiteral("buscar nos nós…"));
    EXPECT_TRUE(b->cursor()->isVisible());
    EXPECT_EQ(b->status()->text(), QStringLiteral("Enter busca · esc fecha"));
    EXPECT_FALSE(b->proximo()->isEnabled());
    b->fechar()->click();
    coluna->atualizar();
    EXPECT_FALSE(coluna->barraDeBusca()->isVisible());
}

TEST_F(ColunaDaThreadTest, TheTitleMeasuresAndDrawsAsAPlainLabelSetUpAlike)
{
    ThreadDeDemandas t = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"));
    t.titulo = QStringLiteral("Migrar o servidor de filas para a versão nova sem perder nada do "
                              "que já estava na fila nem parar os agentes");
    carregar({t});
    modelo->setSelecionada(QStringLiteral("site-0001"));
    QWidget janela;
    ColunaDaThread *c = colunaNaJanela(janela);
    QApplication::processEvents();
    QLabel *titulo = c->cabecalho()->titulo();
    ASSERT_EQ(titulo->text(), t.titulo);

    // Beside it in the same header, so both are drawn over the same background.
    QLabel plano(titulo->parentWidget());
    plano.hide();
    plano.setTextFormat(Qt::PlainText);
    plano.setFont(titulo->font());
    plano.setPalette(titulo->palette());
    plano.setWordWrap(true);
    plano.setAlignment(titulo->alignment());
    plano.setMaximumHeight(titulo->maximumHeight());
    plano.setText(titulo->text());
    EXPECT_EQ(titulo->sizeHint(), plano.sizeHint());
    EXPECT_EQ(titulo->minimumSizeHint(), plano.minimumSizeHint());
    for (int largura : {80, 240, 420, 900, 2400})
        EXPECT_EQ(titulo->heightForWidth(largura), plano.heightForWidth(largura)) << largura;
    plano.setGeometry(titulo->geometry());
    EXPECT_EQ(titulo->grab().toImage(), plano.grab().toImage());
}

TEST_F(ColunaDaThreadTest, EmptyDiaryDay)
{
    carregar({});
    QString registrado;
    portas.pipeline.ganchos.aoRegistrarNoDia
        = [&registrado](const QString &texto, const QDateTime &, bool) { registrado = texto; };
    modelo->setDiaPendente(Agenda::hoje);
    coluna = std::make_unique<ColunaDaThread>(modelo->daThread(), *acoes, 1.0);
    coluna->setAgendar([this](int, std::function<void()> f) { agendados.append(f); });
    coluna->show();
    DiaVazio *dia = coluna->dia();
    ASSERT_TRUE(dia->isVisible());
    EXPECT_TRUE(dia->titulo()->text().at(0).isUpper());
    EXPECT_FALSE(dia->registrar()->isEnabled());

    QTest::keyClicks(dia->campo(), QStringLiteral("   "));
    EXPECT_EQ(modelo->daThread().rascunhoDoDia(), QStringLiteral("   "));
    EXPECT_FALSE(dia->registrar()->isEnabled());
    QTest::keyClick(dia->campo(), Qt::Key_Return);
    EXPECT_TRUE(registrado.isEmpty());
    EXPECT_EQ(bipes, 1);

    dia->campo()->clear();
    QTest::keyClicks(dia->campo(), QStringLiteral("cafe"));
    EXPECT_TRUE(dia->registrar()->isEnabled());
    dia->registrar()->click();
    EXPECT_EQ(registrado, QStringLiteral("cafe"));
    EXPECT_EQ(modelo->daThread().rascunhoDoDia(), QString());
    EXPECT_EQ(dia->campo()->text(), QString()) << "the model emptied the field";

    modelo->daThread().setPedirFocoNoDia(true);
    coluna->atualizar();
    EXPECT_FALSE(modelo->daThread().pedirFocoNoDia());
}

TEST_F(ColunaDaThreadTest, AJournalDayShowsTheDaysEventsAboveItsRecords)
{
    AgendaDoGoogle::Evento e;
    e.id = QStringLiteral("e1");
    e.summary = QStringLiteral("Reunião");
    e.start = QDateTime(agora.date(), QTime(23, 0)).toUTC().toString(Qt::ISODate);
    e.end = QDateTime(agora.date(), QTime(23, 30)).toUTC().toString(Qt::ISODate);
    AgendaDoGoogle::shared().receber(AgendaDoGoogle::chave(agora), {e});
    ThreadDeDemandas t
        = threadDeTeste(Diario::chaveDaThread(agora), QStringLiteral("Diário"), "manual");
    abrir(t);
    assentar();
    QWidget *eventos = coluna->findChild<QWidget *>(QStringLiteral("eventosDoDia"));
    ASSERT_TRUE(eventos);
    EXPECT_TRUE(eventos->isVisible());
    EXPECT_GT(eventos->height(), 20);
    const QList<BlocoDaConversa *> blocos = coluna->findChildren<BlocoDaConversa *>();
    ASSERT_FALSE(blocos.isEmpty());
    EXPECT_LT(eventos->mapTo(coluna.get(), QPoint()).y(),
              blocos.first()->mapTo(coluna.get(), QPoint()).y());
}

namespace {

// The conversation blocks the column really shows, by key.
QStringList blocosVisiveis(QWidget *coluna)
{
    QStringList out;
    for (const BlocoDaConversa *b : coluna->findChildren<BlocoDaConversa *>()) {
        if (b->isVisibleTo(coluna))
            out.append(b->chave());
    }
    out.sort();
    return out;
}

// The smallest rectangle holding every pixel where the two pictures differ.
QRect diferenca(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

} // namespace

TEST_F(ColunaDaThreadTest, SwitchingThreadsShowsExactlyTheSelectedThreadsBlocks)
{
    // Five threads of one to five conversations, each with keys and texts of its own.
    QList<ThreadDeDemandas> lista;
    for (int n = 1; n <= 5; ++n) {
        ThreadDeDemandas t
            = threadDeTeste(QStringLiteral("t%1-0001").arg(n), QStringLiteral("Site"));
        t.demandas.clear();
        for (int i = 1; i <= n; ++i)
            t.demandas.append(registroEm(QStringLiteral("t%1.%2").arg(n).arg(i),
                                         agora.addSecs(-3600 + 60 * i).toUTC(),
                                         QStringLiteral("texto %1 de %2").arg(i).arg(n)));
        lista.append(t);
    }
    abrir(lista.first());
    carregar(lista);
    for (int passo = 0; passo < 20; ++passo) {
        const ThreadDeDemandas &t = lista.at((passo * 3 + 1) % 5);
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        assentar();
        QStringList esperadas;
        for (const Demanda &d : t.demandas)
            esperadas.append(d.chave);
        EXPECT_EQ(blocosVisiveis(coluna.get()), esperadas) << "switch " << passo;
        EXPECT_EQ(coluna->conversasDesenhadas().size(), esperadas.size());
    }

    // Blocks are reused only within one thread: coming back builds them again.
    const int antes = coluna->blocosMontados();
    modelo->setSelecionada(lista.at(1).chave);
    coluna->atualizar();
    modelo->setSelecionada(lista.at(0).chave);
    coluna->atualizar();
    EXPECT_EQ(coluna->blocosMontados(), antes + 3);
}

TEST_F(ColunaDaThreadTest, APictureAfterASwitchDiffersOnlyWhereTheThreadsDo)
{
    // Two threads alike in all they show but the text of their second conversation.
    const QDateTime quando(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC);
    const auto fazer = [&](const QString &chave, const QString &segunda) {
        ThreadDeDemandas t = threadDeTeste(chave, QStringLiteral("Site"));
        t.titulo = QStringLiteral("O mesmo assunto");
        t.abertaEm = quando;
        t.ultimaEm = quando.addSecs(180);
        t.demandas.clear();
        const QStringList textos{QStringLiteral("primeiro"), segunda, QStringLiteral("terceiro")};
        for (int i = 0; i < 3; ++i) {
            Demanda d = registroEm(
                chave + QStringLiteral(".%1").arg(i + 1), quando.addSecs(60 * i), textos.at(i));
            d.referencia = QStringLiteral("ref.%1").arg(i + 1);
            t.demandas.append(d);
        }
        return t;
    };
    const ThreadDeDemandas a = fazer(QStringLiteral("a-0001"), QStringLiteral("segundo de A"));
    const ThreadDeDemandas b
        = fazer(QStringLiteral("b-0002"), QStringLiteral("segundo de B, bem mais longo"));
    abrir(a);
    carregar({a, b});
    const auto mostrar = [&](const ThreadDeDemandas &t) {
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        assentar();
        // The timeline: the composer's caret may blink between two pictures.
        return coluna->timeline()->grab().toImage();
    };
    const QImage deA = mostrar(a);
    const QImage deB = mostrar(b);
    const QRect mudou = diferenca(deA, deB);
    BlocoDaConversa *segundo = coluna->bloco(QStringLiteral("b-0002.2"));
    ASSERT_TRUE(segundo);
    const QRect doSegundo(segundo->mapTo(coluna->timeline(), QPoint(0, 0)), segundo->size());
    EXPECT_FALSE(mudou.isEmpty());
    EXPECT_TRUE(doSegundo.contains(mudou)) << "only the second conversation differs";

    // Back on the first thread nothing of the second one is left on the picture.
    EXPECT_EQ(diferenca(deA, mostrar(a)), QRect());
}

TEST_F(ColunaDaThreadTest, TheApproveQuestionIsDrawnWhereItCanBeSeenAndTheKeysAnswerIt)
{
    // A timeline taller than the column, its end in view: the report waiting for the user.
    ThreadDeDemandas t = comConversas(6);
    for (Demanda &d : t.demandas)
        d.relato = QStringLiteral("Feito.\n\nLinha um.\nLinha dois.\nLinha três.");
    Demanda &ultima = t.demandas.last();
    ultima.estado = EstadoDemanda::emRevisao;
    abrir(t);
    modelo->setFoco(DemandsModel::Foco::demandas);
    modelo->setDemandaEmFoco(QStringLiteral("c6"));
    assentar();
    QScrollArea *timeline = coluna->timeline();
    ASSERT_GT(timeline->verticalScrollBar()->maximum(), 0) << "the timeline scrolls";

    const auto faixa = [this]() -> ConfirmacaoNaLinha * {
        QWidget *sob = coluna->peca(QStringLiteral("relato-c6"));
        return sob ? sob->findChild<ConfirmacaoNaLinha *>(QStringLiteral("confirmarAprovacao"))
                   : nullptr;
    };
    const auto naTela = [&](QWidget *w) {
        const QRect r(w->mapTo(timeline->viewport(), QPoint(0, 0)), w->size());
        return w->isVisibleTo(coluna.get()) && !r.isEmpty()
               && timeline->viewport()->rect().contains(r);
    };
    const auto tecla = [this](const QString &letra, bool escape = false) {
        despacho->tecla(letra, escape, false);
        assentar();
    };

    const QImage antes = coluna->grab().toImage();
    tecla(QStringLiteral("a"));
    EXPECT_EQ(modelo->daThread().confirmandoAprovacao(), QStringLiteral("c6"));
    ConfirmacaoNaLinha *f = faixa();
    ASSERT_TRUE(f);
    EXPECT_GE(f->height(), f->sizeHint().height()) << "drawn at its full height";
    EXPECT_TRUE(naTela(f)) << "the question is scrolled into view";
    EXPECT_EQ(f->titulo(), QStringLiteral("Aprovar a demanda c6?"));
    EXPECT_EQ(f->botaoConfirmar()->text(), QStringLiteral("Aprovar"));
    EXPECT_TRUE(naTela(f->botaoConfirmar()));
    QLabel *dica = f->findChild<QLabel *>(QStringLiteral("dica"));
    ASSERT_TRUE(dica);
    EXPECT_EQ(dica->text(), QStringLiteral("a ou Enter"));
    EXPECT_TRUE(naTela(dica));
    // Drawn: the picture changed where the strip lies.
    const QImage depois = coluna->grab().toImage();
    const QRect ondeEsta(f->mapTo(coluna.get(), QPoint(0, 0)), f->size());
    EXPECT_NE(antes.copy(ondeEsta), depois.copy(ondeEsta));

    tecla(QString(), true);
    EXPECT_EQ(modelo->daThread().confirmandoAprovacao(), std::nullopt);
    EXPECT_FALSE(faixa()) << "Esc takes the question away";
    EXPECT_EQ(modelo->atual()->demandas.last().estado, EstadoDemanda::emRevisao);

    tecla(QStringLiteral("a"));
    ASSERT_TRUE(faixa());
    EXPECT_TRUE(naTela(faixa()));
    tecla(QStringLiteral("a"));
    EXPECT_FALSE(faixa());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Demanda c6 aprovada."));
    EXPECT_EQ(modelo->atual()->demandas.last().estado, EstadoDemanda::aprovado);
}

TEST_F(ColunaDaThreadTest, ArchiveAndDeleteQuestionsAreScrolledIntoViewToo)
{
    ThreadDeDemandas t = comConversas(6, QStringLiteral("manual"));
    for (Demanda &d : t.demandas)
        d.texto = QStringLiteral("Uma nota.\n\nCom linhas.\nE mais linhas.\nE outra.");
    abrir(t);
    modelo->setFoco(DemandsModel::Foco::demandas);
    modelo->setDemandaEmFoco(QStringLiteral("c6"));
    assentar();
    QScrollArea *timeline = coluna->timeline();
    for (const QString &nome :
         {QStringLiteral("confirmarArquivamento"), QStringLiteral("confirmarExclusao")}) {
        SCOPED_TRACE(nome.toStdString());
        if (nome == QLatin1String("confirmarArquivamento"))
            modelo->daThread().setConfirmandoArquivamento(QStringLiteral("c6"));
        else
            modelo->daThread().setConfirmandoExclusaoDoNo(QStringLiteral("c6"));
        assentar();
        QWidget *sob = coluna->peca(QStringLiteral("relato-c6"));
        auto *f = sob ? sob->findChild<ConfirmacaoNaLinha *>(nome) : nullptr;
        ASSERT_TRUE(f);
        const QRect r(f->mapTo(timeline->viewport(), QPoint(0, 0)), f->size());
        EXPECT_TRUE(f->isVisibleTo(coluna.get()));
        EXPECT_GE(f->height(), f->sizeHint().height()) << "drawn at its full height";
        EXPECT_TRUE(timeline->viewport()->rect().contains(r));
        modelo->daThread().setConfirmandoArquivamento(std::nullopt);
        modelo->daThread().setConfirmandoExclusaoDoNo(std::nullopt);
        assentar();
    }
}

TEST_F(ColunaDaThreadTest, OutsideTextsShowAsWritten)
{
    // Agents name threads and projects through the API.
    ThreadDeDemandas t = comConversas(1);
    t.titulo = QStringLiteral("<i>assunto</i>");
    t.projeto = QStringLiteral("<b>Loja</b>");
    t.demandas[0].referencia = QStringLiteral("<u>ref</u>");
    abrir(t);
    const auto rotulo = [this](const QString &nome, const QString &texto) {
        for (QLabel *l : coluna->findChildren<QLabel *>(nome)) {
            if (l->text() == texto)
                return l;
        }
        return static_cast<QLabel *>(nullptr);
    };
    for (const auto &[nome, texto] :
         {std::pair{QStringLiteral("tituloDaThread"), t.titulo},
          std::pair{QStringLiteral("projeto"), t.projeto},
          std::pair{QStringLiteral("chipDoProjeto"), coluna->cabecalho()->projeto()->text()},
          std::pair{QStringLiteral("pilulaDaReferencia"), t.demandas[0].referencia}}) {
        SCOPED_TRACE(nome.toStdString());
        QLabel *l = rotulo(nome, texto);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
}

TEST_F(ColunaDaThreadTest, ALongThreadShowsItsEndAtOnceAndTheRestInLaterTurns)
{
    QString relato;
    for (int p = 0; p < 6; ++p)
        relato += QStringLiteral("Corrigi o menu, rodei os testes e revisei a configuração do "
                                 "servidor; todos passaram depois de ajustar a cor do botão.\n\n");
    for (const bool decrescente : {false, true}) {
        SCOPED_TRACE(decrescente ? "newest on top" : "newest at the bottom");
        ThreadDeDemandas longa = comConversas(40);
        longa.chave = QStringLiteral("longa-0001");
        for (Demanda &d : longa.demandas) {
            d.estado = EstadoDemanda::emRevisao;
            d.relato = relato;
        }
        QStringList todas;
        for (const Demanda &d : std::as_const(longa.demandas))
            todas.append(d.chave);
        if (decrescente) {
            std::reverse(longa.demandas.begin(), longa.demandas.end());
            std::reverse(todas.begin(), todas.end());
            longa.ordemDecrescente = true;
        }
        const ThreadDeDemandas curta = comConversas(1);
        abrir(curta);
        carregar({curta, longa});
        agendados.clear();

        // The question opened on a far record is drawn at once with the end in view.
        const QString perguntada = todas.at(decrescente ? 36 : 3);
        modelo->setSelecionada(longa.chave);
        modelo->setPainelCompleto(true);
        modelo->daThread().setConfirmandoAprovacao(perguntada);
        coluna->atualizar();
        const QStringList primeiras = coluna->conversasDesenhadas();
        ASSERT_GE(primeiras.size(), 2);
        EXPECT_LT(primeiras.size(), 12) << "only what fills the view is built at once";
        EXPECT_TRUE(primeiras.contains(perguntada));
        const QString fim = decrescente ? todas.first() : todas.last();
        EXPECT_TRUE(primeiras.contains(fim));
        EXPECT_TRUE(coluna->rolagens().contains(
            decrescente ? Rolagem{QStringLiteral("conversa-") + fim, Rolagem::Ancora::topo}
                        : Rolagem{QStringLiteral("relato-") + fim, Rolagem::Ancora::fundo}));
        modelo->daThread().setConfirmandoAprovacao(std::nullopt);
        coluna->atualizar();

        // Each later turn builds a few more, in the timeline's order, until all are there.
        int voltas = 0;
        while (!agendados.isEmpty() && voltas < 100) {
            QApplication::processEvents();
            disparar();
            ++voltas;
            const QStringList agora = coluna->conversasDesenhadas();
            QStringList emOrdem;
            for (const QString &k : todas) {
                if (agora.contains(k))
                    emOrdem.append(k);
            }
            EXPECT_EQ(agora, emOrdem);
        }
        EXPECT_GT(voltas, 2) << "the rest is not built in one turn";
        EXPECT_EQ(coluna->conversasDesenhadas(), todas);
        QApplication::processEvents();

        // The end is still where the first scroll put it, though blocks arrived above it.
        QScrollBar *barra = coluna->timeline()->verticalScrollBar();
        QWidget *viewport = coluna->timeline()->viewport();
        if (decrescente) {
            EXPECT_EQ(barra->value(),
                      coluna->bloco(fim)->mapTo(coluna->timeline()->widget(), QPoint(0, 0)).y());
        } else {
            QWidget *ultimo = coluna->peca(QStringLiteral("relato-") + fim);
            ASSERT_TRUE(ultimo);
            EXPECT_EQ(ultimo->mapTo(viewport, QPoint(0, ultimo->height())).y(), viewport->height());
        }

        // Scrolling to the far side reaches the blocks built last.
        barra->setValue(decrescente ? barra->maximum() : 0);
        QApplication::processEvents();
        BlocoDaConversa *longe = coluna->bloco(decrescente ? todas.last() : todas.first());
        ASSERT_TRUE(longe);
        EXPECT_TRUE(longe->isVisible());
        EXPECT_TRUE(QRect(longe->mapTo(viewport, QPoint(0, 0)), longe->size())
                        .intersects(viewport->rect()));
        coluna.reset();
    }
}

TEST_F(ColunaDaThreadTest, AnEndThatFillsTheViewAloneIsTheOnlyBlockBuiltAtOnceAndLooksTheSame)
{
    // Short paragraphs: few characters, many lines, so the last block alone is taller than the
    // view while its text is short.
    QString relato;
    for (int p = 1; p <= 50; ++p)
        relato += QStringLiteral("Passo %1 feito.\n\n").arg(p);
    ThreadDeDemandas longa = comConversas(6);
    longa.chave = QStringLiteral("longa-0001");
    for (Demanda &d : longa.demandas) {
        d.estado = EstadoDemanda::emRevisao;
        d.relato = relato;
    }
    const ThreadDeDemandas curta = comConversas(1);
    abrir(curta);
    carregar({curta, longa});
    agendados.clear();

    modelo->setSelecionada(longa.chave);
    modelo->setPainelCompleto(true);
    coluna->atualizar();
    EXPECT_EQ(coluna->conversasDesenhadas(), QStringList{QStringLiteral("c6")});
    // The first frame: the scroll to the end, then the picture of the view.
    QApplication::processEvents();
    disparar();
    QApplication::processEvents();
    QWidget *viewport = coluna->timeline()->viewport();
    BlocoDaConversa *fim = coluna->bloco(QStringLiteral("c6"));
    ASSERT_TRUE(fim);
    EXPECT_LE(fim->mapTo(viewport, QPoint(0, 0)).y(), 0) << "nothing above the end is in view";
    const QImage primeiro = viewport->grab().toImage();

    esgotarAgendados();
    ASSERT_EQ(coluna->conversasDesenhadas().size(), 6);
    EXPECT_EQ(diferenca(primeiro, viewport->grab().toImage()), QRect())
        << "the blocks that arrived above leave the view as the first frame showed it";
}

// The blocks the view has no room for wait for the frame that shows the new thread, and come
// in the turn after it; with no frame (a window covered), a frame's wait later.
TEST_F(ColunaDaThreadTest, TheBlocksOutOfViewComeInTheTurnAfterTheFrameThatShowsTheThread)
{
    ThreadDeDemandas longa = comRelatosLongos(40);
    longa.chave = QStringLiteral("longa-0001");
    const ThreadDeDemandas curta = comConversas(1);
    abrir(curta);
    carregar({curta, longa});
    esgotarAgendados();
    QList<std::pair<int, std::function<void()>>> pedidos;
    coluna->setAgendar(
        [&pedidos](int ms, std::function<void()> f) { pedidos.append({ms, std::move(f)}); });
    // Runs what was asked with no wait (the scrolls, the blocks let go) and keeps the rest.
    const auto semEspera = [&pedidos] {
        QList<std::pair<int, std::function<void()>>> depois;
        for (int voltas = 0; !pedidos.isEmpty() && voltas < 20; ++voltas) {
            for (auto &[ms, f] : std::exchange(pedidos, {})) {
                if (ms == 0)
                    f();
                else
                    depois.append({ms, std::move(f)});
            }
        }
        return depois;
    };

    for (const bool comQuadro : {true, false}) {
        SCOPED_TRACE(comQuadro ? "painted" : "never painted");
        modelo->setSelecionada(curta.chave);
        coluna->atualizar();
        semEspera();
        modelo->setSelecionada(longa.chave);
        modelo->setPainelCompleto(true);
        coluna->atualizar();
        const qsizetype primeiras = coluna->conversasDesenhadas().size();
        ASSERT_LT(primeiras, 40);
        auto esperas = semEspera();
        ASSERT_EQ(esperas.size(), 1);
        EXPECT_EQ(esperas.first().first, 16);
        EXPECT_EQ(coluna->conversasDesenhadas().size(), primeiras) << "nothing before the frame";
        if (comQuadro) {
            // The frame the redraw asked for.
            QApplication::processEvents();
            ASSERT_EQ(pedidos.size(), 1);
            EXPECT_EQ(pedidos.first().first, 0);
            const auto depoisDoQuadro = std::exchange(pedidos, {}).first().second;
            depoisDoQuadro();
            const qsizetype depois = coluna->conversasDesenhadas().size();
            EXPECT_GT(depois, primeiras);
            // The frame's wait, cut short by the paint, builds nothing when it ends.
            esperas.first().second();
            EXPECT_EQ(coluna->conversasDesenhadas().size(), depois);
        } else {
            esperas.first().second();
            EXPECT_GT(coluna->conversasDesenhadas().size(), primeiras);
        }
        // The rest follows, a few blocks a turn.
        for (int voltas = 0; !pedidos.isEmpty() && voltas < 100; ++voltas)
            for (auto &[ms, f] : std::exchange(pedidos, {}))
                f();
        EXPECT_EQ(coluna->conversasDesenhadas().size(), 40);
    }
}

TEST_F(ColunaDaThreadTest, AColumnMadeBeforeItsWindowShowsBuildsEachBlockOnceFromTheEnd)
{
    ThreadDeDemandas longa = comRelatosLongos(40);
    carregar({longa});
    modelo->setSelecionada(longa.chave);
    modelo->setPainelCompleto(true);
    // As a window builds its view: made in it, sized, and only then shown.
    QWidget janela;
    ColunaDaThread *feita = colunaNaJanelaEscondida(janela);
    EXPECT_EQ(feita->blocosMontados(), 0) << "no view to fill yet";

    janela.show();
    // Before any turn of the loop, so before the first frame: the end is there.
    const QStringList primeiras = feita->conversasDesenhadas();
    EXPECT_TRUE(primeiras.contains(QStringLiteral("c40")));
    EXPECT_LT(primeiras.size(), 12) << "only what fills the view is built at once";
    EXPECT_TRUE(feita->cabecalho()->isVisible());

    esgotarAgendados();
    QStringList todas;
    for (const Demanda &d : std::as_const(longa.demandas))
        todas.append(d.chave);
    EXPECT_EQ(feita->conversasDesenhadas(), todas);
    EXPECT_EQ(feita->blocosMontados(), 40) << "each block built once";
    EXPECT_TRUE(
        feita->rolagens().contains(Rolagem{QStringLiteral("relato-c40"), Rolagem::Ancora::fundo}));
}

TEST_F(ColunaDaThreadTest, AClosedWindowsColumnBuildsNothingUntilItShowsAgain)
{
    ThreadDeDemandas longa = comRelatosLongos(40);
    carregar({longa});
    modelo->setSelecionada(longa.chave);
    modelo->setPainelCompleto(true);
    QWidget janela;
    ColunaDaThread *feita = colunaNaJanela(janela);
    const int primeiros = feita->blocosMontados();
    ASSERT_LT(primeiros, 12);

    // Closed before the blocks out of view were built, and the thread changes while it is.
    janela.hide();
    longa.demandas[39].relato = QStringLiteral("feito");
    Demanda nova = registroEm(QStringLiteral("c41"), agora.addSecs(60).toUTC());
    longa.demandas.append(nova);
    carregar({longa});
    feita->atualizar();
    const qsizetype rolagensFechada = feita->rolagens().size();
    esgotarAgendados();
    EXPECT_EQ(feita->blocosMontados(), primeiros) << "nothing built while closed";
    EXPECT_EQ(feita->rolagens().size(), rolagensFechada) << "nothing to scroll while closed";

    janela.show();
    // Before the first frame: the end as it is now, the changed block built again.
    const QStringList aoMostrar = feita->conversasDesenhadas();
    EXPECT_TRUE(aoMostrar.contains(QStringLiteral("c41")));
    EXPECT_TRUE(aoMostrar.contains(QStringLiteral("c40")));
    EXPECT_LT(aoMostrar.size(), 14) << "only what fills the view is built at once";
    const std::optional<Rolagem> fim = VistaDaThread::paraOFim(atual(), false);
    ASSERT_TRUE(fim);
    EXPECT_EQ(feita->rolagens().value(rolagensFechada), *fim)
        << "a thread that grew while closed shows its new end";

    esgotarAgendados();
    EXPECT_EQ(feita->conversasDesenhadas().size(), 41);
    EXPECT_EQ(feita->blocosMontados(), 42) << "each block once, the changed one again";
}

TEST_F(ColunaDaThreadTest, EachTextIsLaidOutOnceAtItsOwnWidth)
{
    ThreadDeDemandas longa = comConversas(12);
    for (Demanda &d : longa.demandas) {
        d.estado = EstadoDemanda::emRevisao;
        d.relato = QStringLiteral("Corrigi o menu, rodei os testes e revisei a configuração do "
                                  "servidor; todos passaram depois de ajustar a cor do botão.\n\n")
                       .repeated(4);
    }
    carregar({longa});
    modelo->setSelecionada(longa.chave);
    modelo->setPainelCompleto(true);
    QWidget janela;
    ColunaDaThread *feita = colunaNaJanela(janela);
    esgotarAgendados();
    ASSERT_EQ(feita->conversasDesenhadas().size(), 12);
    const QList<TextoDoRelato *> textos = feita->findChildren<TextoDoRelato *>();
    ASSERT_GE(textos.size(), 12);
    for (TextoDoRelato *t : textos) {
        SCOPED_TRACE(t->objectName().toStdString());
        t->grab();
        // Placed, measured and drawn at its own width only: never at the width a widget has
        // before it is placed, nor at the widths the hints of the bubbles around it add up to.
        EXPECT_EQ(t->arrumacoes(), 1);
        std::unique_ptr<QTextDocument> copia(t->document()->clone());
        copia->setTextWidth(t->width());
        EXPECT_EQ(t->height(), int(std::ceil(copia->size().height())));
    }
}

namespace {

// The widgets a layout pass was asked for, anywhere in the application.
class PedidosDeLayoutDaThread final : public QObject
{
public:
    QSet<QObject *> alvos;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::LayoutRequest)
            alvos.insert(alvo);
        return false;
    }
};

} // namespace

// A record changed in the thread shown (an agent's answer, an acknowledgement) leaves the
// header's layout as it was: a button given again the icon it had measured the header again,
// and with it every layout up to the window's, the header's title laid out at each width.
TEST_F(ColunaDaThreadTest, ARecordChangedInTheThreadShownLaysOutNothingAboveTheTimeline)
{
    for (const QString &origem : {QStringLiteral("voz"), QStringLiteral("manual")}) {
        SCOPED_TRACE(origem.toStdString());
        ThreadDeDemandas t = comConversas(3, origem);
        carregar({t});
        modelo->setSelecionada(t.chave);
        modelo->setPainelCompleto(true);
        QWidget janela;
        ColunaDaThread *feita = colunaNaJanela(janela);
        esgotarAgendados();
        ASSERT_TRUE(feita->cabecalho()->isVisible());

        PedidosDeLayoutDaThread pedidos;
        qApp->installEventFilter(&pedidos);
        t.demandas[1].estado = EstadoDemanda::reprovado;
        carregar({t});
        feita->atualizar();
        esgotarAgendados();
        QApplication::processEvents();
        qApp->removeEventFilter(&pedidos);
        EXPECT_EQ(feita->conversasDesenhadas().size(), 3);
        EXPECT_FALSE(pedidos.alvos.contains(feita->cabecalho()));
    }
}

// A write that leaves every block of the thread shown as it was (another thread's line, a
// record this thread does not draw) lays out none of them again, and the timeline looks as a
// column built afresh draws it; one that changes a block still shows the change.
TEST_F(ColunaDaThreadTest, AWriteThatLeavesTheBlocksAsTheyWereLaysOutNoneOfThemAgain)
{
    ThreadDeDemandas t = comConversas(4);
    ThreadDeDemandas outra = outraDaLista();
    QWidget janela;
    ColunaDaThread *feita = abertaEntreDuas(janela, t, outra);
    const auto comoNova = [&] {
        QWidget outraJanela;
        ColunaDaThread *nova = colunaNaJanela(outraJanela);
        esgotarAgendados();
        QApplication::processEvents();
        return nova->timeline()->grab().toImage();
    };

    const int montados = feita->blocosMontados();
    PedidosDeLayoutDaThread pedidos;
    qApp->installEventFilter(&pedidos);
    outra.demandas.append(registroEm(QStringLiteral("loja-0002.9"), agora.toUTC()));
    carregar({t, outra});
    feita->atualizar();
    esgotarAgendados();
    QApplication::processEvents();
    qApp->removeEventFilter(&pedidos);
    EXPECT_EQ(feita->blocosMontados(), montados);
    EXPECT_FALSE(pedidos.alvos.contains(feita->timeline()));
    EXPECT_EQ(diferenca(feita->timeline()->grab().toImage(), comoNova()), QRect());

    t.demandas[2].texto = QStringLiteral("um registro bem mais longo, que chega a outra linha "
                                         "da conversa e empurra as de baixo para baixo");
    carregar({t, outra});
    feita->atualizar();
    esgotarAgendados();
    QApplication::processEvents();
    EXPECT_EQ(feita->blocosMontados(), montados + 1);
    EXPECT_EQ(diferenca(feita->timeline()->grab().toImage(), comoNova()), QRect());
}

TEST_F(ColunaDaThreadTest, TheHeaderShownForAnotherThreadIsTheOneBuiltForIt)
{
    // Threads that differ in every piece the header has or lacks.
    ThreadDeDemandas manual
        = threadDeTeste(QStringLiteral("m-0001"), QStringLiteral("Site"), QStringLiteral("manual"));
    manual.ordemManual = true;
    const ThreadDeDemandas doCanal
        = threadDeTeste(QStringLiteral("c-0002"), QStringLiteral("Canal"));
    ThreadDeDemandas arquivada = threadDeTeste(QStringLiteral("a-0003"), QStringLiteral("Site"));
    arquivada.estado = EstadoDaThread::encerrada;
    arquivada.titulo = QStringLiteral("Um título bem mais longo que os outros, que chega a "
                                      "ocupar as duas linhas que o cabeçalho dá ao título");
    const ThreadDeDemandas simples
        = threadDeTeste(QStringLiteral("s-0004"), QStringLiteral("Outro"));
    Flags::shared().alternar(
        Flag{QStringLiteral("f1"), QStringLiteral("urgente"), QStringLiteral("red")},
        AlvoDaFlag::thread(arquivada.chave));
    abrir(manual);
    carregar({manual, doCanal, arquivada, simples});
    const auto canal = [](const QString &p) { return p == QLatin1String("Canal"); };
    coluna->cabecalho()->temCanal = canal;
    // A menu's items as it opens.
    const auto textos = [](QToolButton *b) {
        QStringList out;
        if (b && b->menu()) {
            emit b->menu()->aboutToShow();
            for (const QAction *a : b->menu()->actions())
                out.append(a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString()));
        }
        return out;
    };
    struct Passo
    {
        ThreadDeDemandas thread;
        bool mostrarArquivadas;
    };
    const QList<Passo> passos{{doCanal, false},
                              {manual, false},
                              {arquivada, false},
                              {manual, true},
                              {simples, true},
                              {manual, false},
                              {doCanal, false},
                              {arquivada, false},
                              {simples, false}};
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.thread.chave.toStdString());
        modelo->setMostrarArquivadas(p.mostrarArquivadas);
        // The archived thread is in the list of the archived ones.
        modelo->setMostrarEncerradas(p.thread.estado == EstadoDaThread::encerrada);
        modelo->setSelecionada(p.thread.chave);
        coluna->atualizar();
        ASSERT_EQ(modelo->atual()->chave, p.thread.chave);
        CabecalhoDaThread *usado = coluna->cabecalho();
        CabecalhoDaThread novo(modelo->daThread(), [this](QMenu *m, const ThreadDeDemandas &t) {
            coluna->itensDaThread(m, t);
        });
        novo.temCanal = canal;
        novo.resize(usado->size());
        novo.show();
        novo.mostrar(*modelo->atual());
        QApplication::processEvents();
        const QImage deUsado = usado->grab().toImage();
        const QImage deNovo = novo.grab().toImage();
        EXPECT_EQ(deUsado.size(), deNovo.size());
        EXPECT_EQ(diferenca(deUsado, deNovo), QRect());
        EXPECT_EQ(bool(usado->seloManual()), bool(novo.seloManual()));
        EXPECT_EQ(bool(usado->seloDoCanal()), bool(novo.seloDoCanal()));
        EXPECT_EQ(textos(usado->ordem()), textos(novo.ordem()));
        EXPECT_EQ(textos(usado->mais()), textos(novo.mais()));
        EXPECT_EQ(usado->arquivar()->toolTip(), novo.arquivar()->toolTip());
        EXPECT_EQ(usado->titulo()->toolTip(), p.thread.titulo);
    }

    // Its buttons act on the thread shown now.
    modelo->setMostrarEncerradas(true);
    modelo->setSelecionada(arquivada.chave);
    coluna->atualizar();
    modelo->setMostrarEncerradas(false);
    modelo->setSelecionada(simples.chave);
    coluna->atualizar();
    coluna->cabecalho()->arquivar()->click();
    EXPECT_EQ(modelo->confirmandoEncerramento(), simples.chave);
}

TEST_F(ColunaDaThreadTest, TheBlocksOfTheThreadLeftGoAFewAtATimeAfterTheNextOneIsShown)
{
    ThreadDeDemandas longa = comConversas(24);
    longa.chave = QStringLiteral("longa-0001");
    ThreadDeDemandas curta = comConversas(1);
    curta.chave = QStringLiteral("curta-0002");
    abrir(longa);
    carregar({longa, curta});
    assentar();
    while (!agendados.isEmpty())
        disparar();
    QList<QPointer<BlocoDaConversa>> velhos;
    for (BlocoDaConversa *b : coluna->findChildren<BlocoDaConversa *>())
        velhos.append(b);
    ASSERT_EQ(velhos.size(), 24);
    const auto vivos = [&] {
        return std::count_if(
            velhos.begin(), velhos.end(), [](const auto &b) { return !b.isNull(); });
    };

    modelo->setSelecionada(curta.chave);
    coluna->atualizar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(blocosVisiveis(coluna.get()), QStringList{QStringLiteral("c1")});
    EXPECT_EQ(vivos(), 24) << "none is deleted in the turn that shows the new thread";
    int voltas = 0;
    while (!agendados.isEmpty() && voltas < 100) {
        const qsizetype antes = vivos();
        disparar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_LE(antes - vivos(), 4) << "a few a turn";
        ++voltas;
    }
    EXPECT_EQ(vivos(), 0) << "all of them go in the end";
    EXPECT_EQ(blocosVisiveis(coluna.get()), QStringList{QStringLiteral("c1")});
}

TEST_F(ColunaDaThreadTest, AnUntouchedComposerServesTheNextThreadAndATouchedOneIsBuiltAgain)
{
    const ThreadDeDemandas a = threadDeTeste(QStringLiteral("a-0001"), QStringLiteral("Site"));
    const ThreadDeDemandas b = threadDeTeste(QStringLiteral("b-0002"), QStringLiteral("Outro"));
    const ThreadDeDemandas m
        = threadDeTeste(QStringLiteral("m-0003"), QStringLiteral("Site"), QStringLiteral("manual"));
    abrir(a);
    carregar({a, b, m});
    const auto compositor
        = [this] { return coluna->compositor()->findChild<CompositorDaThread *>(); };
    // Shows the thread and checks its composer against one built for it.
    const auto mostrar = [&](const ThreadDeDemandas &t) {
        SCOPED_TRACE(t.chave.toStdString());
        modelo->setSelecionada(t.chave);
        coluna->atualizar();
        QApplication::processEvents();
        CompositorDaThread *usado = compositor();
        CompositorDaThread novo(modelo->daThread(), t);
        novo.resize(usado->size());
        novo.show();
        QApplication::processEvents();
        // Shown as a window it takes the keyboard, which the column's did not.
        novo.campo()->campoVim()->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(usado->marcador(), novo.marcador());
        EXPECT_EQ(usado->enviar()->text(), novo.enviar()->text());
        EXPECT_EQ(usado->enviar()->isEnabled(), novo.enviar()->isEnabled());
        EXPECT_EQ(usado->ditar()->toolTip(), novo.ditar()->toolTip());
        EXPECT_EQ(bool(usado->comentario()), bool(novo.comentario()));
        CampoVim *vim = usado->campo()->campoVim();
        EXPECT_EQ(vim->toPlainText(), novo.campo()->campoVim()->toPlainText());
        EXPECT_EQ(vim->modo(), novo.campo()->campoVim()->modo());
        EXPECT_EQ(vim->textCursor().position(), novo.campo()->campoVim()->textCursor().position());
        EXPECT_EQ(vim->document()->availableUndoSteps(),
                  novo.campo()->campoVim()->document()->availableUndoSteps())
            << "nothing typed before comes along";
        const QImage deUsado = usado->grab().toImage();
        const QImage deNovo = novo.grab().toImage();
        EXPECT_EQ(deUsado.size(), deNovo.size());
        EXPECT_EQ(diferenca(deUsado, deNovo), QRect());
        // What the screen holds of the field, not a new rendering: a hint that changed while
        // it showed must have been drawn again.
        const QWidget *campo = vim->viewport();
        const QRect ondeEsta(campo->mapTo(coluna.get(), QPoint()), campo->size());
        const QImage naTela
            = coluna->screen()->grabWindow(coluna->winId()).toImage().copy(ondeEsta);
        EXPECT_EQ(diferenca(naTela, coluna->grab(ondeEsta).toImage()), QRect());
        return usado;
    };

    CompositorDaThread *primeiro = compositor();
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(mostrar(b), primeiro) << "untouched, it serves the next thread";
    CompositorDaThread *doManual = mostrar(m);
    EXPECT_NE(doManual, primeiro) << "a manual thread's composer has no comment toggle";

    // A draft typed in: the next thread's composer is built again, over the model's text.
    QPointer<CompositorDaThread> comRascunho = doManual;
    doManual->campo()->campoVim()->insertPlainText(QStringLiteral("rascunho"));
    ASSERT_EQ(modelo->daThread().novaNaThread(), QStringLiteral("rascunho"));
    CompositorDaThread *depoisDoRascunho = mostrar(a);
    EXPECT_NE(depoisDoRascunho, comRascunho.data());

    // Emptied, but typed in: built again too. Left in another vim mode: built again.
    modelo->daThread().setNovaNaThread({});
    depoisDoRascunho->campo()->campoVim()->setModo(ModoVim::navegar);
    QPointer<CompositorDaThread> navegando = depoisDoRascunho;
    CompositorDaThread *depoisDoModo = mostrar(b);
    EXPECT_NE(depoisDoModo, navegando.data());
    EXPECT_EQ(depoisDoModo->campo()->campoVim()->modo(), ModoVim::inserir);
    EXPECT_EQ(mostrar(a), depoisDoModo);
}

TEST_F(ColunaDaThreadTest, AFlagPutWhileTheColumnIsClosedIsDrawnAsItShowsAgain)
{
    const ThreadDeDemandas t = threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"));
    abrir(t);
    QApplication::processEvents();
    auto *selos = qobject_cast<SelosDeFlag *>(coluna->cabecalho()->flags());
    ASSERT_TRUE(selos);
    ASSERT_TRUE(selos->flags().isEmpty());
    Flags &flags = Flags::shared();
    // The process's instance keeps the data folder of the test that first used it, which may
    // be gone; and it may hold the flags of the cases before, so this one is new to them.
    QDir().mkpath(QFileInfo(flags.arquivo()).path());
    const QString nome = QStringLiteral("fechada-") + Tarefa::novoId(8);
    flags.setBusca(nome);
    flags.criar();
    ASSERT_FALSE(flags.dados().flags.isEmpty()) << flags.aviso().value_or(QString()).toStdString();
    const Flag urgente = flags.dados().flags.last();
    ASSERT_EQ(urgente.nome, nome);
    QApplication::processEvents();

    coluna->hide();
    Flags::shared().alternar(urgente, AlvoDaFlag::thread(t.chave));
    QApplication::processEvents();
    EXPECT_TRUE(selos->flags().isEmpty()) << "closed, it draws nothing";

    coluna->show();
    EXPECT_EQ(selos->flags(), QList<Flag>{urgente}) << "before its first frame";

    Flags::shared().alternar(urgente, AlvoDaFlag::thread(t.chave));
    QApplication::processEvents();
    EXPECT_TRUE(selos->flags().isEmpty()) << "shown, it follows the flags as they change";
}

// A write reaches the column as the model's signals alone: a new line of another thread leaves
// the open one as it was drawn, and one of its own draws it as a fresh column draws the model.
TEST_F(ColunaDaThreadTest, ANewLineElsewhereLeavesTheOpenThreadAndOneOfItsOwnRedrawsIt)
{
    ThreadDeDemandas t = comConversas(3);
    ThreadDeDemandas outra = outraDaLista();
    QWidget janela;
    ColunaDaThread *feita = abertaEntreDuas(janela, t, outra);
    QApplication::processEvents();
    const auto comoUmaColunaNova = [&](const char *passo) {
        SCOPED_TRACE(passo);
        QApplication::processEvents();
        esgotarAgendados();
        QApplication::processEvents();
        // Drawn before the fresh column is made: its own size reaches the column through the
        // model and draws it again.
        if (QWidget *f = janela.focusWidget())
            f->clearFocus();
        const QImage desenho = feita->grab().toImage();
        QWidget outraJanela;
        ColunaDaThread *nova = colunaNaJanela(outraJanela);
        esgotarAgendados();
        QApplication::processEvents();
        // Only the composer's caret, in whichever window holds the focus, may differ.
        if (QWidget *f = outraJanela.focusWidget())
            f->clearFocus();
        EXPECT_EQ(diferenca(desenho, nova->grab().toImage()), QRect());
    };

    const int montados = feita->blocosMontados();
    outra.demandas.append(registroEm(QStringLiteral("loja-0002.8"), agora.toUTC()));
    carregar({t, outra});
    comoUmaColunaNova("a line of another thread");
    EXPECT_EQ(feita->blocosMontados(), montados);

    t.demandas.append(registroEm(QStringLiteral("c9"), agora.toUTC(), QStringLiteral("mais um")));
    carregar({t, outra});
    comoUmaColunaNova("a line of the open thread");
    EXPECT_EQ(feita->blocosMontados(), montados + 1);
}
