#include "gui/settings/AjustesWindowController.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "base/config/Idioma.h"
#include "base/core/PonteDoInbox.h"
#include "base/settings/Preferencias.h"
#include "base/settings/PreferenciasDaMoldura.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/EditorDeLinksDoLancador.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using SecoesDosAjustes::Secao;

class AjustesWindowControllerTest : public HomeTest
{
protected:
    AjustesWindowControllerTest()
    {
        PoliticaDeAtivacao::reiniciar();
        escrever(R"({"debugPort": 8765, "vimMode": false})");
    }
    ~AjustesWindowControllerTest() override
    {
        PonteDoInbox::redefinirParaTeste();
        PoliticaDeAtivacao::reiniciar();
    }

    void escrever(const QByteArray &json) const
    {
        home.write(QStringLiteral(".quenvar/config.json"), json);
    }
    QByteArray arquivo() const { return home.read(QStringLiteral(".quenvar/config.json")); }
    QJsonObject noArquivo() const { return QJsonDocument::fromJson(arquivo()).object(); }

    AjustesView &abrir()
    {
        if (!m_controlador) {
            m_preferencias = std::make_unique<Preferencias>();
            m_controlador = std::make_unique<AjustesWindowController>(*m_preferencias);
            m_controlador->abrirConfig = [this] { ++aberturasDoConfig; };
        }
        m_controlador->show();
        return *m_controlador->view();
    }
    AjustesWindowController &controlador() { return *m_controlador; }
    Preferencias &preferencias() { return *m_preferencias; }

