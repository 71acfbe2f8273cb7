#include "gui/tasks/ModalDaTarefa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/taskeditor/TeclasDoSeletor.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/tasks/EdicaoDeTarefaView.h"

namespace {

const QString kSite = QStringLiteral("Site");

class ModalDaTarefaTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        Tarefa t;
        t.id = QStringLiteral("t1");
        t.titulo = QStringLiteral("comprar pão");
        t.ordem = 10;
        t.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        ASSERT_TRUE(CaixaDeTarefas::gravar({{kSite, {t}}}));
        modelo->setFiltroProjeto(kSite);
        modelo->cargaDasTarefas().carregarTarefas();
        modelo->setTarefaEmFoco(QStringLiteral("t1"));
        vista = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        vista->resize(1180, 820);
        vista->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        vista.reset();
        JanelaDeTeste::TearDown();
    }

    QWidget *camada() const
    {
        return vista->findChild<QWidget *>(QStringLiteral("HospedeDoModalDaTarefa"));
    }
    EdicaoDeTarefaView *formulario() const { return vista->findChild<EdicaoDeTarefaView *>(); }
    ModalDaTarefa *modal() const { return vista->findChild<ModalDaTarefa *>(); }
    void tecla(int codigo, bool shift = false)
    {
        EstadoDoModalDaTarefa::Tecla t;
        t.codigo = codigo;
        t.shift = shift;
        modelo->colunaDeTarefas().modalDaTarefa()->tratarTecla(t, false, TeclasDoSeletor::shared());
        QApplication::processEvents();
    }
    static Tarefa guardada()
    {
        return CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa()).value(kSite).value(0);
    }

    std::unique_ptr<DemandsView> vista;
};

} // namespace

TEST_F(ModalDaTarefaTest, TypeTabThroughAndSaveToTheTaskList)
{
    EXPECT_FALSE(camada()->isVisible());
    EXPECT_FALSE(formulario());
    modelo->colunaDeTarefas().abrirEdicaoDaTarefa();
    QApplication::processEvents();
    ASSERT_TRUE(camada()->isVisible());
    EXPECT_EQ(camada()->geometry(), vista->rect()) << "the backdrop covers the whole window";
    EdicaoDeTarefaView *f = formulario();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frase()->texto(), QStringLiteral("comprar pão"));
    EXPECT_EQ(QApplication::focusWidget(), f->frase()->campoVim());

    QTest::keyClicks(f->frase()->campoVim(), QStringLiteral(" #casa "));
    ASSERT_FALSE(modelo->colunaDeTarefas().modalDaTarefa()->escolhaAberta());
    for (int i = 0; i < 3; ++i)
        tecla(48);
    ASSERT_TRUE(f->campoDasTags());
    EXPECT_EQ(QApplication::focusWidget(), f->campoDasTags());
    f->campoDasTags()->end(false);
    QTest::keyClicks(f->campoDasTags(), QStringLiteral(", mercado"));
    for (int i = 0; i < 4; ++i)
        tecla(48);
    EXPECT_FALSE(f->editor());
    EXPECT_EQ(QApplication::focusWidget(), f->frase()->campoVim());

    tecla(36);
    QApplication::processEvents();
    const Tarefa t = guardada();
    EXPECT_EQ(t.titulo, QStringLiteral("comprar pão"));
    EXPECT_EQ(t.tags, (QStringList{QStringLiteral("casa"), QStringLiteral("mercado")}));
    EXPECT_EQ(t.id, QStringLiteral("t1"));
    EXPECT_FALSE(modelo->colunaDeTarefas().editandoTarefa());
    EXPECT_FALSE(camada()->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(formulario());
}

TEST_F(ModalDaTarefaTest, TheBackdropClosesWithoutSavingAndEachOpeningStartsAfresh)
{
    modelo->colunaDeTarefas().abrirEdicaoDaTarefa();
    QApplication::processEvents();
    ASSERT_TRUE(formulario());
    formulario()->frase()->campoVim()->setPlainText(QStringLiteral("outra coisa"));
    // A click inside the card stays in the card.
    QTest::mouseClick(modal()->cartao(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(modelo->colunaDeTarefas().editandoTarefa());
    QTest::mouseClick(modal(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(modelo->colunaDeTarefas().editandoTarefa());
    EXPECT_EQ(guardada().titulo, QStringLiteral("comprar pão"));

    // The old form, still waiting to go, leaves the requests to the new one.
    modelo->colunaDeTarefas().abrirEdicaoDaTarefa();
    QApplication::processEvents();
    const QList<EdicaoDeTarefaView *> formularios = vista->findChildren<EdicaoDeTarefaView *>();
    EdicaoDeTarefaView *novo = nullptr;
    for (EdicaoDeTarefaView *f : formularios) {
        if (f->isVisible())
            novo = f;
    }
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->frase()->texto(), QStringLiteral("comprar pão"));
    novo->frase()->campoVim()->setPlainText(QStringLiteral("pão e leite"));
    modelo->colunaDeTarefas().modalDaTarefa()->setPedirGuardar(true);
    EXPECT_EQ(guardada().titulo, QStringLiteral("pão e leite"));

    // Cancelar closes too.
    modelo->colunaDeTarefas().abrirEdicaoDaTarefa();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(formulario());
    formulario()->botaoCancelar()->click();
    EXPECT_FALSE(modelo->colunaDeTarefas().editandoTarefa());
}
