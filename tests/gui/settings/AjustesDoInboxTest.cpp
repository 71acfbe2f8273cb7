#include "gui/settings/AjustesDoInbox.h"

#include <map>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/core/Bipe.h"
#include "base/core/PonteDoInbox.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "support/TestHome.h"

namespace {

using PonteDoInbox::Ajuste;
using SecoesDosAjustes::Secao;

class AjustesDoInboxTest : public HomeTest
{
protected:
    AjustesDoInboxTest()
    {
        PoliticaDeAtivacao::reiniciar();
        home.write(QStringLiteral(".quenvar/config.json"), R"({"capturaHotkey": "alt+space"})");
        // The inbox's side of the bridge: its five settings, the watcher's state and
        // "Aplicar", which records whether the inbox was configured when it ran.
        valores = {{Ajuste::apiUrl, QStringLiteral("https://inbox.exemplo.com")},
                   {Ajuste::token, QStringLiteral("tk-segredo")},
                   {Ajuste::quenvarUrl, QStringLiteral("http://10.0.0.2:8080")},
                   {Ajuste::quenvarToken, QStringLiteral("aparelho-segredo")},
                   {Ajuste::folderPath, home.file(QStringLiteral("Inbox"))}};
        // The settings in the test's map.
        class AjustesDoMapa final : public PonteDoInbox::Ajustes
        {
        public:
            explicit AjustesDoMapa(std::map<Ajuste, QString> &valores)
                : m_valores(valores)
            {}
            QString ler(Ajuste a) override { return m_valores[a]; }
            void gravar(Ajuste a, const QString &v) override { m_valores[a] = v; }

        private:
            std::map<Ajuste, QString> &m_valores;
        };
        PonteDoInbox::definirAjustes(std::make_shared<AjustesDoMapa>(valores));
        PonteDoInbox::definirConfigurado([this] { return !valores[Ajuste::token].isEmpty(); });
        PonteDoInbox::definirSituacaoDaPasta([this] { return situacao; });
        PonteDoInbox::definirReaplicarAjustes(
            [this] { aplicados << !valores[Ajuste::token].isEmpty(); });
        Bipe::definir([this] { ++bipes; });
    }
    ~AjustesDoInboxTest() override
    {
        Bipe::definir({});
        PonteDoInbox::redefinirParaTeste();
        PoliticaDeAtivacao::reiniciar();
    }

    AjustesDoInbox *abrir()
    {
        SecoesDosAjustes::selecionar(Secao::inbox);
        controlador.esconder();
        controlador.show();
        controlador.view()->recarregar();
        return controlador.view()->conteudo()->findChild<AjustesDoInbox *>();
    }
    template <typename T = QWidget>
    static T *no(const QWidget *w, const char *nome)
    {
        T *achado = w->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    static bool semHttpsSob(const QLineEdit *campo)
    {
        return campo->parentWidget()
            ->findChild<QLabel *>(QStringLiteral("semHttps"))
            ->isVisibleTo(campo->parentWidget());
    }

    std::map<Ajuste, QString> valores;
    std::optional<QString> situacao;
    QList<bool> aplicados;
    int bipes = 0;
    Preferencias preferencias;
    AjustesWindowController controlador{preferencias};
};

TEST_F(AjustesDoInboxTest, TheFieldsEditTheInboxSettingsAndTheTokensStayMasked)
{
    AjustesDoInbox *secao = abrir();
    ASSERT_TRUE(secao);
    EXPECT_TRUE(secao->findChild<QPushButton *>(QStringLiteral("atalho-capturaHotkey")));
    for (const char *nome : {"token", "quenvarToken"}) {
        auto *campo = no<QLineEdit>(secao, nome);
        EXPECT_EQ(campo->echoMode(), QLineEdit::Password) << nome;
        EXPECT_FALSE(campo->displayText().contains(QLatin1String("segredo"))) << nome;
    }
    EXPECT_EQ(no<QLineEdit>(secao, "token")->accessibleName(), QStringLiteral("Token do inbox"));

    // A plain http address elsewhere is refused, and the row says so by name.
    auto *servidor = no<QLineEdit>(secao, "apiUrl");
    auto *tarefas = no<QLineEdit>(secao, "quenvarUrl");
    EXPECT_FALSE(semHttpsSob(servidor));
    EXPECT_TRUE(semHttpsSob(tarefas));
    servidor->selectAll();
    QTest::keyClicks(servidor, QStringLiteral("http://inbox.exemplo.com"));
    EXPECT_EQ(valores[Ajuste::apiUrl], QStringLiteral("http://inbox.exemplo.com"));
    EXPECT_TRUE(semHttpsSob(servidor));
    EXPECT_EQ(servidor->parentWidget()->findChild<QLabel *>(QStringLiteral("semHttps"))->text(),
              QStringLiteral("Recusado: http://inbox.exemplo.com — só endereços https:// (ou desta "
                             "própria máquina, como localhost) são aceitos."));
    tarefas->selectAll();
    QTest::keyClicks(tarefas, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_FALSE(semHttpsSob(tarefas));

    auto *token = no<QLineEdit>(secao, "token");
    token->selectAll();
    QTest::keyClick(token, Qt::Key_Backspace);
    EXPECT_EQ(valores[Ajuste::token], QString());

    // "Aplicar" redoes the folder and the keys as the settings now are: without a token the
    // watcher stops and the capture key stays unregistered.
    QTest::mouseClick(no<QPushButton>(secao, "aplicar"), Qt::LeftButton);
    EXPECT_EQ(aplicados, QList<bool>{false});
    EXPECT_EQ(bipes, 0);
}

TEST_F(AjustesDoInboxTest, TheFolderRowShowsTheWatcherAndThePickerChangesOnlyTheField)
{
    situacao = QStringLiteral("3 na pasta aguardando envio");
    AjustesDoInbox *secao = abrir();
    ASSERT_TRUE(secao);
    EXPECT_EQ(no<QLabel>(secao, "situacaoDaPasta")->text(),
              QStringLiteral("3 na pasta aguardando envio"));
    situacao.reset();
    secao = abrir();
    EXPECT_EQ(no<QLabel>(secao, "situacaoDaPasta")->text(),
              QStringLiteral("O que cair nela vai para o inbox e sai da pasta."));

    QStringList inicios;
    std::optional<QString> escolha = home.file(QStringLiteral("Outra"));
    secao->setEscolherPasta([&](const QString &inicio) {
        inicios << inicio;
        return escolha;
    });
    QTest::mouseClick(no<QPushButton>(secao, "escolherPasta"), Qt::LeftButton);
    EXPECT_EQ(inicios, QStringList{home.file(QStringLiteral("Inbox"))});
    EXPECT_EQ(no<QLineEdit>(secao, "folderPath")->text(), home.file(QStringLiteral("Outra")));
    EXPECT_EQ(valores[Ajuste::folderPath], home.file(QStringLiteral("Outra")));
    EXPECT_TRUE(aplicados.isEmpty()); // the watcher moves on "Aplicar" only
    escolha.reset();
    QTest::mouseClick(no<QPushButton>(secao, "escolherPasta"), Qt::LeftButton);
    EXPECT_EQ(valores[Ajuste::folderPath], home.file(QStringLiteral("Outra")));

    // Without the inbox module there is nothing to redo: the button beeps.
    PonteDoInbox::definirReaplicarAjustes({});
    QTest::mouseClick(no<QPushButton>(secao, "aplicar"), Qt::LeftButton);
    EXPECT_EQ(bipes, 1);
}

} // namespace