    template <typename T = QWidget>
    T *no(AjustesView &v, const char *nome)
    {
        return v.conteudo()->findChild<T *>(QString::fromLatin1(nome));
    }
    static QStringList linhas(const AjustesView &v)
    {
        QStringList out;
        for (QAbstractButton *b : v.botoesDasSecoes())
            out << b->objectName().mid(6);
        return out;
    }
    static QAbstractButton *linhaDe(const AjustesView &v, const QString &id)
    {
        for (QAbstractButton *b : v.botoesDasSecoes()) {
            if (b->objectName() == QStringLiteral("secao-") + id)
                return b;
        }
        return nullptr;
    }
    static QStringList titulos(QWidget *cartao)
    {
        QStringList out;
        for (QWidget *c :
             cartao->findChildren<QWidget *>(QStringLiteral("celula"), Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(cartao))
                out << c->property("titulo").toString();
        return out;
    }

    int aberturasDoConfig = 0;

private:
    std::unique_ptr<Preferencias> m_preferencias;
    std::unique_ptr<AjustesWindowController> m_controlador;
};

TEST_F(AjustesWindowControllerTest, TheWindowIsBuiltOnceEscapeHidesItAndShowingAgainRereadsTheFile)
{
    SecoesDosAjustes::selecionar(Secao::sistema);
    AjustesView &v = abrir();
    QWidget *janela = controlador().window();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Ajustes"));
    EXPECT_EQ(janela->size(), QSize(820, 620));
    EXPECT_EQ(janela->minimumSize(), janela->maximumSize());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_EQ(no<QLabel>(v, "debugPort")->text(), QStringLiteral("8765"));

    QTest::keyClicks(v.campoDaBusca(), QStringLiteral("porta"));
    QTest::keyClick(v.campoDaBusca(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::acessorio);

    // Edited by hand while the window is hidden.
    escrever(R"({"debugPort": 9100, "vimMode": false})");
    EXPECT_EQ(&abrir(), &v);
    EXPECT_EQ(controlador().window(), janela);
    EXPECT_EQ(no<QLabel>(v, "debugPort")->text(), QStringLiteral("9100"));
    EXPECT_EQ(v.busca(), QStringLiteral("porta"));
    EXPECT_EQ(v.secaoSelecionada(), Secao::sistema);
    EXPECT_EQ(linhas(v), QStringList{QStringLiteral("sistema")});

    // The close button reports the window closed too.
    janela->close();
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
}

TEST_F(AjustesWindowControllerTest, TheFirstOpeningShowsTheFileAsItIsWhenTheWindowOpens)
{
    SecoesDosAjustes::selecionar(Secao::sistema);
    // Published long before the window is first asked for, then edited by hand.
    Preferencias publicadas;
    publicadas.setConfig(Config::load());
    escrever(R"({"debugPort": 9100, "vimMode": false})");
    AjustesWindowController janela(publicadas);
    janela.show();
    AjustesView &v = *janela.view();
    EXPECT_EQ(publicadas.config().debugPort, 9100);
    EXPECT_EQ(no<QLabel>(v, "debugPort")->text(), QStringLiteral("9100"));
    for (QAbstractButton *b : v.botoesDasSecoes()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->isChecked(), b->objectName() == QStringLiteral("secao-sistema"));
    }
    // The section shown is the one the window was built with, and it stays.
    const QPointer<QWidget> conteudo = v.conteudo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(conteudo);
    EXPECT_EQ(v.coluna()->widget(), conteudo.data());
    janela.esconder();
}

TEST_F(AjustesWindowControllerTest, SearchFiltersTheSidebarAndReturnChoosesTheFirstMatch)
{
    UserDefaults::setString(QStringLiteral("ajustes.secao"), QStringLiteral("xyz"));
    AjustesView &v = abrir();
    EXPECT_EQ(v.secaoSelecionada(), Secao::ditado);
    EXPECT_EQ(v.conteudo()->objectName(), QStringLiteral("conteudo-ditado"));
    EXPECT_TRUE(linhaDe(v, QStringLiteral("ditado"))->isChecked());
    EXPECT_EQ(v.botoesDasSecoes().size(), 12);
    EXPECT_FALSE(v.nadaEncontrado()->isVisibleTo(&v));

    QTest::keyClicks(v.campoDaBusca(), QStringLiteral("prompt regras"));
    EXPECT_TRUE(v.botoesDasSecoes().isEmpty());
    EXPECT_TRUE(v.nadaEncontrado()->isVisibleTo(&v));
    EXPECT_EQ(v.nadaEncontrado()->text(), QStringLiteral("Nada com esse nome."));
    QTest::keyClick(v.campoDaBusca(), Qt::Key_Return);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ajustes.secao")), QStringLiteral("xyz"));

    v.campoDaBusca()->clear();
    QTest::keyClicks(v.campoDaBusca(), QStringLiteral("regras prompt"));
    EXPECT_EQ(linhas(v), QStringList{QStringLiteral("destino")});
    // Hidden by the search, the selected section stays on the right.
    EXPECT_EQ(v.conteudo()->objectName(), QStringLiteral("conteudo-ditado"));
    QTest::keyClick(v.campoDaBusca(), Qt::Key_Return);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ajustes.secao")), QStringLiteral("destino"));
    EXPECT_EQ(v.conteudo()->objectName(), QStringLiteral("conteudo-destino"));
    EXPECT_TRUE(linhaDe(v, QStringLiteral("destino"))->isChecked());

    v.campoDaBusca()->setText(QStringLiteral("   "));
    EXPECT_EQ(v.botoesDasSecoes().size(), 12);
    v.campoDaBusca()->setText(QStringLiteral("NOTIFICAÇÃO"));
    EXPECT_EQ(linhas(v), QStringList{QStringLiteral("avisos")});
    // Clicking a row keeps the search.
    QTest::mouseClick(v.botoesDasSecoes().first(), Qt::LeftButton);
    EXPECT_EQ(v.secaoSelecionada(), Secao::avisos);
    EXPECT_EQ(v.busca(), QStringLiteral("NOTIFICAÇÃO"));
}

TEST_F(AjustesWindowControllerTest, TheSidebarShowsEachSectionOnceAsSoonAsItIsRebuilt)
{
    // Opened, shown again and searched, before the rows given up are deleted (processing
    // events does not delete them): the rows of the last rebuild are the only ones shown.
    AjustesView &v = abrir();
    controlador().show();
    v.campoDaBusca()->setText(QStringLiteral("a"));
    v.campoDaBusca()->clear();
    QCoreApplication::processEvents();
    QWidget *barra = v.findChild<QWidget *>(QStringLiteral("barraLateral"));
    ASSERT_TRUE(barra);
    QStringList vistas;
    for (QAbstractButton *b : barra->findChildren<QAbstractButton *>())
        if (b->objectName().startsWith(QStringLiteral("secao-")) && b->isVisibleTo(barra))
            vistas << b->objectName();
    EXPECT_EQ(vistas.size(), 12) << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(vistas.size(), v.botoesDasSecoes().size());
}

TEST_F(AjustesWindowControllerTest, TheSectionColumnStartsAtTheTopWhenTheSectionChanges)
{
    SecoesDosAjustes::selecionar(Secao::teclado);
    escrever(R"({"vimMode": true})");
    AjustesView &v = abrir();
    controlador().window()->resize(820, 620);
    QScrollBar *barra = v.coluna()->verticalScrollBar();
    QCoreApplication::processEvents();
    if (barra->maximum() > 0)
        barra->setValue(barra->maximum());
    v.selecionar(Secao::aparencia);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.coluna()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(v.conteudo()->objectName(), QStringLiteral("conteudo-aparencia"));
}

TEST_F(AjustesWindowControllerTest, RowStatusFollowsItsSwitchAtOnce)
{
    SecoesDosAjustes::selecionar(Secao::teclado);
    AjustesView &v = abrir();
    auto *teclado = static_cast<QAbstractButton *>(linhaDe(v, QStringLiteral("teclado")));
    const QImage antes = controlador().window()->grab().toImage();
    auto *vim = no<QAbstractButton>(v, "vimMode");
    ASSERT_TRUE(vim);
    EXPECT_FALSE(vim->isChecked());
    QWidget *folha = no(v, "folhaDoVim");
    EXPECT_FALSE(folha->isVisibleTo(v.conteudo()));

    QTest::mouseClick(vim, Qt::LeftButton);
    EXPECT_TRUE(noArquivo().value(QStringLiteral("vimMode")).toBool());
    EXPECT_EQ(SecoesDosAjustes::resumo(Secao::teclado, preferencias().config()),
              QStringLiteral("vim"));
    EXPECT_TRUE(folha->isVisibleTo(v.conteudo()));
    QStringList teclas;
    for (QLabel *l : folha->findChildren<QLabel *>(QStringLiteral("teclas")))
        teclas << l->text();
    EXPECT_EQ(teclas, QStringList({"h l", "j k", "i", "I", "A", "o O", "dd", "ciw", "esc"}));
    QCoreApplication::processEvents();
    EXPECT_NE(controlador().window()->grab().toImage(), antes);
    EXPECT_TRUE(teclado->isChecked());

    QTest::mouseClick(vim, Qt::LeftButton);
    EXPECT_FALSE(folha->isVisibleTo(v.conteudo()));
    EXPECT_FALSE(noArquivo().value(QStringLiteral("vimMode")).toBool());
}

TEST_F(AjustesWindowControllerTest, AnUnreadableFileKeepsItsBytesAndTheWindowSaysSo)
{
    SecoesDosAjustes::selecionar(Secao::avisos);
    AjustesView &v = abrir();
    escrever("{");
    auto *entrega = no<QAbstractButton>(v, "notifyOnDelivery");
    ASSERT_TRUE(entrega->isChecked());
    EXPECT_FALSE(v.avisoDeGravacao()->isVisibleTo(&v));

    QTest::mouseClick(entrega, Qt::LeftButton);
    EXPECT_EQ(arquivo(), QByteArray("{"));
    EXPECT_TRUE(entrega->isChecked());
    EXPECT_TRUE(preferencias().config().notifyOnDelivery);
    ASSERT_TRUE(v.avisoDeGravacao()->isVisibleTo(&v));
    // The notice names the file and where it stopped decoding.
    QStringList textos;
    for (const QLabel *l : v.avisoDeGravacao()->findChildren<QLabel *>())
        textos << l->text();
    const QString aviso = textos.join(QLatin1Char('\n'));
    EXPECT_TRUE(aviso.contains(Config::filePath())) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("na linha 1, coluna"))) << aviso.toStdString();
    auto *abrirDoAviso = v.avisoDeGravacao()->findChild<QPushButton *>();
    ASSERT_TRUE(abrirDoAviso);
    EXPECT_EQ(abrirDoAviso->text(), QStringLiteral("Abrir config.json"));
    QTest::mouseClick(abrirDoAviso, Qt::LeftButton);
    EXPECT_EQ(aberturasDoConfig, 1);
    EXPECT_TRUE(home.linhasDoLog()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("config: arquivo ilegível — não gravei por cima (")));
}

