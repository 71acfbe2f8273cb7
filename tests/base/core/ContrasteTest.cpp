#include "base/core/Contraste.h"

#include <thread>

#include <gtest/gtest.h>

#include <QColor>
#include <QList>

namespace {

struct Pedido
{
    QColor cor;
    qreal opacidade;
    QColor fundo;
    double piso;
};

// The same text colours over grounds and at opacities that each need another answer.
QList<Pedido> pedidos()
{
    QList<Pedido> out;
    for (const QColor &cor : {QColor(Qt::black), QColor(Qt::white), QColor(120, 120, 130)})
        for (const QColor &fundo : {QColor(Qt::white), QColor(31, 33, 36), QColor(240, 240, 242)})
            for (const qreal opacidade : {0.35, 0.6})
                for (const double piso : {Contraste::kTexto, 3.0})
                    out.append({cor, opacidade, fundo, piso});
    // Colours of other kinds are answered each time, by the same rule.
    out.append({QColor::fromHsvF(0.6f, 0.1f, 0.4f), 0.4, QColor(Qt::white), Contraste::kTexto});
    return out;
}

} // namespace

TEST(ContrasteTest, AnAnswerAskedAgainIsTheOneWorkedOutForItsOwnColoursAlone)
{
    // Worked out on a thread of its own, where nothing was asked before.
    QList<QColor> primeiras;
    std::thread([&primeiras] {
        for (const Pedido &p : pedidos())
            primeiras.append(Contraste::comOpacidadeLegivel(p.cor, p.opacidade, p.fundo, p.piso));
    }).join();
    const QList<Pedido> todos = pedidos();
    ASSERT_EQ(primeiras.size(), todos.size());
    for (int volta = 0; volta < 2; ++volta)
        for (qsizetype i = todos.size() - 1; i >= 0; --i) {
            const Pedido &p = todos.at(i);
            EXPECT_EQ(Contraste::comOpacidadeLegivel(p.cor, p.opacidade, p.fundo, p.piso),
                      primeiras.at(i))
                << i;
        }
    // Grounds apart get answers apart: black text needs more of itself on a grey than on white.
    const QColor preto(Qt::black);
    EXPECT_LT(Contraste::comOpacidadeLegivel(preto, 0.35, Qt::white, 3.0).alphaF(),
              Contraste::comOpacidadeLegivel(preto, 0.35, QColor(200, 200, 204), 3.0).alphaF());
}
