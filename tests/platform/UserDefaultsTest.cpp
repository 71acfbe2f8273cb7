#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "support/TestHome.h"

class UserDefaultsTest : public HomeTest
{
};

TEST_F(UserDefaultsTest, ValuesLiveUnderTheConfigHomeAndSurviveReopening)
{
    EXPECT_EQ(UserDefaults::filePath(),
              home.file(QStringLiteral(".config/quenvar/preferencias.ini")));
    EXPECT_FALSE(UserDefaults::string(QStringLiteral("ordemDaData")).has_value());
    UserDefaults::setString(QStringLiteral("ordemDaData"), QStringLiteral("mes-dia"));
    UserDefaults::setStringList(QStringLiteral("AppleLanguages"), {QStringLiteral("pt-BR")});
    EXPECT_TRUE(QFileInfo::exists(UserDefaults::filePath()));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ordemDaData")), QStringLiteral("mes-dia"));
    EXPECT_EQ(UserDefaults::stringList(QStringLiteral("AppleLanguages")),
              QStringList{QStringLiteral("pt-BR")});
    UserDefaults::remove(QStringLiteral("AppleLanguages"));
    EXPECT_FALSE(UserDefaults::stringList(QStringLiteral("AppleLanguages")).has_value());
}

TEST_F(UserDefaultsTest, AValueStoredWithoutWaitingReadsAtOnceAndReachesItsFile)
{
    const QString arquivo = UserDefaults::filePath();
    UserDefaults::setString(QStringLiteral("outra"), QStringLiteral("antes"));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("a"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("a"));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("b"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("b"));
    // A plain writer of the same file meanwhile is not lost.
    {
        QSettings fora(arquivo, QSettings::IniFormat);
        fora.setValue(QStringLiteral("deFora"), QStringLiteral("sim"));
    }
    UserDefaults::esperarGravacoes();
    {
        const QSettings lido(arquivo, QSettings::IniFormat);
        EXPECT_EQ(lido.value(QStringLiteral("selecao")).toString(), QStringLiteral("b"));
        EXPECT_EQ(lido.value(QStringLiteral("outra")).toString(), QStringLiteral("antes"));
        EXPECT_EQ(lido.value(QStringLiteral("deFora")).toString(), QStringLiteral("sim"));
    }
    EXPECT_EQ(QDir(QFileInfo(arquivo).path()).entryList(QDir::Files),
              QStringList{QStringLiteral("preferencias.ini")})
        << "no copy or lock is left behind";

    // An invalid value removes; a value stored with waiting afterwards wins.
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QVariant());
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("selecao")));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("c"));
    UserDefaults::remove(QStringLiteral("selecao"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("selecao")));
    UserDefaults::esperarGravacoes();
    EXPECT_FALSE(QSettings(arquivo, QSettings::IniFormat).contains(QStringLiteral("selecao")));
}

TEST_F(UserDefaultsTest, AFileThatDoesNotReadIsNeverWrittenOverByAnyRoad)
{
    struct Conteudo
    {
        const char *nome;
        QByteArray bytes; // empty: a folder stands where the file should be
        UserDefaults::Falha::Tipo tipo;
    };
    const QList<Conteudo> conteudos = {
        {"a section never closed", "[General\nidioma=pt-BR\n", UserDefaults::Falha::Tipo::formato},
        {"a line that is no setting",
         "[General]\nidioma=pt-BR\nisto não é nada\n",
         UserDefaults::Falha::Tipo::formato},
        {"a folder", {}, UserDefaults::Falha::Tipo::leitura},
    };
    struct Via
    {
        const char *nome;
        std::function<bool()> gravar;
    };
    const QList<Via> vias = {
        {"setValue", [] { return UserDefaults::setValue(QStringLiteral("x"), 1); }},
        {"setString", [] { return UserDefaults::setString(QStringLiteral("x"), QStringLiteral("y")); }},
        {"remove", [] { return UserDefaults::remove(QStringLiteral("idioma")); }},
        {"setValueSemEsperar",
         [] {
             UserDefaults::setValueSemEsperar(QStringLiteral("x"), 2);
             UserDefaults::esperarGravacoes();
             return false;
         }},
    };
    const QString arquivo = UserDefaults::filePath();
    QList<UserDefaults::Falha> ouvidas;
    UserDefaults::aoRecusar = [&ouvidas](const UserDefaults::Falha &f) { ouvidas.append(f); };
    for (const Conteudo &c : conteudos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(arquivo));
        else
            home.write(QStringLiteral(".config/quenvar/preferencias.ini"), c.bytes);
        for (const Via &via : vias) {
            SCOPED_TRACE(via.nome);
            ouvidas.clear();
            EXPECT_FALSE(via.gravar());
            ASSERT_EQ(ouvidas.size(), 1);
            EXPECT_EQ(ouvidas.first().arquivo, arquivo);
            EXPECT_EQ(ouvidas.first().tipo, c.tipo);
            if (c.bytes.isEmpty()) {
                EXPECT_TRUE(QFileInfo(arquivo).isDir());
                EXPECT_FALSE(ouvidas.first().detalhe.isEmpty());
            } else {
                EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/preferencias.ini")), c.bytes);
            }
        }
    }
    // Once it reads again it takes writes, and the reading is told.
    QDir(arquivo).removeRecursively();
    QStringList deNovo;
    UserDefaults::aoLerDeNovo = [&deNovo](const QString &a) { deNovo.append(a); };
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General]\nidioma=pt-BR\n");
    EXPECT_TRUE(UserDefaults::setValue(QStringLiteral("x"), 3));
    EXPECT_TRUE(UserDefaults::setValue(QStringLiteral("x"), 4));
    EXPECT_EQ(deNovo, QStringList{arquivo});
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("pt-BR"));
    UserDefaults::aoRecusar = nullptr;
    UserDefaults::aoLerDeNovo = nullptr;
}
