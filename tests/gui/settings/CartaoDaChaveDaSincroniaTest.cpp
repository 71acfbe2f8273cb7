#include "gui/settings/CartaoDaChaveDaSincronia.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "base/config/Log.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/Keychain.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using ChaveDaSincronia::Onde;

class CartaoDaChaveDaSincroniaTest : public HomeTest
{
protected:
    CartaoDaChaveDaSincroniaTest()
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        QGuiApplication::clipboard()->clear();
    }
    ~CartaoDaChaveDaSincroniaTest() override
    {
        QGuiApplication::clipboard()->clear();
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    std::unique_ptr<CartaoDaChaveDaSincronia> novoCartao()
    {
        CartaoDaChaveDaSincronia::Pecas pecas;
        pecas.agendar = [this](std::chrono::milliseconds espera, std::function<void()> fazer) {
            agendados.push_back({espera, std::move(fazer)});
        };
        auto cartao = std::make_unique<CartaoDaChaveDaSincronia>(vista, pecas);
        esperar(*cartao);
        return cartao;
    }
    static void esperar(const CartaoDaChaveDaSincronia &cartao)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return cartao.ocioso(); }, kPrazoDeTesteMs));
    }
    template <typename T = QWidget>
    static T *no(const QWidget *w, const char *nome)
    {
        T *achado = w->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    static QString detalhe(const CartaoDaChaveDaSincronia &c)
    {
        return no<QPushButton>(&c, "copiarRecuperacao")
            ->parentWidget()
            ->findChild<QLabel *>(QStringLiteral("ajuda"))
            ->text();
    }
    void colar(CartaoDaChaveDaSincronia &cartao, const QString &texto)
    {
        auto *campo = no<QLineEdit>(cartao.folha(), "chaveColada");
        campo->setText(texto);
        QTest::mouseClick(no<QPushButton>(cartao.folha(), "confirmar"), Qt::LeftButton);
        esperar(cartao);
    }

    Preferencias preferencias;
    AjustesView vista{preferencias, {}};
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> agendados;
};

TEST_F(CartaoDaChaveDaSincroniaTest, APastedRecoveryCopyBecomesTheKeyAndTheSheetSaysWhatItReplaces)
{
    auto cartao = novoCartao();
    EXPECT_EQ(cartao->chaveOnde(), std::nullopt);
    EXPECT_TRUE(detalhe(*cartao).startsWith(QStringLiteral("Ainda não chegou.")));
    EXPECT_FALSE(no(cartao.get(), "copiarRecuperacao")->isVisibleTo(cartao.get()));
    EXPECT_FALSE(no(cartao.get(), "avisoDaChave")->isVisibleTo(cartao.get()));

    QTest::mouseClick(no<QPushButton>(cartao.get(), "colarChave"), Qt::LeftButton);
    QDialog *folha = cartao->folha();
    ASSERT_TRUE(folha && folha->isVisible());
    EXPECT_EQ(no<QLabel>(folha, "explicacao")->text(),
              QStringLiteral("A cópia de recuperação, em base64."));
    auto *confirmar = no<QPushButton>(folha, "confirmar");
    EXPECT_EQ(confirmar->text(), QStringLiteral("Guardar"));
    EXPECT_FALSE(confirmar->isEnabled());
    no<QLineEdit>(folha, "chaveColada")->setText(QStringLiteral(" \n\t"));
    EXPECT_FALSE(confirmar->isEnabled());
    EXPECT_EQ(no<QLineEdit>(folha, "chaveColada")->echoMode(), QLineEdit::Password);

    // Not a recovery copy: said on the card, the sheet stays with its field emptied.
    const QString copia = ChaveDaSincronia::recuperacao(QByteArray(32, 'k'));
    for (const QString &ruim : {copia.left(20) + u'\n' + copia.mid(20),
                                QString::fromLatin1(QByteArray(16, 'k').toBase64())}) {
        colar(*cartao, ruim);
        EXPECT_EQ(cartao->avisoDaChave(),
                  QStringLiteral("Isso não é uma cópia de recuperação: são 32 bytes em base64."));
        EXPECT_TRUE(folha->isVisible());
        EXPECT_EQ(no<QLineEdit>(folha, "chaveColada")->text(), QString());
    }
    EXPECT_EQ(ChaveDaSincronia::ler(), std::nullopt);

    colar(*cartao, QStringLiteral("  ") + copia + u'\n');
    EXPECT_EQ(cartao->avisoDaChave(), QStringLiteral("Chave colada."));
    EXPECT_EQ(cartao->chaveOnde(), Onde::esteMac);
    EXPECT_FALSE(folha->isVisible());
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(QByteArray(32, 'k'), Onde::esteMac));
    EXPECT_TRUE(
        detalhe(*cartao).startsWith(QStringLiteral("Guardada só no chaveiro deste computador")));
    EXPECT_TRUE(no(cartao.get(), "copiarRecuperacao")->isVisibleTo(cartao.get()));

    // With a key the sheet warns, confirms with "Substituir" and starts empty again.
    QTest::mouseClick(no<QPushButton>(cartao.get(), "colarChave"), Qt::LeftButton);
    EXPECT_EQ(no<QLabel>(folha, "explicacao")->text(),
              QStringLiteral("A chave atual será trocada. O que já subiu cifrado com ela só volta "
                             "a ser lido com ela."));
    EXPECT_EQ(no<QLabel>(folha, "explicacao")->palette().color(QPalette::WindowText),
              SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, folha->palette()));
    EXPECT_EQ(confirmar->text(), QStringLiteral("Substituir"));
    EXPECT_EQ(no<QLineEdit>(folha, "chaveColada")->text(), QString());
    QTest::mouseClick(no<QPushButton>(folha, "cancelar"), Qt::LeftButton);
    EXPECT_FALSE(folha->isVisible());
    EXPECT_EQ(ChaveDaSincronia::ler(), std::pair(QByteArray(32, 'k'), Onde::esteMac));
}