TEST_F(AjustesWindowControllerTest, TheSystemSectionsPickersStoreOnlyWhatTheUserChanges)
{
    SecoesDosAjustes::selecionar(Secao::sistema);
    const bool emIngles = Idioma::emIngles();
    AjustesView &v = abrir();
    auto *idioma = no<QComboBox>(v, "idioma");
    QStringList opcoes;
    for (int i = 0; i < idioma->count(); ++i)
        opcoes << idioma->itemText(i);
    EXPECT_EQ(opcoes, QStringList({"English", "Português", "Sistema / System"}));
    // Nothing stored reads as English, and showing it stores nothing.
    EXPECT_EQ(idioma->currentText(), QStringLiteral("English"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("idiomaDaInterface")));

    idioma->setCurrentIndex(1);
    emit idioma->activated(1);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idiomaDaInterface")), QStringLiteral("pt-BR"));
    EXPECT_EQ(UserDefaults::stringList(QStringLiteral("AppleLanguages")),
              QStringList{QStringLiteral("pt-BR")});
    idioma->setCurrentIndex(2);
    emit idioma->activated(2);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idiomaDaInterface")), QStringLiteral("sistema"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("AppleLanguages")));
    EXPECT_EQ(Idioma::emIngles(), emIngles);

    auto *login = no<QAbstractButton>(v, "openAtLogin");
    ASSERT_TRUE(login->isChecked());
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_FALSE(noArquivo().value(QStringLiteral("openAtLogin")).toBool(true));
    QTest::mouseClick(no<QPushButton>(v, "abrirConfigDoSistema"), Qt::LeftButton);
    QTest::mouseClick(v.findChild<QAbstractButton *>(QStringLiteral("abrirConfig")),
                      Qt::LeftButton);
    EXPECT_EQ(aberturasDoConfig, 2);
    // The picker keeps its own state across openings.
    controlador().esconder();
    abrir();
    EXPECT_EQ(no<QComboBox>(v, "idioma")->currentText(), QStringLiteral("Sistema / System"));
}

