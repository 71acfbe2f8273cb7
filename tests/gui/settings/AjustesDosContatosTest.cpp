#include "gui/settings/AjustesDosContatos.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/SegmentosDosAjustes.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using Balanco = ContatosDoSistema::Balanco;

class AjustesDosContatosTest : public HomeTest
{
protected:
    // The mirror: remembers each full copy's completion and the mode stored when it was asked.
    std::unique_ptr<AjustesDosContatos> novaSecao()
    {
        return std::make_unique<AjustesDosContatos>(
            vista, [this](std::function<void(const Balanco &)> pronto) {
                modosAoCopiar << UserDefaults::string(QStringLiteral("contatos.noSistema"))
                                     .value_or(QString());
                copias.push_back(std::move(pronto));
            });
    }
    static void escolher(AjustesDosContatos &s, const QString &modo)
    {
        QTest::mouseClick(s.findChild<SegmentosDosAjustes *>()->botao(modo), Qt::LeftButton);
    }
    static QString situacaoNaTela(const AjustesDosContatos &s)
    {
        return s.findChild<QLabel *>(QStringLiteral("situacao"))->text();
    }
    static bool girando(const AjustesDosContatos &s)
    {
        return s.findChild<QProgressBar *>()->isVisibleTo(&s);
    }
    void gravarContatos(int semCartao, int comCartao)
    {
        QList<Contato> lista;
        for (int i = 0; i < semCartao + comCartao; ++i) {
            Contato c;
            c.id = QStringLiteral("ctt-%1").arg(i, 8, 10, QLatin1Char('0'));
            c.nome = c.id;
            if (i >= semCartao)
                c.idNoSistema = QStringLiteral("card-%1").arg(i);
            lista << c;
        }
        ASSERT_TRUE(Config::ensureDirectory());
        ASSERT_TRUE(CaixaDeContatos::gravar(lista));
    }

    Preferencias preferencias;
    AjustesView vista{preferencias, {}};
    QStringList modosAoCopiar;
    std::vector<std::function<void(const Balanco &)>> copias;
};

TEST_F(AjustesDosContatosTest, PickingTodosStoresTheModeFirstThenCopiesAndRecounts)
{
    gravarContatos(5, 1);
    auto secao = novaSecao();
    EXPECT_EQ(secao->modo(), QStringLiteral("novos"));
    EXPECT_EQ(secao->findChild<SegmentosDosAjustes *>()->valor(), QStringLiteral("novos"));
    EXPECT_EQ(situacaoNaTela(*secao),
              QStringLiteral("1 de 6 contatos já estão na pasta de contatos."));
    EXPECT_FALSE(girando(*secao));
    EXPECT_TRUE(copias.empty());

    escolher(*secao, QStringLiteral("todos"));
    EXPECT_EQ(modosAoCopiar, QStringList{QStringLiteral("todos")});
    EXPECT_TRUE(girando(*secao));
    EXPECT_EQ(situacaoNaTela(*secao), QStringLiteral("Copiando para a pasta de contatos…"));
    EXPECT_EQ(secao->findChild<QLabel *>(QStringLiteral("descricao"))->text(),
              ContatosNosAjustes::descricao(QStringLiteral("todos")));

    // Switching away while it runs: logged, still copying; the outcome then replaces it.
    escolher(*secao, QStringLiteral("novos"));
    EXPECT_TRUE(girando(*secao));
    gravarContatos(1, 5); // the mirror stored four new identifiers
    ASSERT_EQ(copias.size(), 1u);
    copias[0](Balanco{3, 1, 1, false});
    EXPECT_FALSE(girando(*secao));
    EXPECT_EQ(
        situacaoNaTela(*secao),
        QStringLiteral(
            "3 cartões criados, 1 ligados a cartões que já existiam, 1 não foram (veja o log)."));

    escolher(*secao, QStringLiteral("todos"));
    ASSERT_EQ(copias.size(), 2u);
    copias[1](Balanco{});
    EXPECT_EQ(situacaoNaTela(*secao), QStringLiteral("Todos já estavam na pasta de contatos."));
    // Picking the stored mode again does nothing.
    escolher(*secao, QStringLiteral("todos"));
    EXPECT_EQ(copias.size(), 2u);
    EXPECT_EQ(situacaoNaTela(*secao), QStringLiteral("Todos já estavam na pasta de contatos."));

    // Another mode clears the outcome and shows the count from the file.
    escolher(*secao, QStringLiteral("desligado"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("contatos.noSistema")),
              QStringLiteral("desligado"));
    EXPECT_EQ(situacaoNaTela(*secao),
              QStringLiteral("5 de 6 contatos já estão na pasta de contatos."));

    Log::flush();
    EXPECT_EQ(home.linhasDoLog().filter(QStringLiteral("contatos do sistema: modo ")),
              (QStringList{QStringLiteral("contatos do sistema: modo todos"),
                           QStringLiteral("contatos do sistema: modo novos"),
                           QStringLiteral("contatos do sistema: modo todos"),
                           QStringLiteral("contatos do sistema: modo desligado")}));
}

TEST_F(AjustesDosContatosTest, AStoredTodosAndAnOutcomeForAGoneSectionDoNothing)
{
    UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("todos"));
    auto secao = novaSecao();
    EXPECT_EQ(secao->findChild<SegmentosDosAjustes *>()->valor(), QStringLiteral("todos"));
    escolher(*secao, QStringLiteral("todos"));
    EXPECT_TRUE(copias.empty());
    EXPECT_EQ(situacaoNaTela(*secao),
              QStringLiteral("0 de 0 contatos já estão na pasta de contatos."));

    escolher(*secao, QStringLiteral("novos"));
    escolher(*secao, QStringLiteral("todos"));
    ASSERT_EQ(copias.size(), 1u);
    secao.reset();
    copias[0](Balanco{1, 0, 0, false}); // must not reach the destroyed section
}

} // namespace
