#include "base/projects/NovoProjetoModel.h"

#include <QDir>
#include <QFileInfo>

#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

class NovoProjetoModelTest : public HomeTest
{
protected:
    NovoProjetoModelTest()
    {
        ListaDeProjetos::redefinirParaTeste();
        Glifos::redefinirParaTeste();
    }

    NovoProjetoModel modelo;

    void mudar(const std::function<void(ProjetoNovo &)> &mudanca)
    {
        ProjetoNovo p = modelo.projeto();
        mudanca(p);
        modelo.setProjeto(p);
    }
};

} // namespace

TEST_F(NovoProjetoModelTest, FolderPreviewFollowsTheTrimmedName)
{
    struct Caso
    {
        QString titulo;
        QString previa;
    };
    const Caso casos[] = {
        {QStringLiteral("Olá, Mundo 2"), QStringLiteral("~/projects/ola-mundo-2")},
        {QStringLiteral("  Horta  "), QStringLiteral("~/projects/horta")},
        {QStringLiteral(" \n "), QStringLiteral("~/projects/…")},
        {QStringLiteral("?!"), QStringLiteral("~/projects/")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        EXPECT_EQ(NovoProjetoModel::previaDaPasta(c.titulo), c.previa);
    }
}

TEST_F(NovoProjetoModelTest, CanCreateNeedsANameAndTagsForACustomView)
{
    modelo.preparar(QStringLiteral("  "));
    EXPECT_FALSE(modelo.podeCriar());
    modelo.preparar(QStringLiteral(" Horta "));
    EXPECT_EQ(modelo.projeto().titulo, QStringLiteral(" Horta "));
    EXPECT_TRUE(modelo.podeCriar());
    mudar([](ProjetoNovo &p) { p.tipo = MarcaDoProjeto::Tipo::customView; });
    EXPECT_FALSE(modelo.podeCriar());
    mudar([](ProjetoNovo &p) { p.etiquetas = {QStringLiteral("casa")}; });
    EXPECT_TRUE(modelo.podeCriar());
    mudar([](ProjetoNovo &p) {
        p.tipo = MarcaDoProjeto::Tipo::checklist;
        p.etiquetas.clear();
    });
    EXPECT_TRUE(modelo.podeCriar());
}

TEST_F(NovoProjetoModelTest, AFailureStaysWithTheFormAndASuccessGoesToTheHook)
{
    QList<ProjetoNovo> criados;
    QObject::connect(&modelo, &NovoProjetoModel::criado, [&criados](const ProjetoNovo &p) {
        criados.append(p);
    });
    int erros = 0;
    QObject::connect(&modelo, &NovoProjetoModel::erroChanged, [&erros] { ++erros; });

    modelo.preparar(QStringLiteral("?!"));
    mudar([](ProjetoNovo &p) { p.objetivo = QStringLiteral("algo"); });
    modelo.criar();
    EXPECT_EQ(modelo.erro(), QStringLiteral("Esse nome não vira pasta — use letras ou números."));
    EXPECT_EQ(modelo.projeto().objetivo, QStringLiteral("algo"));
    EXPECT_TRUE(criados.isEmpty());
    EXPECT_EQ(erros, 1);

    // Editing keeps the error line; the next attempt clears it.
    mudar([](ProjetoNovo &p) { p.titulo = QStringLiteral("Horta"); });
    EXPECT_TRUE(modelo.erro());
    modelo.criar();
    EXPECT_EQ(modelo.erro(), std::nullopt);
    ASSERT_EQ(criados.size(), 1);
    EXPECT_EQ(criados.first().titulo, QStringLiteral("Horta"));
    EXPECT_TRUE(QFileInfo(QDir::homePath() + QStringLiteral("/projects/horta/CLAUDE.md")).isFile());

    // Preparing again resets the form and the error.
    modelo.criar();
    EXPECT_TRUE(modelo.erro());
    modelo.preparar(QString());
    EXPECT_EQ(modelo.projeto(), ProjetoNovo{});
    EXPECT_EQ(modelo.erro(), std::nullopt);
}

TEST_F(NovoProjetoModelTest, FocusStampRisesAndCancelCallsTheHook)
{
    int selos = 0;
    QObject::connect(&modelo, &NovoProjetoModel::seloDoFocoChanged, [&selos] { ++selos; });
    modelo.subirSeloDoFoco();
    modelo.subirSeloDoFoco();
    EXPECT_EQ(modelo.seloDoFoco(), 2);
    EXPECT_EQ(selos, 2);
    int fechados = 0;
    QObject::connect(&modelo, &NovoProjetoModel::fechamentoPedido, [&fechados] { ++fechados; });
    modelo.fechar();
    EXPECT_EQ(fechados, 1);
}
