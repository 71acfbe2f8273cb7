#include "gui/references/FormularioDeAnexo.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "AnexosNaJanela.h"
#include "base/contacts/CaixaDeContatos.h"
#include "gui/references/RodapeDoCadastro.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using CampoNoFormularioDeTeste = FormularioDeAnexo::Campo;
using TipoNoFormularioDeTeste = CadastroDeAnexo::Tipo;

class FormularioDeAnexoTest : public AnexosNaJanela
{
protected:
    void SetUp() override
    {
        AnexosNaJanela::SetUp();
        AnexosDaThread::mostrarPainelDeArquivos
            = [this](QObject *, std::function<void(const QList<QUrl> &)>) { ++paineis; };
        QGuiApplication::clipboard()->clear();
        janela = &novaJanela();
        j = janela->window();
        abrirEm(*janela);
        tela = telaEm(*janela);
        ASSERT_TRUE(tela);
    }
    void TearDown() override
    {
        AnexosDaThread::mostrarPainelDeArquivos = {};
        AnexosNaJanela::TearDown();
    }
    FormularioDeAnexo *form() const { return tela->formulario(); }
    bool focado(CampoNoFormularioDeTeste c) const
    {
        return ate([&] { return form()->focado() == c; });
    }
    // Sends the key to whatever holds the window's keyboard, as a user's press would reach it.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &texto = {})
    {
        teclar(j, k, mods, texto);
    }

    int paineis = 0;
    DemandsWindowController *janela = nullptr;
    QWidget *j = nullptr;
    TelaDeAnexos *tela = nullptr;
};

