#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "ModeloDoInboxDeTeste.h"
#include "inbox/window/InboxModel.h"
#include "support/EsperasDoTeste.h"

namespace {

QList<qint64> idsDasAcoes(const InboxModel &model)
{
    QList<qint64> ids;
    for (const InboxWebItem &item : model.items)
        ids.append(item.id);
    return ids;
}

InboxWebItem itemDasAcoes(qint64 id, const char *kind, bool hasFile = false)
{
    InboxWebItem item = itemDoInbox(id, QString::fromLatin1(kind));
    item.hasFile = hasFile;
    return item;
}

} // namespace

class InboxModelActionsTest : public ModeloDoInboxTest
{
protected:
    // Runs the delayed jobs scheduled so far, checking their delay.
    void rodarAgendados(std::chrono::milliseconds espera)
    {
        std::vector<Agendado> agora;
        agora.swap(agendados);
        for (Agendado &a : agora) {
            EXPECT_EQ(a.espera, espera);
            a.tarefa();
        }
    }

    void cincoItens()
    {
        for (qint64 id = 1; id <= 5; ++id)
            model.items.append(itemDasAcoes(id, "text"));
    }
};

TEST_F(InboxModelActionsTest, TwoGsWithinTheWindowJumpToTheTopAndAThirdDoesNot)
{
    cincoItens();
    model.selection = 3;
    model.handleG(false);
    EXPECT_EQ(model.selection, 3);
    agora += 0.5;
    model.handleG(false);
    EXPECT_EQ(model.selection, 3);
    agora += 0.3;
    model.handleG(false);
    EXPECT_EQ(model.selection, 0);
    model.selection = 3;
    agora += 0.1;
    model.handleG(false);
    EXPECT_EQ(model.selection, 3);
    model.handleG(true);
    EXPECT_EQ(model.selection, 4);
}

TEST_F(InboxModelActionsTest, OnlyMovingDisarmsAndMovesStopAtTheEnds)
{
    model.armedDeleteId = 9;
    model.move(1);
    EXPECT_EQ(model.armedDeleteId, 9);
    EXPECT_EQ(model.selection, 0);

    cincoItens();
    model.armOrDelete(model.items[0]);
    model.toBottom();
    model.handleG(false);
    agora += 0.1;
    model.handleG(false);
    EXPECT_EQ(model.armedDeleteId, 1);
    model.move(-3);
    EXPECT_EQ(model.selection, 0);
    EXPECT_FALSE(model.armedDeleteId);
    model.move(99);
    EXPECT_EQ(model.selection, 4);
}