TEST_F(AjustesWindowControllerTest, TheKeyboardCardShowsTheCaptureRowOnlyWithTheInbox)
{
    escrever(R"({"anotacaoHotkey": ""})");
    SecoesDosAjustes::selecionar(Secao::teclado);
    AjustesView &v = abrir();
    QWidget *cartao = no(v, "grupo");
    EXPECT_EQ(titulos(cartao),
              QStringList({"Atalho do ditado",
                           "Atalho do comando por texto",
                           "Atalho da captura de tela",
                           "Atalho do lançador"}));
    EXPECT_EQ(no<QPushButton>(v, "atalho-anotacaoHotkey")->text(), QStringLiteral("—"));
    EXPECT_EQ(no<QPushButton>(v, "atalho-hotkey")->text(), QStringLiteral("Super+F11"));
    // A key the desktop did not take says so on its button; an empty one stays a dash.
    preferencias().setAtalhosSemEfeito(
        {QStringLiteral("hotkey"), QStringLiteral("anotacaoHotkey")});
    EXPECT_EQ(no<QPushButton>(v, "atalho-hotkey")->text(),
              QStringLiteral("Super+F11 (não funciona nesta sessão)"));
    EXPECT_EQ(no<QPushButton>(v, "atalho-anotacaoHotkey")->text(), QStringLiteral("—"));
    preferencias().setAtalhosSemEfeito({});
    EXPECT_EQ(no<QPushButton>(v, "atalho-hotkey")->text(), QStringLiteral("Super+F11"));

    PonteDoInbox::definirConfigurado([] { return true; });
    controlador().esconder();
    abrir();
    EXPECT_EQ(titulos(no(v, "grupo")),
              QStringList({"Atalho do ditado",
                           "Atalho do comando por texto",
                           "Atalho da captura",
                           "Atalho da captura de tela",
                           "Atalho do lançador"}));

    // A capture from this row publishes the new key; the launcher section shows it.
    QList<AlvoDoAtalho> pedidos;
    controlador().aoDescobrirTecla = [&](AlvoDoAtalho alvo) {
        pedidos << alvo;
        ASSERT_FALSE(Preferencias::gravarNoArquivo(
            [](Config &c) { c.lancadorHotkey = QStringLiteral("ctrl+alt+l"); }));
        preferencias().setConfig(Config::load());
    };
    auto *lancador = no<QPushButton>(v, "atalho-lancadorHotkey");
    QTest::mouseClick(lancador, Qt::LeftButton);
    EXPECT_EQ(pedidos, QList<AlvoDoAtalho>{AlvoDoAtalho::lancador});
    EXPECT_EQ(lancador->text(), QStringLiteral("Ctrl+Alt+L"));
    v.selecionar(Secao::lancador);
    EXPECT_EQ(no<QPushButton>(v, "atalho-lancadorHotkey")->text(), QStringLiteral("Ctrl+Alt+L"));
    EXPECT_TRUE(v.conteudo()->findChild<EditorDeLinksDoLancador *>());
}

