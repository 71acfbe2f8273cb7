#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/dictation/DictationInlineView.h"
#include "inbox/migration/MigrationView.h"
#include "inbox/style/EstiloDoInbox.h"
#include "inbox/window/JanelaDeTeste.h"
#include "support/EscutaDoLeitor.h"

namespace {

using CartaoDoInbox::SeloDoAgente;

class JanelaDoInboxTest : public JanelaRealTest
{
protected:
    // The item's card, made when needed.
    InboxItemCard *cartao(int linha) { return lista()->cartao(linha); }

    QList<QByteArray> varios(int n)
    {
        QList<QByteArray> r;
        for (int i = 1; i <= n; ++i)
            r << registro(i, "text", R"(,"text":"linha do item")");
        return r;
    }
};

TEST_F(JanelaDoInboxTest, TheWindowIsAFloatingPanelMadeOnceHiddenByEscapeAndReloadedAtEachShow)
{
    listar({registro(1, "text", R"(,"text":"oi")")});
    ASSERT_TRUE(abrir());
    KeyableInboxPanel *primeira = janela();
    EXPECT_EQ(primeira->size(), QSize(520, 680));
    const Qt::WindowFlags flags = primeira->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(primeira->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(lista()->titulo()->text(), u"Inbox");
    EXPECT_EQ(lista()->atualizar()->toolTip(), traduzido(QStringLiteral("Atualizar (r)")));
    EXPECT_EQ(lista()->dica()->text(),
              traduzido(QStringLiteral("j/k · espaço tocar · Enter abrir · a anotar · y copiar · "
                                       "m migrar · p agente · dd apagar · r atualizar")));
    EXPECT_EQ(cargas(), 1);

    // show() on a visible window reloads it and keeps it in front.
    InboxWindow::shared().show();
    ASSERT_TRUE(esperar([this] { return cargas() == 2 && !modelo().loading; }));
    EXPECT_TRUE(janela()->isVisible());

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(janela()->isVisible());
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela(), primeira) << "the panel is made once and only hidden";
    EXPECT_EQ(cargas(), 3);

    // The refresh button loads too.
    QTest::mouseClick(lista()->atualizar(), Qt::LeftButton);
    EXPECT_TRUE(esperar([this] { return cargas() == 4 && !modelo().loading; }));
}

TEST_F(JanelaDoInboxTest, NoTokenShowsTheOrangeNoticeAndTheEmptyLineAndALoadOnAnEmptyListTheSpinner)
{
    AppSettings::shared().setToken(QString());
    ASSERT_TRUE(abrir());
    EXPECT_EQ(cargas(), 0);
    EXPECT_FALSE(lista()->status()->isHidden());
    EXPECT_EQ(lista()->status()->text(), u"Configure URL/token no ícone da bandeja");
    EXPECT_EQ(lista()->status()->palette().color(QPalette::WindowText),
              EstiloDoInbox::Color::orange());
    EXPECT_FALSE(lista()->vazio()->isHidden());
    EXPECT_EQ(lista()->vazio()->text(), traduzido(QStringLiteral("Inbox vazio 🎉")));
    EXPECT_TRUE(lista()->girador()->isHidden());

    // A load under way on an empty list: the spinner, not the empty line.
    AppSettings::shared().setToken(QStringLiteral("tk"));
    listar({});
    modelo().load();
    ASSERT_TRUE(modelo().loading);
    EXPECT_TRUE(lista()->vazio()->isHidden());
    EXPECT_FALSE(lista()->girador()->isHidden());
    ASSERT_TRUE(esperar([] { return !modelo().loading; }));
    EXPECT_FALSE(lista()->vazio()->isHidden());
    EXPECT_TRUE(lista()->girador()->isHidden());
    EXPECT_TRUE(lista()->status()->isHidden());
}

TEST_F(JanelaDoInboxTest, FmtTimeRoundsToWholeSecondsAndNeverFoldsMinutesIntoHours)
{
    const std::pair<double, const char *> casos[] = {
        {0, "0:00"},
        {0.4, "0:00"},
        {59.5, "1:00"},
        {61, "1:01"},
        {65.4, "1:05"},
        {3600, "60:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto &[segundos, texto] : casos) {
        SCOPED_TRACE(segundos);
        EXPECT_EQ(InboxItemCard::fmtTime(segundos), QString::fromUtf8(texto));
    }
}

TEST_F(JanelaDoInboxTest, CardsShowTheirKindsBadgeContentCaptionAndMeta)
{
    listar(
        {registro(1, "audio"),
         registro(2, "url", R"(,"text":"https://exemplo.com/uma/pagina/bem/longa/que/nao/cabe")"),
         registro(3, "image", R"(,"text":" \n  ","file_name":"f.png","display_name":"f.png")"),
         registro(
             4,
             "text",
             R"(,"text":"linha 1\nlinha 2\nlinha 3\nlinha 4\nlinha 5\nlinha 6\nlinha 7\nlinha 8")"),
         registro(5, "Audio", R"(,"display_name":"gravado.m4a")"),
         registro(6, "video", R"(,"text":"um\ndois\ntres\nquatro\ncinco\nseis\nsete\noito")"),
         registro(7, "file", R"(,"transcription":"falado","source_app":"Notas")")});
    ASSERT_TRUE(abrir());
    struct Caso
    {
        int linha;
        const char *badge;
        QColor cor;
    };
    using namespace EstiloDoInbox;
    const Caso casos[] = {
        {0, "ÁUDIO", Color::orange()},
        {1, "URL", Color::blue()},
        {2, "IMAGEM", Color::purple()},
        {3, "TEXTO", Color::green()},
        // A kind the card does not know keeps its own name.
        {4, "AUDIO", Color::gray()},
        {5, "VIDEO", Color::gray()},
        {6, "ARQUIVO", Color::gray()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linha);
        InboxItemCard *c = cartao(caso.linha);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->rotuloDoTipo()->text(), QString::fromUtf8(caso.badge));
        EXPECT_EQ(InboxItemCard::kindColor(c->item().kind), caso.cor);
    }

    // "audio": the painted play row is a button a screen reader hears by its action.
    ASSERT_TRUE(cartao(0)->conteudo());
    EXPECT_TRUE(cartao(0)->conteudo()->accessibleName().startsWith(u"Tocar o áudio"))
        << cartao(0)->conteudo()->accessibleName().toStdString();

    // "url": two blue underlined lines and no caption.
    auto *link = qobject_cast<CartaoDoInbox::TextoLimitado *>(cartao(1)->conteudo());
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->font().underline());
    EXPECT_LE(link->linhasMostradas(60).size(), 2);
    EXPECT_TRUE(cartao(1)->legenda()->isHidden());
    // "image" whose text is only white space: no caption; the placeholder with its name.
    EXPECT_TRUE(cartao(2)->legenda()->isHidden());
    EXPECT_TRUE(cartao(2)->esperaDaImagem());
    // "text": all of it, no caption.
    auto *texto = qobject_cast<CartaoDoInbox::TextoLimitado *>(cartao(3)->conteudo());
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->linhasMostradas(400).size(), 8);
    EXPECT_TRUE(cartao(3)->legenda()->isHidden());
    // Another kind: the file line with the display name.
    EXPECT_TRUE(cartao(4)->conteudo()->findChild<QLabel *>()->text().contains(u"gravado.m4a"));
    // A long caption stops after six lines, ending in "…".
    EXPECT_FALSE(cartao(5)->legenda()->isHidden());
    const QStringList legenda = cartao(5)->legenda()->linhasMostradas(400);
    ASSERT_EQ(legenda.size(), 6);
    EXPECT_TRUE(legenda.last().endsWith(u'…')) << legenda.last().toStdString();
    // The transcription in its box, the meta line.
    EXPECT_FALSE(cartao(6)->transcricao()->isHidden());
    EXPECT_EQ(cartao(6)->transcricao()->text(), u"falado");
    EXPECT_EQ(cartao(6)->meta()->text(), u"#7 · Notas");
    EXPECT_TRUE(cartao(0)->transcricao()->parentWidget()->isHidden());