TEST_F(CartaoDaChaveDaSincroniaTest, TheCopyLeavesTheClipboardAfterNinetySecondsUnlessReplaced)
{
    ASSERT_TRUE(ChaveDaSincronia::colar(ChaveDaSincronia::recuperacao(QByteArray(32, 'k'))).ok());
    const QString copia = ChaveDaSincronia::recuperacao(QByteArray(32, 'k'));
    auto cartao = novoCartao();
    EXPECT_EQ(cartao->chaveOnde(), Onde::esteMac);

    QTest::mouseClick(no<QPushButton>(cartao.get(), "copiarRecuperacao"), Qt::LeftButton);
    esperar(*cartao);
    EXPECT_EQ(
        cartao->avisoDaChave(),
        QStringLiteral("Copiada. Cole no gerenciador de senhas; o clipboard se limpa em 90 s."));
    QClipboard *clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(clipboard->text(), copia);
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), "secret");
    ASSERT_EQ(agendados.size(), 1u);
    EXPECT_EQ(agendados[0].first, std::chrono::seconds(90));
    agendados[0].second();
    EXPECT_EQ(clipboard->text(), QString());

    // Something copied meanwhile stays.
    QTest::mouseClick(no<QPushButton>(cartao.get(), "copiarRecuperacao"), Qt::LeftButton);
    esperar(*cartao);
    clipboard->setText(QStringLiteral("outra coisa"));
    ASSERT_EQ(agendados.size(), 2u);
    agendados[1].second();
    EXPECT_EQ(clipboard->text(), QStringLiteral("outra coisa"));

    // The clearing outlives the card.
    QTest::mouseClick(no<QPushButton>(cartao.get(), "copiarRecuperacao"), Qt::LeftButton);
    esperar(*cartao);
    cartao.reset();
    ASSERT_EQ(agendados.size(), 3u);
    agendados[2].second();
    EXPECT_EQ(clipboard->text(), QString());

    Log::flush();
    EXPECT_TRUE(home.linhasDoLog().contains(
        QStringLiteral("sincronia cifrada: cópia de recuperação copiada")));
    EXPECT_FALSE(home.read(QStringLiteral(".quenvar/quenvar.log")).contains(copia.toLatin1()));
}

TEST_F(CartaoDaChaveDaSincroniaTest, ACopyThatFindsNoKeyCopiesNothing)
{
    ASSERT_TRUE(ChaveDaSincronia::colar(ChaveDaSincronia::recuperacao(QByteArray(32, 'k'))).ok());
    auto cartao = novoCartao();
    ASSERT_EQ(cartao->chaveOnde(), Onde::esteMac);
    ASSERT_EQ(Keychain::apagarAgora(ChaveDaSincronia::servico, ChaveDaSincronia::conta).status,
              Keychain::Status::ok);
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    cartao->copiarRecuperacao();
    esperar(*cartao);
    EXPECT_EQ(cartao->chaveOnde(), std::nullopt);
    EXPECT_EQ(cartao->avisoDaChave(), std::nullopt);
    EXPECT_TRUE(agendados.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_FALSE(no(cartao.get(), "copiarRecuperacao")->isVisibleTo(cartao.get()));
}

} // namespace
