#include "gui/mainwindow/strips/FaixaDeRevisao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "base/mainwindow/screens/ModeloDaRevisao.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

class FaixaDeRevisaoTest : public JanelaDeTeste
{
protected:
    // Which day is today, and so how late a review is, is the test's, also across midnight.
    void SetUp() override
    {
        relogio = [this] { return agora; };
        JanelaDeTeste::SetUp();
    }

    // Registered projects with a 3-day interval, each reviewed that many days ago.
    void projetosRevisadosHa(const QList<std::pair<QString, int>> &projetos)
    {
        QJsonArray registro;
        for (const auto &[nome, dias] : projetos) {
            const QString pasta = home.file(QStringLiteral("p/") + nome);
            QDir().mkpath(pasta);
            registro.append(
                QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}});
            const QString em = agora.addDays(-dias).toUTC().toString(Qt::ISODate);
            home.write(QStringLiteral("p/") + nome + QStringLiteral("/.quenvar.json"),
                       QJsonDocument(QJsonObject{{QStringLiteral("revisao"), 3},
                                                 {QStringLiteral("criadoEm"), em},
                                                 {QStringLiteral("revisadoEm"), em}})
                           .toJson());
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(registro).toJson());
    }
    FaixaDeRevisao *faixa() const { return vista->findChild<FaixaDeRevisao *>(); }

    std::unique_ptr<DemandsView> abrir()
    {
        auto v = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        v->resize(1180, 820);
        v->show();
        return v;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    std::unique_ptr<DemandsView> vista;
};

TEST_F(FaixaDeRevisaoTest, TheStripSaysWhereInTheQueueHowLateAndHowManyToday)
{
    projetosRevisadosHa({{QStringLiteral("A"), 3},
                         {QStringLiteral("B"), 4},
                         {QStringLiteral("C"), 5},
                         {QStringLiteral("D"), 6},
                         {QStringLiteral("E"), 7}});
    vista = abrir();
    EXPECT_EQ(faixa(), nullptr);
    modelo->revisao().entrarNaRevisao();
    QApplication::processEvents();
    FaixaDeRevisao *f = faixa();
    ASSERT_TRUE(f);
    EXPECT_TRUE(vista->camadasAbertas().contains(QStringLiteral("FaixaDeRevisao")));
    EXPECT_EQ(f->projeto()->text(), QStringLiteral("A"));
    EXPECT_TRUE(f->situacao()->text().startsWith(QStringLiteral("vence hoje · revisado ")));
    EXPECT_EQ(f->situacao()->palette().color(QPalette::WindowText),
              SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, f->palette()));
    EXPECT_EQ(f->modo()->text(), QStringLiteral("só os vencidos"));

    modelo->revisao().andarNaRevisao(1);
    modelo->revisao().andarNaRevisao(1);
    EXPECT_EQ(f->posicao()->text(), QStringLiteral("3 de 5"));
    EXPECT_TRUE(f->situacao()->text().startsWith(QStringLiteral("vencida há 2 dias · ")));

    for (const auto &[n, texto] : {std::pair{1, "revisado hoje"},
                                   std::pair{0, "revisados hoje"},
                                   std::pair{2, "revisados hoje"}}) {
        modelo->setRevisadosHoje(n);
        EXPECT_EQ(f->contagem()->text(), QString::number(n));
        EXPECT_EQ(f->revisadosHoje()->text(), QString::fromUtf8(texto));
    }

    // At most 820 wide, 115 above the window's foot, centred.
    QWidget *camada = f->parentWidget();
    const QRect cartao(
        camada->mapTo(vista.get(), f->findChild<QWidget *>(QStringLiteral("cartao"))->pos()),
        f->findChild<QWidget *>(QStringLiteral("cartao"))->size());
    EXPECT_LE(cartao.width(), FaixaDeRevisao::kLarguraMaxima);
    EXPECT_EQ(vista->height() - cartao.bottom() - 1, 115);
    EXPECT_NEAR(cartao.center().x(), vista->width() / 2, 2);

    // "Revisado" marks the project shown; the strip follows.
    const QImage antes = f->grab().toImage();
    f->botao(QStringLiteral("Revisado"))->click();
    QApplication::processEvents();
    EXPECT_EQ(modelo->aviso(), QStringLiteral("C revisado."));
    EXPECT_EQ(f->projeto()->text(), QStringLiteral("D"));
    EXPECT_EQ(f->posicao()->text(), QStringLiteral("3 de 4"));
    EXPECT_NE(f->grab().toImage(), antes);

    f->botao(QStringLiteral("Sair da revisão"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(modelo->revisando());
    EXPECT_FALSE(vista->camadasAbertas().contains(QStringLiteral("FaixaDeRevisao")));
}

TEST_F(FaixaDeRevisaoTest, TypedDaysAreCappedAtTenYears)
{
    projetosRevisadosHa({{QStringLiteral("A"), 9}});
    modelo->revisao().entrarNaRevisao();
    letra(QStringLiteral("4"));
    for (const char *d : {"9", "9", "9", "9"})
        letra(QString::fromUtf8(d));
    codigo(Tecla::retorno);
    const QJsonObject marca
        = QJsonDocument::fromJson(home.read(QStringLiteral("p/A/.quenvar.json"))).object();
    EXPECT_EQ(marca.value(QStringLiteral("revisao")).toInt(), 3650);
    EXPECT_EQ(modelo->aviso(),
              QStringLiteral("A cada 3650 dias. A revisado — não sobrou projeto vencido. Revisão "
                             "encerrada."));
}

} // namespace