TEST_F(AjustesWindowControllerTest, AppearanceSlidersWriteTheDefaultsBackAndOddValuesShowADash)
{
    SecoesDosAjustes::selecionar(Secao::aparencia);
    UserDefaults::setValue(QStringLiteral("moldura.raio"), std::nan(""));
    AjustesView &v = abrir();
    const auto regua = [&](const char *chave) {
        return v.conteudo()->findChild<QWidget *>(QStringLiteral("regua-") + QLatin1String(chave));
    };
    const auto valor = [&](const char *chave) {
        return regua(chave)->findChild<QLabel *>(QStringLiteral("valor"))->text();
    };
    const auto barra = [&](const char *chave) {
        return regua(chave)->findChild<QSlider *>(QStringLiteral("barra"));
    };
    EXPECT_EQ(valor("moldura.raio"), QStringLiteral("—"));
    EXPECT_EQ(barra("moldura.raio")->value(), 0);
    // Drawing the section wrote nothing.
    EXPECT_TRUE(std::isnan(PreferenciasDaMoldura::valor(PreferenciasDaMoldura::Medida::raio)));

    int avisos = 0;
    QObject contexto;
    QObject::connect(&PreferenciasDaMoldura::shared(),
                     &PreferenciasDaMoldura::mudou,
                     &contexto,
                     [&] { ++avisos; });
    barra("moldura.opacidade")->setValue(0);
    EXPECT_EQ(UserDefaults::value(QStringLiteral("moldura.opacidade")).toDouble(), 0.1);
    EXPECT_EQ(valor("moldura.opacidade"), QStringLiteral("10%"));
    barra("moldura.raio")->setValue(14);
    EXPECT_EQ(valor("moldura.raio"), QStringLiteral("14 pt"));
    EXPECT_EQ(avisos, 2);

    auto *restaurar = no<QPushButton>(v, "restaurar");
    EXPECT_EQ(restaurar->text(), QStringLiteral("Restaurar (1 pt · 100% · 9 · 3)"));
    QTest::mouseClick(restaurar, Qt::LeftButton);
    EXPECT_EQ(valor("moldura.espessura"), QStringLiteral("1.0 pt"));
    EXPECT_EQ(valor("moldura.opacidade"), QStringLiteral("100%"));
    EXPECT_EQ(valor("moldura.raio"), QStringLiteral("9 pt"));
    EXPECT_EQ(valor("moldura.recuo"), QStringLiteral("3 pt"));
    EXPECT_EQ(UserDefaults::value(QStringLiteral("moldura.raio")).toDouble(), 9.0);
    EXPECT_EQ(barra("moldura.opacidade")->value(), 18);
}

