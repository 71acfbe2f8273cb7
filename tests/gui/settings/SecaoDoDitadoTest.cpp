// The dictation section of the settings window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "gui/settings/JanelaDeAjustesDeTeste.h"

namespace {

using SecoesDosAjustes::Secao;

class SecaoDoDitadoTest : public JanelaDeAjustesTest
{
protected:
    SecaoDoDitadoTest()
    {
        AudioDevices::definirFonteParaTeste(
            [] {
                return QList<DispositivoDeAudio>{
                    {QStringLiteral("alsa.usb"), QStringLiteral("Mic USB"), 1, false},
                    {QStringLiteral("alsa.monitor"), QStringLiteral("Monitor"), 2, true},
                    {QStringLiteral("alsa.pci"), QStringLiteral("Interno"), 2, false}};
            },
            [] { return QStringLiteral("alsa.pci"); });
    }

    // Clicks a switch or a card where the user would.
    static void clicar(QAbstractButton *b)
    {
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(SecaoDoDitadoTest, HandEditedValuesStayInTheFileUntilTheirControlIsUsed)
{
    escrever(R"({"inboxPollSeconds": 1, "transcritor": "whisper", "inputDeviceUID": "sumiu"})");
    const QByteArray antes = arquivo();
    AjustesView &v = abrir(Secao::ditado);
    ASSERT_TRUE(ate([&] { return !v.vocabulario().isEmpty(); }));
    EXPECT_EQ(arquivo(), antes);

    auto *microfone = no<QComboBox>(v, "inputDeviceUID");
    ASSERT_TRUE(microfone);
    QStringList entradas;
    for (int i = 0; i < microfone->count(); ++i)
        entradas << microfone->itemText(i) + u'=' + microfone->itemData(i).toString();
    EXPECT_EQ(entradas,
              (QStringList{QStringLiteral("Padrão do sistema (Interno)="),
                           QStringLiteral("Mic USB=alsa.usb"),
                           QStringLiteral("Interno=alsa.pci")}));
    EXPECT_EQ(microfone->currentIndex(), -1);

    auto *apple = no<QAbstractButton>(v, "transcritor-apple");
    auto *nuvem = no<QAbstractButton>(v, "transcritor-openai");
    ASSERT_TRUE(apple && nuvem);
    EXPECT_FALSE(apple->isChecked());
    EXPECT_FALSE(nuvem->isChecked());
    EXPECT_TRUE(visivel(v, no(v, "detalhesDoGPT")));

    const QString busca = QStringLiteral("Buscar ditados do celular");
    auto *interruptor = no<QAbstractButton>(v, "buscarDitados");
    auto *intervalo = no<QSpinBox>(v, "inboxPollSeconds");
    ASSERT_TRUE(interruptor && intervalo);
    EXPECT_TRUE(interruptor->isChecked());
    EXPECT_TRUE(visivel(v, intervalo));
    EXPECT_EQ(intervalo->value(), 1);
    EXPECT_EQ(ajudaDe(v, busca), QStringLiteral("A caixa do TVX Inbox, a cada 1 s."));

    // Polling: off writes 0 and hides the stepper; on writes 15.
    clicar(interruptor);
    EXPECT_EQ(noArquivo().value(QStringLiteral("inboxPollSeconds")).toInt(-1), 0);
    EXPECT_FALSE(visivel(v, intervalo));
    EXPECT_EQ(ajudaDe(v, busca), QStringLiteral("A caixa do TVX Inbox fica sem buscar."));
    clicar(interruptor);
    EXPECT_EQ(noArquivo().value(QStringLiteral("inboxPollSeconds")).toInt(), 15);
    EXPECT_TRUE(visivel(v, intervalo));
    EXPECT_EQ(intervalo->value(), 15);
    EXPECT_EQ(ajudaDe(v, busca), QStringLiteral("A caixa do TVX Inbox, a cada 15 s."));
    intervalo->stepBy(1);
    EXPECT_EQ(noArquivo().value(QStringLiteral("inboxPollSeconds")).toInt(), 20);

    // The other controls write when used, each its own key.
    EXPECT_EQ(noArquivo().value(QStringLiteral("inputDeviceUID")).toString(),
              QStringLiteral("sumiu"));
    microfone->setCurrentIndex(1);
    emit microfone->activated(1);
    EXPECT_EQ(noArquivo().value(QStringLiteral("inputDeviceUID")).toString(),
              QStringLiteral("alsa.usb"));
    clicar(nuvem);
    EXPECT_EQ(noArquivo().value(QStringLiteral("transcritor")).toString(),
              QStringLiteral("openai"));
    EXPECT_TRUE(nuvem->isChecked());
    EXPECT_FALSE(apple->isChecked());
}

TEST_F(SecaoDoDitadoTest, TheMinimumDurationStepsByHalfSecondsFromZeroToTen)
{
    AjustesView &v = abrir(Secao::ditado);
    auto *minimo = no<QDoubleSpinBox>(v, "minimumSeconds");
    ASSERT_TRUE(minimo);
    EXPECT_EQ(minimo->text(), QStringLiteral("3.0 s"));
    minimo->stepBy(-1);
    EXPECT_DOUBLE_EQ(noArquivo().value(QStringLiteral("minimumSeconds")).toDouble(), 2.5);
    minimo->stepBy(-20);
    minimo->stepBy(-1);
    EXPECT_EQ(minimo->text(), QStringLiteral("0.0 s"));
    EXPECT_DOUBLE_EQ(noArquivo().value(QStringLiteral("minimumSeconds")).toDouble(-1), 0.0);
    minimo->stepBy(40);
    EXPECT_EQ(minimo->text(), QStringLiteral("10.0 s"));
    EXPECT_DOUBLE_EQ(noArquivo().value(QStringLiteral("minimumSeconds")).toDouble(), 10.0);
}

TEST_F(SecaoDoDitadoTest, TheCloudNoteAndTheOwnKeyCardFollowTheEngineAndTheOwnKeySwitch)
{
    escrever(R"({"transcritor": "openai", "chavePropria": false})");
    AjustesView &v = abrir(Secao::ditado);
    auto *nota = no<QLabel>(v, "detalhesDoGPT");
    auto *nuvem = no<QAbstractButton>(v, "transcritor-openai");
    ASSERT_TRUE(nota && nuvem);
    EXPECT_TRUE(nuvem->isChecked());
    EXPECT_TRUE(nota->text().startsWith(QStringLiteral("O áudio passa pelo servidor do Tarvix")));
    auto *segundaLinha = nuvem->findChild<QLabel *>(QStringLiteral("segundaLinha"));
    EXPECT_FALSE(segundaLinha->isVisibleTo(nuvem));

    // The card starts folded.
    auto *avancado = no<QToolButton>(v, "avancado");
    QWidget *conteudo = no(v, "conteudoDoAvancado");
    ASSERT_TRUE(avancado && conteudo);
    EXPECT_FALSE(visivel(v, conteudo));
    clicar(avancado);
    EXPECT_TRUE(visivel(v, conteudo));
    QWidget *linhaDaChave = no(v, "linhaDaChave");
    EXPECT_FALSE(visivel(v, linhaDaChave));

    clicar(no<QAbstractButton>(v, "chavePropria"));
    EXPECT_TRUE(noArquivo().value(QStringLiteral("chavePropria")).toBool());
    EXPECT_EQ(
        nota->text(),
        QStringLiteral("O áudio vai direto deste computador para a OpenAI, cobrado na sua conta de lá."));
    EXPECT_EQ(segundaLinha->text(), QStringLiteral("Com a sua chave da OpenAI."));
    EXPECT_TRUE(segundaLinha->isVisibleTo(nuvem));
    EXPECT_TRUE(visivel(v, linhaDaChave));

    auto *campo = no<QLineEdit>(v, "chave");
    auto *guardar = no<QPushButton>(v, "guardar");
    ASSERT_TRUE(campo && guardar);
    EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("sk-…"));
    QTest::keyClicks(campo, QStringLiteral("   "));
    EXPECT_FALSE(guardar->isEnabled());
    QTest::keyClicks(campo, QStringLiteral("sk-x "));
    EXPECT_TRUE(guardar->isEnabled());
    clicar(guardar);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/openai.key")), "sk-x");
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("Chave guardada — cole outra para trocar"));
    EXPECT_FALSE(guardar->isEnabled());