TEST_F(InboxModelActionsTest, ASecondItemTakesTheArmAndTheArmExpires)
{
    cincoItens();
    model.armOrDelete(model.items[0]);
    model.armOrDelete(model.items[1]);
    EXPECT_EQ(model.armedDeleteId, 2);
    EXPECT_EQ(model.items.size(), 5);
    // The first arm's expiry finds another id; the second's clears it.
    Agendado primeiro = agendados.front();
    primeiro.tarefa();
    EXPECT_EQ(model.armedDeleteId, 2);
    rodarAgendados(InboxModel::kArmarApagar);
    EXPECT_FALSE(model.armedDeleteId);
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(InboxModelActionsTest, AFailedDeleteBringsTheItemBackOnce)
{
    servico.responder("DELETE /api/items/4", {{503, {}}});
    model.items = {itemDasAcoes(4, "text"), itemDasAcoes(5, "text")};
    model.armOrDelete(model.items[0]);
    model.armOrDelete(model.items[0]);
    EXPECT_EQ(idsDasAcoes(model), QList<qint64>{5});
    ASSERT_TRUE(esperar([this] { return model.status.has_value(); }));
    EXPECT_EQ(idsDasAcoes(model), (QList<qint64>{4, 5}));
    EXPECT_EQ(model.selection, 0);
    EXPECT_EQ(model.status, QStringLiteral("Falha ao apagar #4 no servidor — item restaurado"));
    for (const Agendado &a : agendados)
        EXPECT_EQ(a.espera, InboxModel::kArmarApagar) << "the restore notice stays";

    // A reload listed it again before the service answered: it is only selected.
    model.status.reset();
    model.armOrDelete(model.items[0]);
    model.armOrDelete(model.items[0]);
    model.items = {itemDasAcoes(5, "text"), itemDasAcoes(4, "text")};
    ASSERT_TRUE(esperar([this] { return model.status.has_value(); }));
    EXPECT_EQ(idsDasAcoes(model), (QList<qint64>{5, 4}));
    EXPECT_EQ(model.selection, 1);
}

TEST_F(InboxModelActionsTest, DeletingTheLastRowSelectsTheNewLastAndStopsItsPlayback)
{
    servico.responder("DELETE /api/items/5", {{204, {}}});
    servico.responder("GET /api/items/5/file", {{200, InboxModel::silentWav()}});
    model.items = {itemDasAcoes(4, "text"), itemDasAcoes(5, "audio", true)};
    model.selection = 1;
    model.togglePlay(model.items[1]);
    ASSERT_TRUE(esperar([this] { return model.playingId == 5; }));
    ASSERT_TRUE(model.player);
    model.armOrDelete(model.items[1]);
    model.armOrDelete(model.items[1]);
    EXPECT_FALSE(model.playingId);
    EXPECT_FALSE(model.player);
    EXPECT_EQ(reprodutores->parados, 1);
    EXPECT_EQ(model.selection, 0);
    // The delete answered and its answer taken: it does not bring the item back.
    ASSERT_TRUE(esperarAsEntregas(model));
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(idsDasAcoes(model), QList<qint64>{4});
    EXPECT_FALSE(model.status);
}

TEST_F(InboxModelActionsTest, PlaybackTogglesFollowsThePlayerAndEndsWithTheFile)
{
    servico.responder("GET /api/items/1/file", {{200, InboxModel::silentWav()}});
    servico.responder("GET /api/items/2/file", {{200, InboxModel::silentWav()}});
    servico.responder("GET /api/items/3/file", {{200, "não decodifica"}});
    model.items = {itemDasAcoes(1, "audio", true),
                   itemDasAcoes(2, "audio", true),
                   itemDasAcoes(3, "audio", true)};
    model.spacePressed();
    ASSERT_TRUE(esperar([this] { return model.playingId == 1; }));
    ASSERT_EQ(reprodutores->tocados.size(), 1);
    EXPECT_TRUE(reprodutores->tocados[0].endsWith(QStringLiteral("/1_arquivo-1")));
    EXPECT_NEAR(model.durations.value(1), 0.05, 0.01);
    ASSERT_TRUE(model.progressTimer);
    EXPECT_TRUE(model.progressTimer->isActive());
    EXPECT_EQ(model.progressTimer->intervalAsDuration(), InboxModel::kProgresso);
    reprodutores->posicao = 0.03;
    model.atualizarProgresso();
    EXPECT_DOUBLE_EQ(model.playbackTime, 0.03);

    // Another item stops the first; the same item again stops it.
    model.togglePlay(model.items[1]);
    ASSERT_TRUE(esperar([this] { return model.playingId == 2; }));
    EXPECT_EQ(reprodutores->parados, 1);
    EXPECT_DOUBLE_EQ(model.playbackTime, 0);
    model.togglePlay(model.items[1]);
    EXPECT_FALSE(model.playingId);
    EXPECT_FALSE(model.progressTimer);

    // The end of the file stops it.
    model.togglePlay(model.items[0]);
    ASSERT_TRUE(esperar([this] { return model.playingId == 1; }));
    reprodutores->ultimo->terminar();
    ASSERT_TRUE(esperar([this] { return !model.playingId; }));

    // A file that does not decode plays nothing but counts as playing.
    model.togglePlay(model.items[2]);
    ASSERT_TRUE(esperar([this] { return model.playingId == 3; }));
    EXPECT_FALSE(model.player);
    EXPECT_FALSE(model.durations.contains(3));
    EXPECT_EQ(reprodutores->tocados.size(), 3);
}

TEST_F(InboxModelActionsTest, CopyingPutsEachKindOnTheClipboardAndFlashes)
{
    QClipboard *area = QGuiApplication::clipboard();
    InboxWebItem link = itemDasAcoes(1, "url");
    link.text = QStringLiteral("https://exemplo.org/a");
    InboxWebItem audio = itemDasAcoes(2, "audio", true);
    audio.transcription = QStringLiteral("falado");
    model.items = {link, itemDasAcoes(3, "text"), audio, itemDasAcoes(4, "video", true)};
    servico.responder("GET /api/items/4/file", {{200, "vídeo"}});

    model.yank();
    EXPECT_EQ(area->text(), QStringLiteral("https://exemplo.org/a"));
    EXPECT_EQ(model.status, QStringLiteral("#1: link copiado ✓"));
    model.selection = 1;
    model.yank();
    EXPECT_EQ(area->text(), QString());
    EXPECT_EQ(model.status, QStringLiteral("#3: texto copiado ✓"));
    model.selection = 2;
    model.yank();
    EXPECT_EQ(area->text(), QStringLiteral("falado"));
    EXPECT_EQ(model.status, QStringLiteral("#2: transcrição copiado ✓"));

    model.selection = 3;
    model.yank();
    ASSERT_TRUE(
        esperar([this] { return model.status == QStringLiteral("#4: arquivo copiado ✓"); }));
    const QMimeData *dados = area->mimeData();
    ASSERT_TRUE(dados);
    ASSERT_EQ(dados->urls().size(), 1);
    const QUrl arquivo = dados->urls().first();
    EXPECT_TRUE(arquivo.isLocalFile());
    EXPECT_TRUE(arquivo.toLocalFile().endsWith(QStringLiteral("/4_arquivo-4")));
    EXPECT_EQ(dados->data(QStringLiteral("x-special/gnome-copied-files")),
              "copy\n" + arquivo.toEncoded());

    // Each flash clears after 2.5 s unless another notice replaced it.
    ASSERT_EQ(agendados.size(), 4u);
    agendados.back().tarefa();
    EXPECT_FALSE(model.status);
    model.status = QStringLiteral("outro aviso");
    rodarAgendados(InboxModel::kFlash);
    EXPECT_EQ(model.status, QStringLiteral("outro aviso"));
}

TEST_F(InboxModelActionsTest, FailedFetchesSayWhichAndTheAudioOneStays)
{
    servico.responder("GET /api/items/1/file", {{404, {}}});
    servico.responder("GET /api/items/2/file", {{404, {}}});
    servico.responder("GET /api/items/3/file", {{404, {}}});
    model.items = {itemDasAcoes(1, "image", true),
                   itemDasAcoes(2, "audio", true),
                   itemDasAcoes(3, "file", true)};
    model.yank();
    ASSERT_TRUE(esperar([this] { return model.status.has_value(); }));
    EXPECT_EQ(model.status, QStringLiteral("Falha ao baixar a imagem"));
    EXPECT_EQ(agendados.size(), 1u);

    model.selection = 2;
    model.openSelected();
    ASSERT_TRUE(
        esperar([this] { return model.status == QStringLiteral("Falha ao baixar o arquivo"); }));
    EXPECT_TRUE(desktop.abertos.isEmpty());
    EXPECT_EQ(agendados.size(), 2u);

    model.selection = 1;
    model.spacePressed();
    ASSERT_TRUE(
        esperar([this] { return model.status == QStringLiteral("Falha ao baixar o áudio"); }));
    EXPECT_EQ(agendados.size(), 2u) << "not flashed";
    EXPECT_FALSE(model.playingId);
}

TEST_F(InboxModelActionsTest, OnlyWebAndMailAddressesOpenAndFilesGoThroughTheOpener)
{
    const struct
    {
        const char *texto;
        bool abre;
    } casos[] = {
        {"https://exemplo.org/x?y=1", true},
        {"mailto:ana@exemplo.org", true},
        {"file:///etc/passwd", false},
        {"tvxinboxmac://share", false},
        {"javascript:alert(1)", false},
        {"http://exa mple.org", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        desktop.abertos.clear();
        InboxWebItem link = itemDasAcoes(1, "url");
        link.text = QString::fromUtf8(caso.texto);
        model.items = {link};
        model.openSelected();
        EXPECT_EQ(desktop.abertos.size(), caso.abre ? 1 : 0);
    }

    desktop.abertos.clear();
    servico.responder("GET /api/items/2/file", {{200, "%PDF"}});
    InboxWebItem documento = itemDasAcoes(2, "file", true);
    documento.displayName = QStringLiteral("nota.pdf");
    model.items = {itemDasAcoes(3, "text"), documento};
    model.openSelected();
    model.selection = 1;
    model.openSelected();
    ASSERT_TRUE(esperar([this] { return !desktop.abertos.isEmpty(); }));
    EXPECT_TRUE(desktop.abertos.first().toLocalFile().endsWith(QStringLiteral("/2_nota.pdf")));
}

TEST_F(InboxModelActionsTest, SpaceTogglesTheViewerAndPreviewsOtherFiles)
{
    servico.responder("GET /api/items/1/file", {{200, png()}});
    servico.responder("GET /api/items/2/file", {{200, "planilha"}});
    model.items = {itemDasAcoes(1, "image", true), itemDasAcoes(2, "file", true)};
    model.spacePressed();
    ASSERT_TRUE(esperar([this] { return visualizador.visivel; }));
    EXPECT_EQ(visualizador.mostradas, QList<qint64>{1});
    EXPECT_EQ(visualizador.tamanho, QSize(3, 2));
    EXPECT_TRUE(model.images.contains(1));
    model.spacePressed();
    EXPECT_FALSE(visualizador.visivel);
    EXPECT_EQ(visualizador.fechamentos, QList<bool>{true});
    model.spacePressed();
    EXPECT_TRUE(visualizador.visivel);
    EXPECT_EQ(servico.pedidos().size(), 1u);

    model.selection = 1;
    model.spacePressed();
    ASSERT_TRUE(esperar([this] { return !previa.alternados.isEmpty(); }));
    EXPECT_TRUE(previa.alternados.first().endsWith(QStringLiteral("/2_arquivo-2")));
}

TEST_F(InboxModelActionsTest, AnnotatingNeedsAnImageAndTheHook)
{
    servico.responder("GET /api/items/1/file", {{200, png()}});
    model.items = {itemDasAcoes(1, "image", true), itemDasAcoes(2, "text")};
    model.annotateSelected();
    // Without the hook nothing is fetched: no answer is on its way.
    EXPECT_TRUE(nadaACaminho(model));
    EXPECT_FALSE(model.status);
    EXPECT_TRUE(servico.pedidos().empty());

    model.selection = 1;
    model.annotateSelected();
    EXPECT_EQ(model.status, QStringLiteral("Só imagens podem ser anotadas"));

    QList<QPair<QUrl, QString>> pedidos;
    bool abre = false;
    InboxEmbutido::aoAnotarImagem = [&](const QUrl &imagem, const QString &titulo) {
        pedidos.append({imagem, titulo});
        return abre;
    };
    model.selection = 0;
    model.annotateSelected();
    ASSERT_TRUE(esperar([&] { return !pedidos.isEmpty(); }));
    EXPECT_EQ(pedidos.first().second, QStringLiteral("Imagem do inbox"));
    EXPECT_TRUE(pedidos.first().first.toLocalFile().endsWith(QStringLiteral("/1_arquivo-1")));
    EXPECT_EQ(model.status, QStringLiteral("Não consegui abrir a imagem para anotar"));
    EXPECT_EQ(janela.ocultada, 0);

    abre = true;
    visualizador.visivel = true;
    model.annotateSelected();
    ASSERT_TRUE(esperar([&] { return pedidos.size() == 2; }));
    EXPECT_EQ(visualizador.fechamentos, QList<bool>{false});
    EXPECT_EQ(janela.ocultada, 1);
}

TEST_F(InboxModelActionsTest, AMigrationRemovesTheItemAndClosesTheFormEvenWhenTheDeleteFails)
{
    servico.responder("DELETE /api/items/7", {{500, {}}, {200, {}}});
    model.items = {itemDasAcoes(7, "text"), itemDasAcoes(8, "text")};
    model.openQuenvarPrompt();
    EXPECT_TRUE(model.migrationOpensPrompt);
    ASSERT_TRUE(model.migrating);
    EXPECT_EQ(model.migrating->id, 7);

    QFuture<void> feito = model.confirmMigration(model.items[0]);
    ASSERT_TRUE(esperar([&] { return feito.isFinished(); }));
    EXPECT_EQ(model.status, QStringLiteral("#7 migrado, mas falhou a remoção no servidor"));
    EXPECT_EQ(idsDasAcoes(model), QList<qint64>{8});
    EXPECT_FALSE(model.migrating);

    model.migrating = model.items[0];
    feito = model.confirmMigration(itemDasAcoes(7, "text"));
    ASSERT_TRUE(esperar([&] { return feito.isFinished(); }));
    EXPECT_FALSE(model.status);
    EXPECT_FALSE(model.migrating);
}