// Loading a control from the settings never writes, whatever the stored value.
TEST_F(AjustesWindowControllerTest, FillingControlsWritesNothingAndAFailureShowsThePublishedValue)
{
    escrever(R"({"transcritor": "outro", "inboxPollSeconds": 99999, "minimumSeconds": -4.5})");
    Preferencias p;
    QWidget pai;
    VinculosDosAjustes vinculos(p, &pai);
    const QByteArray antes = arquivo();
    auto *escolha = vinculos.escolha(&Config::transcritor,
                                     {{QStringLiteral("No Mac"), QStringLiteral("apple")},
                                      {QStringLiteral("OpenAI"), QStringLiteral("openai")}},
                                     &pai);
    auto *segundos = vinculos.numero(&Config::inboxPollSeconds, 0, 3600, &pai);
    auto *minimo = vinculos.numero(&Config::minimumSeconds, 0.0, 30.0, 0.5, &pai);
    auto *campo = vinculos.campo(&Config::model, &pai);
    EXPECT_EQ(escolha->currentIndex(), -1);
    EXPECT_EQ(segundos->value(), 99999);
    EXPECT_DOUBLE_EQ(minimo->value(), -4.5);
    EXPECT_EQ(campo->text(), QStringLiteral("haiku"));
    vinculos.carregar();
    EXPECT_EQ(arquivo(), antes);

    // Each control writes its one key.
    campo->end(false);
    QTest::keyClick(campo, Qt::Key_X);
    EXPECT_EQ(noArquivo().value(QStringLiteral("model")).toString(), QStringLiteral("haikux"));
    emit escolha->activated(0);
    EXPECT_EQ(noArquivo().value(QStringLiteral("transcritor")).toString(), QStringLiteral("apple"));
    EXPECT_EQ(noArquivo().value(QStringLiteral("inboxPollSeconds")).toInt(), 99999);

    // Refused: the box goes back to the published value.
    escrever("[]");
    segundos->setValue(30);
    EXPECT_EQ(segundos->value(), 99999);
    EXPECT_EQ(arquivo(), QByteArray("[]"));
}

} // namespace

TEST_F(AjustesWindowControllerTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key tecla = mods ? Qt::Key_W : Qt::Key_Escape;
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes, [&] { abrir(); return controlador().window(); }, tecla, mods));
        EXPECT_FALSE(PoliticaDeAtivacao::aberta(controlador().window()));
    }
}

// Tab walks the settings from the search field through the sections to the section's controls
// and round again; the switch with the keyboard wears the window's ring.
TEST_F(AjustesWindowControllerTest, TabReachesTheSectionsAndTheSwitchesAndTheFocusShows)
{
    SecoesDosAjustes::selecionar(Secao::avisos);
    AjustesView &v = abrir();
    ASSERT_TRUE(TecladoDeTeste::ativar(controlador().window()));
    v.campoDaBusca()->setFocus(Qt::TabFocusReason);
    bool secao = false;
    bool interruptor = false;
    bool voltou = false;
    for (int i = 0; i < 200 && !voltou; ++i) {
        TecladoDeTeste::apertar(Qt::Key_Tab);
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        ASSERT_EQ(foco->window(), controlador().window());
        secao = secao || foco->objectName().startsWith(QStringLiteral("secao-"));
        if (qobject_cast<Interruptor *>(foco)) {
            interruptor = true;
            EXPECT_TRUE(AnelDoFoco::emVoltaDe(foco));
        }
        voltou = foco == v.campoDaBusca();
    }
    EXPECT_TRUE(secao);
    EXPECT_TRUE(interruptor);
    EXPECT_TRUE(voltou);
    // The frameless search field wears it round its box.
    EXPECT_TRUE(AnelDoFoco::emVoltaDe(v.campoDaBusca()->parentWidget()));
}

