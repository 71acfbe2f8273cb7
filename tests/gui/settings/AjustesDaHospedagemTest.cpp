#include "gui/settings/AjustesDaHospedagem.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFuture>
#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/config/Log.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/settings/SegmentosDosAjustes.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/Keychain.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using SecoesDosAjustes::Secao;

class AjustesDaHospedagemTest : public HomeTest
{
protected:
    AjustesDaHospedagemTest()
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        PoliticaDeAtivacao::reiniciar();
        home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": false})");
        QDir().mkpath(home.file(QStringLiteral("falso-ssh")));
        qputenv("FAKE_SSH_DIR", QFile::encodeName(home.file(QStringLiteral("falso-ssh"))));
        SecoesDosAjustes::selecionar(Secao::hospedagem);
        controlador.show();
        painel = controlador.view()->conteudo()->findChild<AjustesDaHospedagem *>();
        ConexaoDaHospedagem::ExecucaoDoSsh execucao;
        execucao.programa = QStringLiteral(QUENVAR_TEST_FAKES "/ssh");
        if (painel)
            painel->setExecucao(execucao);
    }
    ~AjustesDaHospedagemTest() override
    {
        qunsetenv("FAKE_SSH_DIR");
        PoliticaDeAtivacao::reiniciar();
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    template <typename T = QWidget>
    T *no(const char *nome) const
    {
        T *w = painel->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    QJsonObject registro() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/config.json")))
            .object()
            .value(QStringLiteral("hospedagem"))
            .toObject();
    }
    bool visivel(const char *nome) const { return no(nome)->isVisibleTo(painel); }
    void digitar(const char *nome, const QString &texto)
    {
        auto *campo = no<QLineEdit>(nome);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    void esperarTeste()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !painel->testando(); }, kPrazoDeTesteMs));
    }
    QString textoDoResultado() const
    {
        return visivel("resultadoDoTeste") ? no<QLabel>("textoDoResultado")->text() : QString();
    }

    Preferencias preferencias;
    AjustesWindowController controlador{preferencias};
    AjustesDaHospedagem *painel = nullptr;
};

TEST_F(AjustesDaHospedagemTest, WithNoRecordThePaneShowsTheDefaultsAndTheFirstEditWritesItWhole)
{
    ASSERT_TRUE(painel);
    EXPECT_EQ(no<QLineEdit>("endereco")->text(), QString());
    EXPECT_EQ(no<QLineEdit>("usuario")->text(), QStringLiteral("root"));
    EXPECT_EQ(no<QLineEdit>("porta")->text(), QStringLiteral("22"));
    EXPECT_EQ(no<SegmentosDosAjustes>("autenticacao")->valor(), QStringLiteral("chave"));
    EXPECT_EQ(no<QLineEdit>("chave")->text(), QStringLiteral("~/.ssh/id_ed25519"));
    EXPECT_TRUE(no<QAbstractButton>("habilitada")->isChecked());
    EXPECT_TRUE(visivel("linhaDaChave"));
    EXPECT_FALSE(visivel("linhaDaSenha"));
    EXPECT_TRUE(registro().isEmpty());

    // Blanks are no address: nothing to test yet.
    auto *testar = no<QPushButton>("testarConexao");
    digitar("endereco", QStringLiteral("  "));
    EXPECT_FALSE(testar->isEnabled());
    EXPECT_EQ(registro().value(QStringLiteral("endereco")), QStringLiteral("  "));
    EXPECT_FALSE(registro().contains(QStringLiteral("habilitada")));
    EXPECT_EQ(
        registro().keys(),
        (QStringList{"autenticacao", "chave", "dominio", "endereco", "notas", "porta", "usuario"}));
    digitar("endereco", QStringLiteral("203.0.113.5"));
    EXPECT_TRUE(testar->isEnabled());

    for (const auto &[digitada, guardada] : {std::pair(QStringLiteral("0"), 1),
                                             std::pair(QStringLiteral("70000"), 65535),
                                             std::pair(QStringLiteral("2222"), 2222)}) {
        digitar("porta", digitada);
        EXPECT_EQ(registro().value(QStringLiteral("porta")).toInt(), guardada);
        EXPECT_EQ(no<QLineEdit>("porta")->text(), QString::number(guardada));
    }

    // The switch writes its key; off, everything below it is dimmed and out of reach.
    QTest::mouseClick(no<QAbstractButton>("habilitada"), Qt::LeftButton);
    EXPECT_EQ(registro().value(QStringLiteral("habilitada")), QJsonValue(false));
    QWidget *abaixo = no("abaixoDoInterruptor");
    EXPECT_FALSE(abaixo->isEnabled());
    EXPECT_FALSE(testar->isEnabled());
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect *>(abaixo->graphicsEffect())->opacity(),
                     0.45);
    EXPECT_FALSE(
        Hospedagem::atual().paraAgentes(false).value(QStringLiteral("habilitada")).toBool());
    QTest::mouseClick(no<QAbstractButton>("habilitada"), Qt::LeftButton);
    EXPECT_EQ(registro().value(QStringLiteral("habilitada")), QJsonValue(true));
    EXPECT_TRUE(abaixo->isEnabled());
}