TEST_F(FormularioDeAnexoTest, TheKindsFieldsTakeTabReturnAndTheKindKeys)
{
    AnexosDaThread &m = AnexosDaThread::shared();
    // ⌘N opens the link form over the list, its address first.
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m.cadastrando());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_FALSE(tela->lista()->isVisible());
    EXPECT_TRUE(tela->rodapeDoCadastro()->isVisible());
    ASSERT_TRUE(focado(CampoNoFormularioDeTeste::endereco));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(focado(CampoNoFormularioDeTeste::titulo));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(focado(CampoNoFormularioDeTeste::endereco));
    // ⌘N again is taken and does nothing.
    tecla(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(m.cadastrando());
    EXPECT_EQ(m.cadastro().tipo(), TipoNoFormularioDeTeste::link);
    // ⌘V is left to the field, which pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("texto colado"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(static_cast<QLineEdit *>(form()->campo(CampoNoFormularioDeTeste::endereco))->text(),
              QStringLiteral("texto colado"));

    // The note: Return in the title goes to the body, the body keeps its Return, ⌘Return saves.
    tecla(Qt::Key_4, Qt::ControlModifier, QStringLiteral("4"));
    ASSERT_EQ(m.cadastro().tipo(), TipoNoFormularioDeTeste::nota);
    ASSERT_TRUE(focado(CampoNoFormularioDeTeste::tituloDaNota));
    QTest::keyClicks(form()->campo(CampoNoFormularioDeTeste::tituloDaNota),
                     QStringLiteral("Reuniao"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(focado(CampoNoFormularioDeTeste::corpoDaNota));
    EXPECT_TRUE(m.cadastro().noCorpoDaNota());
    auto *corpo
        = static_cast<QPlainTextEdit *>(form()->campo(CampoNoFormularioDeTeste::corpoDaNota));
    QTest::keyClicks(corpo, QStringLiteral("um"));
    tecla(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QTest::keyClicks(corpo, QStringLiteral("dois"));
    EXPECT_EQ(m.cadastro().textoDaNota(), QStringLiteral("um\ndois"));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(focado(CampoNoFormularioDeTeste::tituloDaNota))
        << "Tab wraps from the body to the title";
    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(ate([&] { return !m.cadastrando(); }));
    EXPECT_TRUE(ate([&] { return QFileInfo::exists(home.file("obra/reference/Reuniao.md")); }));

    // The file kind: no field, no buttons, Return opens the chooser.
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m.cadastrando());
    tecla(Qt::Key_3, Qt::ControlModifier, QStringLiteral("3"));
    ASSERT_EQ(m.cadastro().tipo(), TipoNoFormularioDeTeste::arquivo);
    ASSERT_TRUE(ate([&] { return !form()->focado().has_value(); }));
    EXPECT_FALSE(form()->guardar()->isVisible());
    EXPECT_FALSE(form()->cancelar()->isVisible());
    tecla(Qt::Key_Return);
    EXPECT_EQ(paineis, 1);
    // Esc goes back to the list, whose search takes the keyboard again.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m.cadastrando());
    EXPECT_TRUE(tela->lista()->isVisible() || !tela->mensagem().isEmpty());
    EXPECT_TRUE(ate([&] { return tela->campoDaBusca()->hasFocus(); }));
}

TEST_F(FormularioDeAnexoTest, TheFooterNamesTheKindsKeysAndTheSimilarContactsOnlyWhenThereAreAny)
{
    Contato marina = Contato::novo();
    marina.nome = QStringLiteral("Marina Duarte");
    marina.telefone = QStringLiteral("+5584999990000");
    marina.canal = QStringLiteral("sms");
    marina.endereco = QStringLiteral("https://chat.exemplo.com/m");
    ASSERT_TRUE(CaixaDeContatos::gravar({marina}));
    AnexosDaThread &m = AnexosDaThread::shared();
    m.abrirCadastro(TipoNoFormularioDeTeste::contato, QString());
    ASSERT_TRUE(m.cadastrando());
    CadastroDeAnexo &c = m.cadastro();
    const auto dicas = [&] {
        QStringList out;
        for (const auto &[tecla, oque] : tela->rodapeDoCadastro()->dicas())
            out.append(tecla + QLatin1Char(' ') + oque);
        return out;
    };
    EXPECT_EQ(dicas(),
              (QStringList{QStringLiteral("⌘1 ⌘2 ⌘3 ⌘4 tipo"),
                           QStringLiteral("⇥ próximo campo"),
                           QStringLiteral("⏎ guarda"),
                           QStringLiteral("esc volta à lista")}));

    QTest::keyClicks(form()->campo(CampoNoFormularioDeTeste::nome), QStringLiteral("Marina"));
    ASSERT_FALSE(c.parecidos().isEmpty());
    EXPECT_TRUE(dicas().contains(QStringLiteral("↑ ↓ escolhe quem já existe")));
    ASSERT_EQ(form()->parecidos().size(), c.parecidos().size());
    // The similar contact of an unknown channel with a chat link shows the chat bubble.
    auto *canal = form()->parecidos().first()->findChild<SimbolosDaJanela::Simbolo *>(
        QStringLiteral("canal"));
    ASSERT_TRUE(canal);
    EXPECT_EQ(canal->nome(), QStringLiteral("bubble.left.and.bubble.right.fill"));

    tecla(Qt::Key_Down);
    EXPECT_TRUE(c.parecidoAtual().has_value());
    EXPECT_TRUE(dicas().contains(QStringLiteral("⏎ traz para o projeto")));
    tecla(Qt::Key_Up);
    EXPECT_FALSE(c.parecidoAtual().has_value());
    EXPECT_TRUE(dicas().contains(QStringLiteral("⏎ guarda")));
    EXPECT_EQ(dicas().constLast(), QStringLiteral("esc volta à lista"));

    // An emptied email field stores an empty text.
    auto *email = static_cast<QLineEdit *>(form()->campo(CampoNoFormularioDeTeste::email));
    QTest::keyClicks(email, QStringLiteral("a"));
    QTest::keyClick(email, Qt::Key_Backspace);
    ASSERT_TRUE(c.contato().email.has_value());
    EXPECT_EQ(*c.contato().email, QString());
}

} // namespace
