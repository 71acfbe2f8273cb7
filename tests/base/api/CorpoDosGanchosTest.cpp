#include "base/api/CorpoDosGanchos.h"

#include <QDir>

#include "base/config/Log.h"
#include "support/TestHome.h"

using CorpoDosGanchosTest = HomeTest;

TEST_F(CorpoDosGanchosTest, TextLineCountsCharactersAndNamesTheTitle)
{
    EXPECT_EQ(
        CorpoDosGanchos::linhaDoTexto(QStringLiteral("ação"), "inbox", "th-0a1b", std::nullopt),
        QStringLiteral("texto recebido de inbox: 4 chars · thread th-0a1b"));
    EXPECT_EQ(CorpoDosGanchos::linhaDoTexto("x", "desconhecido", "alfa-1", QStringLiteral("Plano")),
              QStringLiteral(
                  "texto recebido de desconhecido: 1 chars · thread alfa-1 · título \"Plano\""));
}

TEST_F(CorpoDosGanchosTest, OnlyARegularRecordingIsTranscribedAgain)
{
    home.write(".quenvar/audio/a.m4a", "AUDIO");
    QDir().mkpath(home.file(".quenvar/audio/pasta"));
    QStringList transcritos;
    const auto transcrever = [&](const QString &caminho) { transcritos << caminho; };
    for (const char *nome : {"a.m4a", "falta.m4a", "pasta", "", "../audio/a.m4a"})
        CorpoDosGanchos::retranscrever(QString::fromUtf8(nome), transcrever);
    EXPECT_EQ(transcritos, QStringList{home.file(".quenvar/audio/a.m4a")});
    Log::flush();
    const QByteArray log = home.read(".quenvar/quenvar.log");
    EXPECT_TRUE(log.contains("retranscrevendo a.m4a\n"));
    EXPECT_TRUE(log.contains("retranscrever: falta.m4a não existe\n"));
    EXPECT_TRUE(log.contains("retranscrever: pasta não existe\n"));
}