TEST_F(AjustesDaHospedagemTest, GuardarAndApagarFollowWhatTheKeychainHolds)
{
    ASSERT_TRUE(painel);
    QTest::mouseClick(no<SegmentosDosAjustes>("autenticacao")->botao(QStringLiteral("senha")),
                      Qt::LeftButton);
    EXPECT_EQ(registro().value(QStringLiteral("autenticacao")), QStringLiteral("senha"));
    EXPECT_TRUE(visivel("linhaDaSenha"));
    EXPECT_FALSE(visivel("linhaDaChave"));
    auto *ajuda = no("linhaDaSenha")->findChild<QLabel *>(QStringLiteral("ajuda"));
    auto *senha = no<QLineEdit>("senha");
    auto *guardar = no<QPushButton>("guardarSenha");
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Fica no chaveiro do sistema, não no arquivo de ajustes."));
    EXPECT_FALSE(guardar->isEnabled());
    EXPECT_FALSE(visivel("apagarSenha"));

    QTest::keyClicks(senha, QStringLiteral("pw 1"));
    EXPECT_TRUE(guardar->isEnabled());
    EXPECT_FALSE(Hospedagem::senhaGuardada()); // typing stores nothing
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(senha->text(), QString());
    EXPECT_EQ(senha->placeholderText(), QStringLiteral("••••••••"));
    EXPECT_EQ(ajuda->text(), QStringLiteral("Guardada no chaveiro do sistema. Digite outra para trocar."));
    EXPECT_TRUE(visivel("apagarSenha"));
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), QStringLiteral("pw 1"));
    EXPECT_FALSE(home.read(QStringLiteral(".quenvar/config.json")).contains("pw 1"));

    QTest::mouseClick(no<QPushButton>("apagarSenha"), Qt::LeftButton);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Fica no chaveiro do sistema, não no arquivo de ajustes."));
    EXPECT_FALSE(visivel("apagarSenha"));
    EXPECT_EQ(senha->placeholderText(), QString());
    EXPECT_FALSE(Hospedagem::senhaGuardada());
}

TEST_F(AjustesDaHospedagemTest, EachTestShowsItsOutcomeLogsItAndAnyEditClearsIt)
{
    ASSERT_TRUE(painel);
    digitar("endereco", QStringLiteral("203.0.113.5"));
    QTest::mouseClick(no<SegmentosDosAjustes>("autenticacao")->botao(QStringLiteral("senha")),
                      Qt::LeftButton);
    auto *testar = no<QPushButton>("testarConexao");

    // Nothing typed and nothing stored.
    QTest::mouseClick(testar, Qt::LeftButton);
    EXPECT_EQ(testar->text(), QStringLiteral("Testando…"));
    EXPECT_FALSE(testar->isEnabled());
    esperarTeste();
    EXPECT_EQ(textoDoResultado(), QStringLiteral("Falta a senha."));
    EXPECT_EQ(no("resultadoDoTeste")->findChild<SimbolosDaJanela::Simbolo *>()->nome(),
              QStringLiteral("xmark.octagon.fill"));
    EXPECT_EQ(testar->text(), QStringLiteral("Testar conexão"));

    // A typed password is used as it is and stays out of the keychain.
    home.write(QStringLiteral("falso-ssh/saida"), "ok\nLinux 6.1\n");
    QTest::keyClicks(no<QLineEdit>("senha"), QStringLiteral("digitada"));
    QTest::mouseClick(testar, Qt::LeftButton);
    esperarTeste();
    EXPECT_EQ(textoDoResultado(), QStringLiteral("Conectou: Linux 6.1"));
    EXPECT_EQ(no("resultadoDoTeste")->findChild<SimbolosDaJanela::Simbolo *>()->nome(),
              QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(home.read(QStringLiteral("falso-ssh/env")).endsWith("\ndigitada\n"));
    EXPECT_FALSE(Hospedagem::senhaGuardada());
    EXPECT_FALSE(visivel("apagarSenha"));

    Log::flush();
    const QStringList linhas = home.linhasDoLog();
    EXPECT_TRUE(linhas.contains(QStringLiteral("hospedagem: teste em root@203.0.113.5 — falhou")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("hospedagem: teste em root@203.0.113.5 — ok")));
    EXPECT_FALSE(home.read(QStringLiteral(".quenvar/quenvar.log")).contains("digitada"));

    digitar("usuario", QStringLiteral("deploy"));
    EXPECT_FALSE(visivel("resultadoDoTeste"));
}

TEST_F(AjustesDaHospedagemTest, AChosenKeyInsideHomeIsStoredWithTilde)
{
    ASSERT_TRUE(painel);
    QStringList inicios;
    std::optional<QString> escolha;
    painel->setEscolherArquivo([&](const QString &inicio) {
        inicios << inicio;
        return escolha;
    });
    const std::pair<QString, QString> casos[] = {
        {home.file(QStringLiteral(".ssh/vps")), QStringLiteral("~/.ssh/vps")},
        {home.path() + QStringLiteral("2/k"), home.path() + QStringLiteral("2/k")},
    };
    for (const auto &[escolhido, guardado] : casos) {
        escolha = escolhido;
        QTest::mouseClick(no<QPushButton>("escolherChave"), Qt::LeftButton);
        EXPECT_EQ(registro().value(QStringLiteral("chave")).toString(), guardado);
        EXPECT_EQ(no<QLineEdit>("chave")->text(), guardado);
    }
    escolha.reset();
    QTest::mouseClick(no<QPushButton>("escolherChave"), Qt::LeftButton);
    EXPECT_EQ(registro().value(QStringLiteral("chave")).toString(), casos[1].second);
    EXPECT_EQ(inicios.value(0), home.file(QStringLiteral(".ssh")));
}

} // namespace