    // The on-machine engine has no note; the own-key card stays.
    preferencias().gravar([](Config &c) { c.transcritor = QStringLiteral("apple"); });
    EXPECT_FALSE(visivel(v, nota));
    EXPECT_TRUE(visivel(v, no(v, "cartaoDaChavePropria")));
    EXPECT_FALSE(nuvem->isChecked());
}

TEST_F(SecaoDoDitadoTest, TheVocabularyArrivesOnlyForTheSectionStillOnScreen)
{
    escrever(R"({"contextualStrings": ["Quenvar", "Tarvix"]})");
    AjustesView &v = abrir(Secao::ditado);
    const QString vocabulario = QStringLiteral("Vocabulário");
    ASSERT_TRUE(ate([&] { return !v.vocabulario().isEmpty(); }));
    EXPECT_EQ(v.vocabulario(), (QStringList{QStringLiteral("Quenvar"), QStringLiteral("Tarvix")}));
    EXPECT_EQ(ajudaDe(v, vocabulario),
              QStringLiteral(
                  "2 nomes de projetos e termos, mandados ao transcritor para acertar a grafia."));
    auto *ver = no<QPushButton>(v, "verVocabulario");
    ASSERT_TRUE(ver);
    ASSERT_TRUE(ver->isEnabled());
    clicar(ver);
    auto *lista = ver->findChild<QWidget *>(QStringLiteral("listaDoVocabulario"));
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->findChild<QLabel *>(QStringLiteral("nomes"))->text(),
              QStringLiteral("Quenvar\nTarvix"));
    lista->close();

    // Shown again and left at once: the list computed for it is dropped.
    escrever(R"({"contextualStrings": ["Outro"]})");
    controlador().show();
    v.selecionar(Secao::avisos);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(v.vocabulario(), (QStringList{QStringLiteral("Quenvar"), QStringLiteral("Tarvix")}));

    // A section whose list is empty shows the other line and no list to see.
    escrever(R"({"contextualStrings": []})");
    abrir(Secao::ditado);
    ASSERT_TRUE(ate([&] { return v.vocabulario().isEmpty(); }));
    EXPECT_EQ(ajudaDe(v, vocabulario),
              QStringLiteral("Nomes de projetos mandados ao transcritor para acertar a grafia."));
    EXPECT_FALSE(no<QPushButton>(v, "verVocabulario")->isEnabled());
}

} // namespace
