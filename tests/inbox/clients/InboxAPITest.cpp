#include "inbox/clients/InboxAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ClienteDoInboxTest.h"

namespace {

void escreverNoCacheDoInbox(const QString &nome, const QByteArray &dados)
{
    QDir().mkpath(InboxAPI::cacheDir());
    QFile f(InboxAPI::cacheDir() + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QStringList nomesNoCacheDoInbox()
{
    return QDir(InboxAPI::cacheDir()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class InboxAPITest : public ClienteDoInboxTest
{
};

TEST_F(InboxAPITest, AListDecodesItsRecordsStrictly)
{
    servico.responder("GET /api/items", {{200, R"([{"id":1,"kind":"text","text":"oi","extra":[1]},
                                 {"id":2,"kind":"image","file_name":"a.png","size_bytes":2048,
                                  "transcription":null}])"}});
    const auto itens = aguardar(InboxAPI::fetchItems(50));
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->size(), 2);
    EXPECT_EQ((*itens)[0].text, QStringLiteral("oi"));
    EXPECT_EQ((*itens)[1].fileName, QStringLiteral("a.png"));
    EXPECT_EQ((*itens)[1].sizeBytes, 2048);
    EXPECT_FALSE((*itens)[1].transcription);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].alvo, "/api/items?limit=50");
    EXPECT_EQ(servico.pedidos()[0].cabecalhos.at("authorization"), "Bearer tk");

    // One bad record spoils the list; so does any answer but 200 with an array.
    const char *estragados[] = {
        R"([{"id":1,"kind":"text"},{"id":2}])",
        R"([{"id":"1","kind":"text"}])",
        R"([{"id":1.5,"kind":"text"}])",
        R"([{"id":1,"kind":"text","size_bytes":"12"}])",
        R"([{"id":1,"kind":"text","text":3}])",
        R"({"id":1,"kind":"text"})",
        "não é json",
    };
    for (const char *corpo : estragados) {
        servico.responder("GET /api/items", {{200, corpo}});
        EXPECT_FALSE(aguardar(InboxAPI::fetchItems(5))) << corpo;
    }
    servico.responder("GET /api/items", {{204, "[]"}});
    EXPECT_FALSE(aguardar(InboxAPI::fetchItems(5)));
}

TEST_F(InboxAPITest, DeletionSucceedsOnAny2xx)
{
    servico.responder("DELETE /api/items/7", {{204, {}}, {404, {}}});
    EXPECT_TRUE(aguardar(InboxAPI::deleteItem(7)));
    EXPECT_FALSE(aguardar(InboxAPI::deleteItem(7)));
    EXPECT_EQ(servico.pedidos()[0].metodo, "DELETE");
}

TEST_F(InboxAPITest, WithoutATokenNothingLeavesTheMachineButTheCacheStillServes)
{
    AppSettings::shared().setToken({});
    escreverNoCacheDoInbox(QStringLiteral("3_a.txt"), "guardado");
    EXPECT_FALSE(aguardar(InboxAPI::fetchItems(5)));
    EXPECT_FALSE(aguardar(InboxAPI::deleteItem(3)));
    EXPECT_FALSE(aguardar(InboxAPI::fileData(4, QStringLiteral("b"))));
    EXPECT_EQ(aguardar(InboxAPI::fileData(3, std::nullopt)), QByteArray("guardado"));
    // A plain-http service elsewhere never gets the token either.
    AppSettings::shared().setToken(QStringLiteral("tk"));
    AppSettings::shared().setApiUrl(QStringLiteral("http://exemplo.com.br"));
    EXPECT_FALSE(aguardar(InboxAPI::fetchItems(5)));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(InboxAPITest, AFileIsDownloadedOnceAndThenReadFromTheCache)
{
    servico.responder("GET /api/items/1/file", {{200, "um"}});
    servico.responder("GET /api/items/5/file", {{200, "cinco"}});
    escreverNoCacheDoInbox(QStringLiteral("12_x"), "doze");

    EXPECT_EQ(aguardar(InboxAPI::fileData(1, QStringLiteral("nota final.txt"))), QByteArray("um"));
    EXPECT_EQ(aguardar(InboxAPI::fileData(1, QStringLiteral("outro"))), QByteArray("um"));
    const auto caminho = aguardar(InboxAPI::downloadFile(1, QStringLiteral("outro")));
    ASSERT_TRUE(caminho);
    EXPECT_EQ(QFileInfo(*caminho).fileName(), QStringLiteral("1_nota_final.txt"));
    EXPECT_EQ(QFileInfo(*caminho).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser);

    ASSERT_TRUE(aguardar(InboxAPI::fileData(5, std::nullopt)));
    ASSERT_TRUE(aguardar(InboxAPI::downloadFile(5, QString())));
    EXPECT_EQ(nomesNoCacheDoInbox(), (QStringList{"12_x", "1_nota_final.txt", "5_arquivo-5"}));
    ASSERT_EQ(servico.pedidos().size(), 2u); // item 1 never took 12's file

    servico.responder("GET /api/items/9/file", {{500, "erro"}});
    EXPECT_FALSE(aguardar(InboxAPI::fileData(9, QStringLiteral("n"))));
    EXPECT_FALSE(aguardar(InboxAPI::downloadFile(9, QStringLiteral("n"))));
    EXPECT_FALSE(nomesNoCacheDoInbox().join(u' ').contains(QStringLiteral("9_")));
}

TEST_F(InboxAPITest, PruningDeletesOnlyFilesNamedByAnUnlistedId)
{
    for (const char *nome : {"1_a", "12_b", "30_c", "notas.txt", "²_d", "7"})
        escreverNoCacheDoInbox(QString::fromUtf8(nome), "x");
    InboxAPI::pruneCache({1, 30});
    EXPECT_EQ(nomesNoCacheDoInbox(), (QStringList{"1_a", "30_c", "notas.txt", "²_d"}));
}

TEST_F(InboxAPITest, TheWebItemShowsTheMomentAndTheOtherMetaParts)
{
    InboxAPI::ApiItem item;
    item.id = 4;
    item.kind = QStringLiteral("audio");
    item.receivedAt = QStringLiteral("2024-05-01T12:34:56.250Z");
    item.mimeType = QStringLiteral("audio/wav");
    item.sizeBytes = 2 * 1024 * 1024;
    item.sourceApp = QStringLiteral("tvx-ios");
    item.clientPlatform = QStringLiteral("ios");
    item.transcription = QString();
    item.fileName = QString();
    const QString chegada = QDateTime(QDate(2024, 5, 1), QTime(12, 34, 56), Qt::UTC)
                                .toLocalTime()
                                .toString(QStringLiteral("dd/MM, HH:mm"));
    InboxWebItem web = InboxAPI::mapToWebItem(item);
    EXPECT_EQ(web.meta,
              chegada + QStringLiteral(" · audio/wav · ") + formatSize(2 * 1024 * 1024)
                  + QStringLiteral(" · tvx-ios · ios"));
    EXPECT_FALSE(web.transcription);
    EXPECT_TRUE(web.hasFile);
    EXPECT_FALSE(web.localFile);

    item.capturedAt = QStringLiteral("ontem");
    item.mimeType.reset();
    item.sizeBytes.reset();
    item.fileName.reset();
    item.transcription = QStringLiteral("olá");
    web = InboxAPI::mapToWebItem(item);
    EXPECT_EQ(web.meta, QStringLiteral("tvx-ios · ios"));
    EXPECT_EQ(web.transcription, QStringLiteral("olá"));
    EXPECT_FALSE(web.hasFile);

    item.capturedAt = QStringLiteral("2024-05-01T12:34:56+00:00");
    item.sourceApp.reset();
    item.clientPlatform.reset();
    EXPECT_EQ(InboxAPI::mapToWebItem(item).meta, chegada);
    EXPECT_EQ(InboxAPI::mapToWebItem(InboxAPI::ApiItem{}).meta, QString());
}
