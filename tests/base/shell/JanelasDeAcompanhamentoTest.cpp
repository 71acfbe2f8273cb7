#include "base/shell/JanelasDeAcompanhamento.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/TestHome.h"

namespace {

struct Painel final : PainelDeAcompanhamento
{
    Painel(QStringList &eventos, QString titulo)
        : eventos(eventos)
        , titulo(std::move(titulo))
    {}
    void moverPara(const QPoint &p) override
    {
        eventos << QStringLiteral("%1 em %2,%3").arg(titulo).arg(p.x()).arg(p.y());
    }
    void trazerSemFoco() override { eventos << titulo + QStringLiteral(" à frente"); }
    void tornarChave() override { eventos << titulo + QStringLiteral(" chave"); }

    QStringList &eventos;
    QString titulo;
};

class JanelasDeAcompanhamentoTest : public HomeTest
{
};

} // namespace

TEST_F(JanelasDeAcompanhamentoTest, PanelsCascadeFromTheTopRightByTheNumberStillOpen)
{
    QStringList eventos;
    std::optional<QRect> area = QRect(100, 30, 1000, 700);
    JanelasDeAcompanhamento janelas(
        {[&](const QString &titulo) { return std::make_unique<Painel>(eventos, titulo); },
         [&] { return area; }});
    janelas.abrir(QStringLiteral("/p/a"), QStringLiteral("A"));
    janelas.abrir(QStringLiteral("/p/b"), QStringLiteral("B"));
    int fechados = 0;
    janelas.abrir(QStringLiteral("/p/c"), QStringLiteral("C"), [&] { ++fechados; });
    EXPECT_EQ(eventos,
              (QStringList{QStringLiteral("Execução — A em 620,50"),
                           QStringLiteral("Execução — A à frente"),
                           QStringLiteral("Execução — B em 594,76"),
                           QStringLiteral("Execução — B à frente"),
                           QStringLiteral("Execução — C em 568,102"),
                           QStringLiteral("Execução — C à frente")}));

    // An open folder's panel becomes key; nothing new is made and its close action stays.
    eventos.clear();
    janelas.abrir(QStringLiteral("/p/c"), QStringLiteral("C"), [&] { fechados += 10; });
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Execução — C chave")});
    EXPECT_EQ(janelas.quantos(), 3);

    janelas.fechou(QStringLiteral("/p/c"));
    EXPECT_EQ(fechados, 1);
    janelas.fechou(QStringLiteral("/p/a"));
    EXPECT_FALSE(janelas.aberto(QStringLiteral("/p/a")));
    // One panel is still open: the next takes the second place.
    eventos.clear();
    area.reset();
    janelas.abrir(QStringLiteral("/p/d"), QStringLiteral("D"));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Execução — D à frente")});
    EXPECT_EQ(JanelasDeAcompanhamento::posicao(QRect(0, 0, 1920, 1080), 1), QPoint(1414, 46));
}
