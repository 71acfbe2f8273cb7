#include "gui/widgets/BarraGuardada.h"

#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "support/RegiaoPintada.h"

namespace {

// A list's bar as the thread list holds it: 449 px over a few thousand pixels of rows.
class BarraGuardadaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela.resize(60, 500);
        barra = new BarraGuardada(&janela);
        barra->setGeometry(10, 10, 14, 449);
        barra->setRange(0, 2000);
        barra->setPageStep(449);
        barra->setSingleStep(20);
        janela.show();
        assentar();
    }
    static void assentar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // What the window shows of the bar: what its paints left there.
    QImage naTela() const
    {
        const QRect r = barra->geometry();
        return janela.screen()
            ->grabWindow(janela.winId(), r.x(), r.y(), r.width(), r.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage desenhadaInteira() const
    {
        return barra->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget janela;
    BarraGuardada *barra = nullptr;
};

} // namespace

// Each change draws only what it asks for, and the screen then shows what a paint of the
// whole bar draws: an end that moved, the slider's rows it left or took, the lower end.
TEST_F(BarraGuardadaTest, EachChangeLeavesOnScreenWhatAPaintOfTheWholeBarDraws)
{
    const auto encurtar = [](BarraGuardada &b, int px) {
        b.resize(b.width(), b.height() - px);
        b.setRange(0, b.maximum() + px);
        b.setPageStep(b.pageStep() - px);
    };
    struct Caso
    {
        const char *nome;
        std::function<void(BarraGuardada &)> mudar;
        // Whether the middle of the bar is left as it was drawn.
        bool meioGuardado;
    } casos[] = {
        {"shorter at its lower end, as a list over a journal record's badge",
         [&](BarraGuardada &b) { encurtar(b, 2); },
         true},
        {"longer again", [&](BarraGuardada &b) { encurtar(b, -2); }, true},
        {"the slider far down", [](BarraGuardada &b) { b.setValue(1500); }, false},
        {"back to the top", [](BarraGuardada &b) { b.setValue(0); }, false},
        {"a much longer range: a short slider",
         [](BarraGuardada &b) { b.setMaximum(20000); },
         false},
        {"a much shorter range: a long slider", [](BarraGuardada &b) { b.setMaximum(300); }, false},
        {"at the end, shorter at its lower end",
         [&](BarraGuardada &b) {
             b.setValue(b.maximum());
             encurtar(b, 2);
         },
         false},
        {"a step that shows nothing", [](BarraGuardada &b) { b.setSingleStep(7); }, true},
    };
    ASSERT_EQ(naTela(), desenhadaInteira());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        RegiaoPintada regiao;
        barra->installEventFilter(&regiao);
        c.mudar(*barra);
        assentar();
        barra->removeEventFilter(&regiao);
        EXPECT_EQ(naTela(), desenhadaInteira());
        if (c.meioGuardado) {
            EXPECT_FALSE(regiao.pintada.contains(QPoint(1, barra->height() / 2)));
        }
    }
}
