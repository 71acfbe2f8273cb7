#include "base/intake/EscolhaDeThread.h"

#include <QCoreApplication>
#include <QTimeZone>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

using TeclaDaEscolha = EscolhaDeThreadController::Tecla;

ThreadDeDemandas threadDaEscolha(const QString &chave,
                                 const QString &projeto,
                                 int minuto,
                                 bool manual = false,
                                 EstadoDaThread estado = EstadoDaThread::aberta)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = QStringLiteral("título ") + chave;
    t.projeto = projeto;
    t.origem = manual ? QStringLiteral("manual") : QStringLiteral("voz");
    t.ultimaEm = QDateTime(QDate(2026, 3, 4), QTime(10, minuto), Qt::UTC);
    t.estado = estado;
    t.demandas = {Demanda{}};
    return t;
}

class FakePainel final : public PainelDaEscolha
{
public:
    void mostrar() override
    {
        aberto = true;
        ++vezes;
    }
    void esconder() override { aberto = false; }
    bool visivel() const override { return aberto; }
    bool aberto = false;
    int vezes = 0;
};

} // namespace

class EscolhaDeThreadTest : public HomeTest
{
protected:
    void SetUp() override { controller.setPainel(&painel); }

    EscolhaDeThreadController::AoEscolher guardar()
    {
        return [this](const std::optional<QString> &chave) {
            respostas << chave.value_or(QStringLiteral("(nova)"));
        };
    }

    QStringList chaves()
    {
        QStringList c;
        for (const auto &o : controller.modelo().opcoes())
            c << o.id();
        return c;
    }

    QList<ThreadDeDemandas> threads;
    EscolhaDeThreadController controller{[this] { return threads; }};
    FakePainel painel;
    QStringList respostas;
};

TEST_F(EscolhaDeThreadTest, ShowsNewThreadThenEightOpenThreadsManualFirst)
{
    for (int i = 0; i < 12; ++i)
        threads << threadDaEscolha(
            QStringLiteral("t%1").arg(i), QStringLiteral("Loja"), i, i % 4 == 0);
    threads << threadDaEscolha(QStringLiteral("outra"), QStringLiteral("Site"), 59)
            << threadDaEscolha(QStringLiteral("caixa"), QStringLiteral("loja"), 59)
            << threadDaEscolha(QStringLiteral("fechada"),
                               QStringLiteral("Loja"),
                               59,
                               true,
                               EstadoDaThread::encerrada);
    controller.perguntar(QStringLiteral("Loja"), QStringLiteral("texto"), guardar());
    EXPECT_EQ(chaves(),
              (QStringList{QStringLiteral("·nova·"),
                           QStringLiteral("t8"),
                           QStringLiteral("t4"),
                           QStringLiteral("t0"),
                           QStringLiteral("t11"),
                           QStringLiteral("t10"),
                           QStringLiteral("t9"),
                           QStringLiteral("t7"),
                           QStringLiteral("t6")}));
    const auto &opcoes = controller.modelo().opcoes();
    EXPECT_EQ(opcoes[0].titulo, QStringLiteral("Criar uma timeline nova"));
    EXPECT_TRUE(opcoes[1].detalhe.startsWith(QStringLiteral("registro · 1 item · ")));
    EXPECT_TRUE(opcoes[4].detalhe.startsWith(QStringLiteral("1 item · ")));
    EXPECT_TRUE(painel.aberto);
}

TEST_F(EscolhaDeThreadTest, KeysMoveWithinBoundsAndPick)
{
    threads << threadDaEscolha(QStringLiteral("a"), QStringLiteral("P"), 2)
            << threadDaEscolha(QStringLiteral("b"), QStringLiteral("P"), 1);
    controller.perguntar(QStringLiteral("P"), QStringLiteral("x"), guardar());
    auto &m = controller.modelo();
    EXPECT_TRUE(controller.tecla(TeclaDaEscolha::cima));
    EXPECT_TRUE(controller.tecla(TeclaDaEscolha::k));
    EXPECT_EQ(m.destacada(), 0);
    for (TeclaDaEscolha t :
         {TeclaDaEscolha::baixo, TeclaDaEscolha::j, TeclaDaEscolha::tab, TeclaDaEscolha::j})
        controller.tecla(t);
    EXPECT_EQ(m.destacada(), 2);
    controller.tecla(TeclaDaEscolha::tabDeVolta);
    EXPECT_EQ(m.destacada(), 1);
    EXPECT_FALSE(controller.tecla(TeclaDaEscolha::outra));
    EXPECT_TRUE(controller.tecla(TeclaDaEscolha::retorno));
    EXPECT_EQ(respostas, QStringList{QStringLiteral("a")});
    EXPECT_FALSE(painel.aberto);
    // Hidden: keys pass on and nothing answers twice.
    EXPECT_FALSE(controller.tecla(TeclaDaEscolha::retorno));
    EXPECT_EQ(respostas.size(), 1);
}

TEST_F(EscolhaDeThreadTest, NPicksANewThreadWhateverIsHighlighted)
{
    threads << threadDaEscolha(QStringLiteral("a"), QStringLiteral("P"), 2);
    controller.perguntar(QStringLiteral("P"), QStringLiteral("x"), guardar());
    controller.tecla(TeclaDaEscolha::baixo);
    controller.tecla(TeclaDaEscolha::n);
    EXPECT_EQ(respostas, QStringList{QStringLiteral("(nova)")});
}

TEST_F(EscolhaDeThreadTest, EscapeLogsAndNeverAnswers)
{
    controller.perguntar(QStringLiteral("P"), QStringLiteral("x"), guardar());
    EXPECT_EQ(chaves(), QStringList{QStringLiteral("·nova·")});
    controller.tecla(TeclaDaEscolha::esc);
    EXPECT_TRUE(respostas.isEmpty());
    EXPECT_FALSE(painel.aberto);
    Log::flush();
    EXPECT_TRUE(home.read(QStringLiteral(".quenvar/quenvar.log"))
                    .contains("registro manual: escolha de thread cancelada"));
}

TEST_F(EscolhaDeThreadTest, ASecondQuestionWaitsForTheFirst)
{
    threads << threadDaEscolha(QStringLiteral("a"), QStringLiteral("P"), 2)
            << threadDaEscolha(QStringLiteral("b"), QStringLiteral("Q"), 2);
    QStringList segundas;
    controller.perguntar(QStringLiteral("P"), QStringLiteral("um"), guardar());
    controller.perguntar(
        QStringLiteral("Q"), QStringLiteral("dois"), [&](const std::optional<QString> &c) {
            segundas << c.value_or(QStringLiteral("(nova)"));
        });
    EXPECT_EQ(controller.modelo().texto(), QStringLiteral("um"));
    EXPECT_EQ(controller.naFila(), 1);
    controller.tecla(TeclaDaEscolha::baixo);
    controller.tecla(TeclaDaEscolha::retorno);
    controller.tecla(TeclaDaEscolha::retorno); // before the next question shows: ignored
    EXPECT_EQ(respostas, QStringList{QStringLiteral("a")});
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.modelo().projeto(), QStringLiteral("Q"));
    EXPECT_EQ(painel.vezes, 2);
    controller.tecla(TeclaDaEscolha::baixo);
    controller.tecla(TeclaDaEscolha::retorno);
    EXPECT_EQ(segundas, QStringList{QStringLiteral("b")});
    EXPECT_EQ(respostas.size(), 1);
    EXPECT_FALSE(controller.perguntando());
}