    // The armed delete asks in the prominent style; the selection draws the lime border.
    EXPECT_EQ(cartao(0)->botaoApagar()->text(), traduzido(QStringLiteral("Apagar")));
    EXPECT_TRUE(cartao(0)->selected());
    QTest::mouseClick(cartao(0)->botaoApagar(), Qt::LeftButton);
    assentar();
    EXPECT_EQ(modelo().armedDeleteId, 1);
    EXPECT_EQ(cartao(0)->botaoApagar()->text(), traduzido(QStringLiteral("Confirma?")));
    EXPECT_TRUE(cartao(0)->botaoApagar()->isDefault());
    EXPECT_EQ(cartao(0)->botaoDitar()->toolTip(),
              traduzido(QStringLiteral("Ditar sobre este item (v) — vai para um agente")));
}

TEST_F(JanelaDoInboxTest, TheHandOffBadgeFollowsTheThreadAndOpensIt)
{
    listar({registro(1, "text", R"(,"text":"a")")});
    ASSERT_TRUE(abrir());
    DictationModel &d = ditado();
    const QDateTime quando = QDateTime(QDate(2024, 5, 1), QTime(12, 34), Qt::LocalTime);
    const QString hora = InboxItemCard::hourFmt(quando);
    const QString ack = QStringLiteral("2024-05-01T10:00:00Z");
    const QString horaDoAck = *DictationModel::localHour(ack);

    struct Caso
    {
        const char *nome;
        QString kind;
        std::optional<QString> thread;
        std::optional<DictationModel::ThreadStatus> status;
        QString texto;
        QColor cor;
        QString simbolo;
        QString dica;
    };
    const QColor lima = EstiloDoInbox::Color::tvxLime();
    const Caso casos[] = {
        {"no thread",
         QStringLiteral("ditado"),
         std::nullopt,
         std::nullopt,
         QStringLiteral("ditado ") + hora + QStringLiteral(" · aguardando retorno"),
         lima,
         QStringLiteral("waveform"),
         QStringLiteral("Enviado ao agente — aguardando retorno")},
        {"thread, no status",
         QStringLiteral("migração"),
         QStringLiteral("loja-0a01"),
         std::nullopt,
         QStringLiteral("migração ") + hora + QStringLiteral(" · acompanhar"),
         lima,
         QStringLiteral("paperplane"),
         QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele")},
        {"working since",
         QStringLiteral("ditado"),
         QStringLiteral("loja-0a01"),
         DictationModel::ThreadStatus{QStringLiteral("trabalhando"), ack, std::nullopt, {}},
         QStringLiteral("ditado · trabalhando desde ") + horaDoAck,
         lima,
         QStringLiteral("waveform"),
         QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele")},
        {"working, no ack",
         QStringLiteral("ditado"),
         QStringLiteral("loja-0a01"),
         DictationModel::ThreadStatus{
             QStringLiteral("trabalhando"), std::nullopt, std::nullopt, {}},
         QStringLiteral("ditado · trabalhando"),
         lima,
         QStringLiteral("waveform"),
         QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele")},
        {"done",
         QStringLiteral("ditado"),
         QStringLiteral("loja-0a01"),
         DictationModel::ThreadStatus{
             QStringLiteral("concluido"), ack, QStringLiteral("Feito."), {}},
         QStringLiteral("ditado ✓ concluído"),
         lima,
         QStringLiteral("waveform"),
         QStringLiteral("Feito.")},
        {"failed",
         QStringLiteral("migração"),
         QStringLiteral("loja-0a01"),
         DictationModel::ThreadStatus{QStringLiteral("falhou"), std::nullopt, std::nullopt, {}},
         QStringLiteral("migração · falhou"),
         EstiloDoInbox::Color::orange(),
         QStringLiteral("paperplane"),
         QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele")},
        {"unknown",
         QStringLiteral("ditado"),
         QStringLiteral("loja-0a01"),
         DictationModel::ThreadStatus{QStringLiteral("desconhecida"), ack, std::nullopt, {}},
         QStringLiteral("ditado ") + hora + QStringLiteral(" · acompanhar"),
         lima,
         QStringLiteral("waveform"),
         QStringLiteral("Enviado ao agente — clique para abrir a thread e conversar com ele")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        d.sent.insert(1, {quando.toUTC(), caso.thread, caso.kind});
        d.statuses.clear();
        if (caso.status && caso.thread)
            d.statuses.insert(*caso.thread, *caso.status);
        emit d.mudou();
        CartaoDoInbox::BotaoDoSelo *selo = cartao(0)->botaoDoSelo();
        ASSERT_FALSE(selo->isHidden());
        EXPECT_EQ(selo->selo().texto, caso.texto);
        EXPECT_EQ(selo->selo().cor, caso.cor);
        EXPECT_EQ(selo->selo().simbolo, caso.simbolo);
        EXPECT_EQ(selo->toolTip(), caso.dica);
        // A screen reader hears the badge's words, not its check mark, and a short description
        // in place of the report its tool tip can be.
        QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(selo);
        EXPECT_EQ(acessivel->text(QAccessible::Name),
                  caso.texto == QStringLiteral("ditado ✓ concluído")
                      ? QStringLiteral("ditado · concluído")
                      : caso.texto);
        EXPECT_EQ(acessivel->text(QAccessible::Description),
                  caso.thread ? QStringLiteral("Abrir a thread")
                              : QStringLiteral("Enviado ao agente"));
        EXPECT_EQ(selo->testAttribute(Qt::WA_SetCursor), caso.thread.has_value());
        if (caso.thread) {
            EXPECT_EQ(selo->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    // A click opens our own link to the thread; without a thread it opens nothing.
    QTest::mouseClick(cartao(0)->botaoDoSelo(), Qt::LeftButton);
    ASSERT_EQ(desktop.links.size(), 1);
    EXPECT_EQ(desktop.links.first(), QUrl(QStringLiteral("quenvar://thread/loja-0a01")));
    d.sent.insert(1, {quando.toUTC(), std::nullopt, QStringLiteral("ditado")});
    emit d.mudou();
    QTest::mouseClick(cartao(0)->botaoDoSelo(), Qt::LeftButton);
    EXPECT_EQ(desktop.links.size(), 1);
    // No record: no badge.
    d.sent.clear();
    emit d.mudou();
    EXPECT_TRUE(cartao(0)->botaoDoSelo()->isHidden());
}

// The badge's text and symbol reach a contrast of 4.5:1 against the badge's own fill, on a
// light card as on a dark one, in every colour a badge takes.
TEST_F(JanelaDoInboxTest, TheHandOffBadgeIsLegibleOnLightAndDarkCards)
{
    listar({registro(1, "text", R"(,"text":"a")")});
    ASSERT_TRUE(abrir());
    DictationModel &d = ditado();
    d.sent.insert(1, {QDateTime::currentDateTimeUtc(), QStringLiteral("loja-0a01"), QStringLiteral("ditado")});
    CartaoDoInbox::BotaoDoSelo *selo = cartao(0)->botaoDoSelo();
    const QPalette original = selo->palette();
    const struct
    {
        const char *nome;
        QColor janela;
        QColor texto;
    } fundos[] = {{"light", QColor(0xf2, 0xf2, 0xf2), Qt::black},
                  {"dark", QColor(0x1e, 0x1e, 0x1e), Qt::white}};
    for (const auto &f : fundos) {
        for (const char *estado : {"concluido", "falhou"}) {
            SCOPED_TRACE(std::string(f.nome) + " " + estado);
            d.statuses.clear();
            d.statuses.insert(QStringLiteral("loja-0a01"),
                              {QString::fromLatin1(estado), std::nullopt, std::nullopt, {}});
            emit d.mudou();
            ASSERT_FALSE(selo->isHidden());
            QPalette paleta = original;
            paleta.setColor(QPalette::Window, f.janela);
            paleta.setColor(QPalette::WindowText, f.texto);
            selo->setPalette(paleta);
            EXPECT_GE(EstiloDoInbox::Color::contraste(selo->corDoTexto(), selo->fundo()), 4.5);

            // What is drawn: the strongest ink of the text against the badge's fill.
            QImage imagem(selo->size(), QImage::Format_ARGB32_Premultiplied);
            imagem.fill(f.janela);
            selo->render(&imagem);
            const QColor preenchimento = imagem.pixelColor(8, imagem.height() / 2);
            double melhor = 1;
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = imagem.width() / 3; x < imagem.width() - 8; ++x)
                    melhor = std::max(
                        melhor, EstiloDoInbox::Color::contraste(imagem.pixelColor(x, y), preenchimento));
            EXPECT_GE(melhor, 4.5);
        }
    }
    selo->setPalette(original);
}

TEST_F(JanelaDoInboxTest, AClickMovesTheCursorADoubleClickOpensTheFormAndTheDarkLayerClosesIt)
{
    listar({registro(4, "text", R"(,"text":"a")"), registro(9, "text", R"(,"text":"b")")});
    ASSERT_TRUE(abrir());
    CamadaDaMigracao *camada = lista()->camadaDaMigracao();
    EXPECT_TRUE(camada->isHidden());

    QTest::mouseClick(cartao(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(modelo().selection, 1);
    EXPECT_TRUE(cartao(1)->selected());
    EXPECT_FALSE(cartao(0)->selected());
    EXPECT_FALSE(modelo().migrating);

    QTest::mouseDClick(cartao(0), Qt::LeftButton, {}, QPoint(5, 5));
    assentar();
    ASSERT_TRUE(modelo().migrating);
    EXPECT_EQ(modelo().migrating->id, 4);
    EXPECT_EQ(modelo().selection, 0);
    ASSERT_FALSE(camada->isHidden());
    ASSERT_NE(camada->vista(), nullptr);
    EXPECT_EQ(camada->vista()->cabecalho()->text(),
              traduzido(QStringLiteral("Migrar #%1 para o Tarvix")).arg(4));
    EXPECT_EQ(camada->vista()->state().item.id, 4);
    EXPECT_EQ(camada->geometry(), lista()->rect());

    // A click on the form stays in the form; one on the dark layer closes it.
    QTest::mouseClick(camada->formulario(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(modelo().migrating);
    QTest::mouseClick(camada, Qt::LeftButton, {}, QPoint(3, 3));
    assentar();
    EXPECT_FALSE(modelo().migrating);
    EXPECT_TRUE(camada->isHidden());

    // "m" opens it again; Escape is the form's Cancelar.
    tecla(Qt::Key_M);
    ASSERT_TRUE(modelo().migrating);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(modelo().migrating);
    EXPECT_TRUE(janela()->isVisible());
    // "p" opens it with the agent prompt; "Cancelar" itself.
    tecla(Qt::Key_P);
    ASSERT_TRUE(modelo().migrating);
    ASSERT_NE(camada->vista(), nullptr);
    EXPECT_FALSE(modelo().migrationOpensPrompt);
    EXPECT_TRUE(camada->vista()->linhaDoPrompt()->isVisible());
    QTest::mouseClick(camada->vista()->cancelar(), Qt::LeftButton);
    assentar();
    EXPECT_FALSE(modelo().migrating);
    EXPECT_EQ(camada->vista(), nullptr);
}

TEST_F(JanelaDoInboxTest, AScreenReaderReadsTheCardsAndTheButtonsAndHearsTheCursorMove)
{
    listar({registro(4, "text", R"(,"text":"comprar  leite")"),
            registro(9, "audio", R"(,"transcription":"ligar para a loja")")});
    ASSERT_TRUE(abrir());
    QApplication::setActiveWindow(janela());
    EXPECT_EQ(interfaceDe(janela())->role(), QAccessible::Window);
    EXPECT_EQ(interfaceDe(janela())->text(QAccessible::Name), traduzido(QStringLiteral("Inbox")));
    QAccessibleInterface *primeiro = interfaceDe(cartao(0));
    EXPECT_EQ(primeiro->role(), QAccessible::ListItem);
    EXPECT_EQ(primeiro->text(QAccessible::Name),
              QStringList({InboxItemCard::kindLabel(QStringLiteral("text")),
                           QStringLiteral("comprar leite"),
                           cartao(0)->meta()->text()})
                  .join(QStringLiteral(", ")));
    EXPECT_TRUE(interfaceDe(cartao(1))
                    ->text(QAccessible::Name)
                    .contains(QStringLiteral("ligar para a loja")));
    // The icon buttons: their tool tips' words, the key apart.
    for (QWidget *botao : {static_cast<QWidget *>(lista()->atualizar()),
                           static_cast<QWidget *>(cartao(0)->botaoDitar())}) {
        const QString nome = interfaceDe(botao)->text(QAccessible::Name);
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(nome.contains(u'('));
        EXPECT_EQ(botao->accessibleDescription().size(), 1) << nome.toStdString();
    }

    EscutaDoLeitor escuta;
    tecla(Qt::Key_J);
    EXPECT_EQ(modelo().selection, 1);
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), cartao(1));
    EXPECT_TRUE(escuta.mudouOFoco(cartao(0)));
    EXPECT_TRUE(interfaceDe(cartao(1))->state().selected);
    EXPECT_FALSE(primeiro->state().selected);
}

TEST_F(JanelaDoInboxTest, MovingPastTheVisibleRowsScrollsJustEnoughButTheFirstShowingDoesNot)
{
    listar(varios(40));
    modelo().selection = 0;
    ASSERT_TRUE(abrir());
    QScrollBar *barra = lista()->rolagem()->verticalScrollBar();
    EXPECT_EQ(barra->value(), 0);
    // Made as they come into view: not all forty at once.
    EXPECT_LT(lista()->cartoes().size(), 40);

    const QWidget *vista = lista()->rolagem()->viewport();
    int linha = 0;
    // Down until the cursor's card lies below the first screenful.
    while (barra->value() == 0 && linha < 39) {
        tecla(Qt::Key_J);
        ++linha;
    }
    ASSERT_GT(barra->value(), 0);
    const InboxItemCard *c = cartao(linha);
    const QRect onde(c->mapTo(vista, QPoint(0, 0)), c->size());
    // Just enough: the card's foot on the viewport's foot.
    EXPECT_NEAR(onde.bottom(), vista->rect().bottom(), 1);

    // "G" to the last row, which is made and shown.
    tecla(Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(modelo().selection, 39);
    ASSERT_EQ(lista()->cartoes().size(), 40);
    const InboxItemCard *ultimo = cartao(39);
    EXPECT_TRUE(vista->rect().contains(QRect(ultimo->mapTo(vista, QPoint(0, 0)), ultimo->size())));

    // Up to a row above the view: its top at the viewport's top.
    tecla(Qt::Key_G);
    tecla(Qt::Key_G);
    EXPECT_EQ(modelo().selection, 0);
    EXPECT_EQ(cartao(0)->mapTo(vista, QPoint(0, 0)).y(), 0);
}

TEST_F(JanelaDoInboxTest, TheListKeysActAndEveryOtherKeyPasses)
{
    listar({registro(1, "text", R"(,"text":"a")"),
            registro(2, "text", R"(,"text":"b")"),
            registro(3, "text", R"(,"text":"c")")});
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_J);
    EXPECT_EQ(modelo().selection, 1);
    tecla(Qt::Key_K);
    EXPECT_EQ(modelo().selection, 0);
    tecla(Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(modelo().selection, 2);

    // Capitals other than G and U, arrows, digits and keys with Ctrl, Alt or Super: nothing.
    const std::pair<int, Qt::KeyboardModifiers> passam[] = {
        {Qt::Key_J, Qt::ShiftModifier},
        {Qt::Key_K, Qt::ShiftModifier},
        {Qt::Key_D, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_5, Qt::NoModifier},
        {Qt::Key_K, Qt::ControlModifier},
        {Qt::Key_K, Qt::AltModifier},
        {Qt::Key_K, Qt::MetaModifier},
        {Qt::Key_D, Qt::ControlModifier},
    };
    for (const auto &[key, mods] : passam) {
        SCOPED_TRACE(testing::Message() << key << " " << mods.toInt());
        tecla(key, mods);
        EXPECT_EQ(modelo().selection, 2);
        EXPECT_FALSE(modelo().armedDeleteId);
        EXPECT_TRUE(janela()->isVisible());
    }

    // "d" arms the selected item; "r" reloads.
    tecla(Qt::Key_D);
    EXPECT_EQ(modelo().armedDeleteId, 3);
    const int antes = cargas();
    tecla(Qt::Key_R);
    EXPECT_TRUE(esperar([&] { return cargas() == antes + 1 && !modelo().loading; }));

    // "U" opens the thread of the item's record, as stored; nothing without a thread.
    tecla(Qt::Key_U, Qt::ShiftModifier);
    EXPECT_TRUE(desktop.links.isEmpty());
    ditado().sent.insert(3,
                         {QDateTime::currentDateTimeUtc(), std::nullopt, QStringLiteral("ditado")});
    tecla(Qt::Key_U, Qt::ShiftModifier);
    EXPECT_TRUE(desktop.links.isEmpty());
    ditado().sent.insert(
        3,
        {QDateTime::currentDateTimeUtc(), QStringLiteral("site-0b2c"), QStringLiteral("ditado")});
    tecla(Qt::Key_U, Qt::ShiftModifier);
    ASSERT_EQ(desktop.links.size(), 1);
    EXPECT_EQ(desktop.links.first(), QUrl(QStringLiteral("quenvar://thread/site-0b2c")));
}

TEST_F(JanelaDoInboxTest, TheOpenMigrationFormGetsItsLettersAndTabAsNotifications)
{
    listar({registro(1, "text", R"(,"text":"a")")});
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_M);
    ASSERT_TRUE(modelo().migrating);
    QSignalSpy postadas(&NotificacoesDaCaptura::shared(), &NotificacoesDaCaptura::postou);

    const std::pair<int, const char *> tipos[] = {{Qt::Key_T, "task"},
                                                  {Qt::Key_N, "note"},
                                                  {Qt::Key_A, "attachment"},
                                                  {Qt::Key_C, "contact"}};
    for (const auto &[key, tipo] : tipos) {
        SCOPED_TRACE(tipo);
        postadas.clear();
        tecla(key);
        ASSERT_EQ(postadas.size(), 1);
        EXPECT_EQ(postadas.at(0).at(0).toString(), u"tvx.migrationSetKind");
        EXPECT_EQ(postadas.at(0).at(1).toString(), QString::fromLatin1(tipo));
    }
    postadas.clear();
    tecla(Qt::Key_P);
    ASSERT_EQ(postadas.size(), 1);
    EXPECT_EQ(postadas.at(0).at(0).toString(), u"tvx.migrationSendQuenvar");
    // Other letters and the list's keys do nothing while the form is open.
    postadas.clear();
    tecla(Qt::Key_J);
    tecla(Qt::Key_D);
    EXPECT_TRUE(postadas.isEmpty());
    EXPECT_FALSE(modelo().armedDeleteId);

    // A field of the form has the keyboard: letters go into it, Tab still moves the focus.
    auto *campo = new QLineEdit(lista()->camadaDaMigracao()->formulario());
    campo->show();
    campo->setFocus();
    ASSERT_TRUE(esperar([campo] { return campo->hasFocus(); }));
    tecla(Qt::Key_T);
    EXPECT_EQ(campo->text(), u"t");
    EXPECT_TRUE(postadas.isEmpty());
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(postadas.size(), 2);
    EXPECT_EQ(postadas.at(0).at(0).toString(), u"tvx.migrationFocusMove");
    EXPECT_EQ(postadas.at(0).at(1).toInt(), 1);
    EXPECT_EQ(postadas.at(1).at(1).toInt(), -1);
}

TEST_F(JanelaDoInboxTest, ADictationTakesEveryKeyAndShowsItsLineUnderItsCard)
{
    listar({registro(1, "text", R"(,"text":"a")"), registro(2, "text", R"(,"text":"b")")});
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_J);
    tecla(Qt::Key_V);
    ASSERT_EQ(ditado().itemId, 2);
    ASSERT_TRUE(microfone && microfone->running);
    DictationInlineView *linha = lista()->linhaDoDitado();
    ASSERT_FALSE(linha->isHidden());
    EXPECT_GT(linha->y(), cartao(1)->geometry().bottom()) << "right under the card";
    EXPECT_LT(linha->y(), cartao(1)->geometry().bottom() + 20) << "right under the card";

    for (int key : {Qt::Key_J, Qt::Key_K, Qt::Key_D, Qt::Key_M, Qt::Key_G, Qt::Key_Space}) {
        tecla(key);
        EXPECT_EQ(modelo().selection, 1);
        EXPECT_FALSE(modelo().migrating);
        EXPECT_FALSE(modelo().armedDeleteId);
    }
    EXPECT_EQ(ditado().itemId, 2);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ditado().itemId);
    EXPECT_TRUE(linha->isHidden());
    EXPECT_TRUE(janela()->isVisible()) << "Escape cancelled the dictation, not the window";

    // Return stops and sends (the recording ends).
    tecla(Qt::Key_V);
    ASSERT_EQ(ditado().phase.kind, DictationModel::Phase::Kind::recording);
    tecla(Qt::Key_Return);
    EXPECT_NE(ditado().phase.kind, DictationModel::Phase::Kind::recording);
}

TEST_F(JanelaDoInboxTest, CtrlCommaOpensTheSettingsFromTheInboxWindowOnly)
{
    listar({});
    ASSERT_TRUE(abrir());
    // Swallowed even with no hook.
    tecla(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(janela()->isVisible());
    int abertos = 0;
    InboxEmbutido::aoAbrirAjustes = [&] { ++abertos; };
    tecla(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(abertos, 1);

    // In another window of the application the key is that window's.
    auto *campo = new QLineEdit(&outra);
    ativarOutra();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(abertos, 1);
}

TEST_F(JanelaDoInboxTest, LosingTheKeyboardCancelsADictationAndHidesUnlessTheFormOrViewerIsUp)
{
    listar({registro(1, "text", R"(,"text":"a")")});
    struct Caso
    {
        const char *nome;
        std::function<void()> preparar;
        bool fica;
    };
    const Caso casos[] = {
        {"nothing up", [] {}, false},
        {"migration form",
         [] {
             modelo().migrating = modelo().selected();
             modelo().avisar();
         },
         true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(abrir());
        caso.preparar();
        ditado().start(*modelo().selected());
        ASSERT_TRUE(ditado().itemId);
        ativarOutra();
        EXPECT_FALSE(ditado().itemId) << "a dictation under way is cancelled in every case";
        EXPECT_EQ(janela()->isVisible(), caso.fica);
        modelo().migrating.reset();
        JanelaDoInbox::shared().hide();
        outra.hide();
    }
}

TEST_F(JanelaDoInboxTest, TheMainWindowsLinkToAThreadIsHandedToTheApplicationsOwnHandler)
{
    // The card and "U" open our scheme through the desktop: with the application's handler
    // registered it never leaves the process.
    CartaoDoInbox::abrirThread(QStringLiteral("loja-0a01"));
    ASSERT_EQ(desktop.links.size(), 1);
    EXPECT_EQ(desktop.links.first().toString(), u"quenvar://thread/loja-0a01");
    EXPECT_TRUE(desktop.abertos.isEmpty());
    // A key that makes no valid URL opens nothing.
    CartaoDoInbox::abrirThread(QStringLiteral("a b%zz"));
    EXPECT_EQ(desktop.links.size(), 1);
}

} // namespace
