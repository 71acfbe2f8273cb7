#include "inbox/window/InboxModel.h"

#include <QtEndian>

#include "ModeloDoInboxDeTeste.h"
#include "support/EsperasDoTeste.h"

namespace {

QList<qint64> idsDoModelo(const InboxModel &model)
{
    QList<qint64> ids;
    for (const InboxWebItem &item : model.items)
        ids.append(item.id);
    return ids;
}

QList<QByteArray> alvosDosPedidos(const FakeServicoHttp &servico)
{
    QList<QByteArray> alvos;
    for (const FakeServicoHttp::Pedido &p : servico.pedidos())
        alvos.append(p.alvo);
    return alvos;
}

} // namespace

class InboxModelTest : public ModeloDoInboxTest
{
};

TEST_F(InboxModelTest, WithoutATokenTheLoadOnlySaysWhatIsMissing)
{
    model.items = {itemDoInbox(1, QStringLiteral("text"))};
    AppSettings::shared().setToken({});
    model.load();
    EXPECT_EQ(model.status, QStringLiteral("Configure URL/token no ícone da bandeja"));
    EXPECT_FALSE(model.loading);
    EXPECT_EQ(idsDoModelo(model), QList<qint64>{1});
    // Nothing was asked of the service: no answer is on its way.
    EXPECT_TRUE(nadaACaminho(model));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(InboxModelTest, APlainHttpAddressOfAnotherMachineIsNamedAndNothingIsAsked)
{
    model.items = {itemDoInbox(1, QStringLiteral("text"))};
    AppSettings::shared().setApiUrl(QStringLiteral("http://inbox.exemplo.com"));
    model.load();
    EXPECT_EQ(model.status,
              QStringLiteral("Recusado: http://inbox.exemplo.com — só endereços https:// (ou desta "
                             "própria máquina, como localhost) são aceitos."));
    EXPECT_FALSE(model.loading);
    EXPECT_EQ(idsDoModelo(model), QList<qint64>{1});
    // Nothing was asked of the service: no answer is on its way.
    EXPECT_TRUE(nadaACaminho(model));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(InboxModelTest, LoadsOnceAtATimeKeepsTheOldListOnFailureAndWarmsUpOnce)
{
    servico.responder("GET /api/items",
                      {{200, lista({registro(1, "text"), registro(2, "url")})},
                       {500, {}},
                       {200, lista({registro(3, "text")})}});
    model.load();
    model.load();
    ASSERT_TRUE(esperar([this] { return !model.loading; }));
    EXPECT_EQ(alvosDosPedidos(servico), QList<QByteArray>{"/api/items?limit=200"});
    EXPECT_EQ(idsDoModelo(model), (QList<qint64>{1, 2}));
    EXPECT_FALSE(model.status);
    EXPECT_EQ(aquecimentos.size(), 1);

    model.selection = 1;
    carregar();
    EXPECT_EQ(model.status, QStringLiteral("Falha ao carregar — confira rede/token"));
    EXPECT_EQ(idsDoModelo(model), (QList<qint64>{1, 2}));
    EXPECT_EQ(model.selection, 1);

    carregar();
    EXPECT_FALSE(model.status);
    EXPECT_EQ(idsDoModelo(model), QList<qint64>{3});
    EXPECT_EQ(aquecimentos.size(), 1);
}

TEST_F(InboxModelTest, TheWarmUpClipIsSilentWaveAndWaitsForASuccessfulLoad)
{
    const QByteArray &wav = InboxModel::silentWav();
    ASSERT_EQ(wav.size(), 844);
    const auto u32 = [&wav](int em) { return qFromLittleEndian<quint32>(wav.constData() + em); };
    const auto u16 = [&wav](int em) { return qFromLittleEndian<quint16>(wav.constData() + em); };
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(u32(4), 836u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);     // PCM
    EXPECT_EQ(u16(22), 1u);     // one channel
    EXPECT_EQ(u32(24), 8000u);  // samples per second
    EXPECT_EQ(u32(28), 16000u); // bytes per second
    EXPECT_EQ(u16(32), 2u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 800u);
    EXPECT_EQ(wav.mid(44), QByteArray(800, '\0'));

    servico.responder("GET /api/items", {{503, {}}, {200, "[]"}});
    carregar();
    EXPECT_TRUE(aquecimentos.isEmpty());
    carregar();
    carregar();
    ASSERT_EQ(aquecimentos.size(), 1);
    EXPECT_EQ(aquecimentos.first(), wav);
}

TEST_F(InboxModelTest, AReloadKeepsTheCursorInsideTheList)
{
    QList<QByteArray> dez;
    for (int id = 1; id <= 10; ++id)
        dez.append(registro(id, "text"));
    carregarCom(dez);
    model.selection = 5;
    carregarCom({registro(1, "text"), registro(2, "text"), registro(3, "text")});
    EXPECT_EQ(model.selection, 2);
    EXPECT_EQ(model.selected()->id, 3);
    carregarCom({});
    EXPECT_EQ(model.selection, 0);
    EXPECT_FALSE(model.selected());
}

TEST_F(InboxModelTest, ThePrefetchTakesAudioFirstOneAtATimeAndReadsLengthsOfWhatDecodes)
{
    servico.responder("GET /api/items/2/file", {{200, png()}});
    servico.responder("GET /api/items/3/file", {{200, InboxModel::silentWav()}});
    servico.responder("GET /api/items/4/file", {{200, "isto não é áudio"}});
    servico.responder("GET /api/items/5/file", {{200, "um vídeo"}});
    carregarCom({registro(1, "text", R"(,"text":"sem arquivo")"),
                 registro(2, "image", R"(,"file_name":"a.png")"),
                 registro(5, "video", R"(,"file_name":"v.mp4")"),
                 registro(3, "audio", R"(,"file_name":"a.wav","display_name":"a.wav")"),
                 registro(4, "audio", R"(,"file_name":"b.m4a")")});
    ASSERT_TRUE(esperar([] { return InboxModel::preBuscasEmCurso() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(alvosDosPedidos(servico),
              (QList<QByteArray>{"/api/items?limit=200",
                                 "/api/items/3/file",
                                 "/api/items/4/file",
                                 "/api/items/2/file",
                                 "/api/items/5/file"}));
    ASSERT_TRUE(model.durations.contains(3));
    EXPECT_NEAR(model.durations.value(3), 0.05, 0.01);
    EXPECT_EQ(model.durations.size(), 1);
    // The files are cached: a second load fetches nothing again.
    EXPECT_EQ(InboxAPI::cachedFile(3).value_or(QString()).section(u'/', -1),
              QStringLiteral("3_a.wav"));
    carregar();
    ASSERT_TRUE(esperar([] { return InboxModel::preBuscasEmCurso() == 0; }));
    EXPECT_EQ(servico.pedidos().size(), 6u);
}

TEST_F(InboxModelTest, APictureIsFetchedOnlyForAnImageWithAFileNotYetHeld)
{
    servico.responder("GET /api/items/2/file", {{200, png()}});
    servico.responder("GET /api/items/6/file", {{200, "não é imagem"}});
    const InboxWebItem texto = itemDoInbox(1, QStringLiteral("text"));
    const InboxWebItem semArquivo = itemDoInbox(7, QStringLiteral("image"));
    InboxWebItem imagem = itemDoInbox(2, QStringLiteral("image"));
    imagem.hasFile = true;
    InboxWebItem estragada = itemDoInbox(6, QStringLiteral("image"));
    estragada.hasFile = true;

    model.image(texto);
    model.image(semArquivo);
    model.image(estragada);
    model.image(imagem);
    ASSERT_TRUE(esperar([this] { return model.images.contains(2); }));
    EXPECT_EQ(model.images.value(2).size(), QSize(3, 2));
    // Both fetches answered and taken, the one that does not decode as well.
    ASSERT_TRUE(esperarAsEntregas(model));
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_FALSE(model.images.contains(6));
    model.image(imagem);
    EXPECT_TRUE(nadaACaminho(model)) << "fetched again";
    EXPECT_EQ(servico.pedidos().size(), 2u);
}

TEST_F(InboxModelTest, ALocalFileIsRememberedOnTheListedItemOnly)
{
    servico.responder("GET /api/items/4/file", {{200, "conteúdo"}});
    servico.responder("GET /api/items/9/file", {{200, "outro"}});
    carregarCom({registro(4, "file", R"(,"file_name":"n.txt","display_name":"n.txt")")});
    ASSERT_TRUE(esperar([] { return InboxModel::preBuscasEmCurso() == 0; }));

    QFuture<std::optional<QString>> listado = model.localFile(model.items.first());
    ASSERT_TRUE(esperar([&] { return listado.isFinished(); }));
    ASSERT_TRUE(listado.result());
    EXPECT_TRUE(listado.result()->endsWith(QStringLiteral("/4_n.txt")));
    EXPECT_EQ(model.items.first().localFile, listado.result());

    const QList<InboxWebItem> antes = model.items;
    InboxWebItem foraDaLista = itemDoInbox(9, QStringLiteral("file"));
    foraDaLista.hasFile = true;
    QFuture<std::optional<QString>> fora = model.localFile(foraDaLista);
    ASSERT_TRUE(esperar([&] { return fora.isFinished(); }));
    EXPECT_TRUE(fora.result()->endsWith(QStringLiteral("/9_arquivo-9")));
    ASSERT_EQ(model.items.size(), 1);
    EXPECT_EQ(model.items.first().localFile, antes.first().localFile);

    servico.responder("GET /api/items/8/file", {{404, {}}});
    QFuture<std::optional<QString>> falha = model.localFile(itemDoInbox(8, QStringLiteral("file")));
    ASSERT_TRUE(esperar([&] { return falha.isFinished(); }));
    EXPECT_FALSE(falha.result());
}
