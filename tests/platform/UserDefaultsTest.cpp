#include "platform/UserDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

TEST_F(UserDefaultsTest, AValueLandingWhileTheWindowReadsIsNeitherMissedNorDroppedByTheNextWrite)
{
    // The window goes on reading its preferences while a value stored without waiting is
    // renamed into the file. A read that straddled the rename kept the old text under the new
    // file's size and time, so the value read as missing and the next write dropped it.
    const QString arquivo = UserDefaults::filePath();
    for (int vez = 0; vez < 200; ++vez) {
        SCOPED_TRACE(vez);
        QFile::remove(arquivo);
        const QString chave = QStringLiteral("deFundo%1").arg(vez);
        UserDefaults::setValueSemEsperar(chave, vez);
        for (int leituras = 0; leituras < 1'000'000 && !QFile::exists(arquivo); ++leituras)
            (void)UserDefaults::contains(QStringLiteral("outra"));
        UserDefaults::esperarGravacoes();
        ASSERT_EQ(UserDefaults::value(chave), QVariant(vez));
        ASSERT_TRUE(UserDefaults::setValue(QStringLiteral("outra"), vez));
        QFile lido(arquivo);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        ASSERT_TRUE(lido.readAll().contains((chave + u'=').toUtf8()));
    }
}

TEST_F(UserDefaultsTest, AFileThatDoesNotReadReadsAsBeforeAndIsNeverWrittenOverByAnyRoad)
{
    struct Conteudo
    {
        const char *nome;
        QByteArray bytes; // empty: a folder stands where the file should be
        UserDefaults::Falha::Tipo tipo;
        std::optional<QString> idioma; // what the reads give, as QSettings parses the file
    };
    const QList<Conteudo> conteudos = {
        {"a section never closed",
         "[General\nidioma=pt-BR\n",
         UserDefaults::Falha::Tipo::formato,
         QStringLiteral("pt-BR")},
        {"a line that is no setting",
         "[General]\nidioma=en-US\nisto não é nada\n",
         UserDefaults::Falha::Tipo::formato,
         QStringLiteral("en-US")},
        {"a folder", {}, UserDefaults::Falha::Tipo::leitura, std::nullopt},
    };
    struct Via
    {
        const char *nome;
        std::function<bool()> gravar;
    };
    const QList<Via> vias = {
        {"setValue", [] { return UserDefaults::setValue(QStringLiteral("x"), 1); }},
        {"setString",
         [] { return UserDefaults::setString(QStringLiteral("x"), QStringLiteral("y")); }},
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
            EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), c.idioma);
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
    // Once it reads again (a file in the folder's place) it is read anew and takes writes,
    // and the reading is told.
    QDir(arquivo).removeRecursively();
    QStringList deNovo;
    UserDefaults::aoLerDeNovo = [&deNovo](const QString &a) { deNovo.append(a); };
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General]\nidioma=pt-BR\n");
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("pt-BR"));
    EXPECT_TRUE(UserDefaults::setValue(QStringLiteral("x"), 3));
    EXPECT_TRUE(UserDefaults::setValue(QStringLiteral("x"), 4));
    EXPECT_EQ(deNovo, QStringList{arquivo});
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("pt-BR"));
    UserDefaults::aoRecusar = nullptr;
    UserDefaults::aoLerDeNovo = nullptr;
}

TEST_F(UserDefaultsTest, AValueThatCouldNotBeWrittenIsStillReadAndLandsWhenTheFileReadsAgain)
{
    const QString arquivo = UserDefaults::filePath();
    const QByteArray torto = "[General\nidioma=pt-BR\n";
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), torto);
    int recusas = 0;
    UserDefaults::aoRecusar = [&recusas](const UserDefaults::Falha &) { ++recusas; };
    UserDefaults::setValueSemEsperar(QStringLiteral("largura"), 320);
    UserDefaults::setValueSemEsperar(QStringLiteral("secao"), QStringLiteral("geral"));
    UserDefaults::esperarGravacoes();
    EXPECT_EQ(recusas, 1);
    EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/preferencias.ini")), torto);
    EXPECT_EQ(UserDefaults::value(QStringLiteral("largura")).toInt(), 320);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("secao")), QStringLiteral("geral"));

    // The file is mended; the next round writes the held values beside the new one.
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General]\nidioma=pt-BR\n");
    UserDefaults::setValueSemEsperar(QStringLiteral("grade"), true);
    UserDefaults::esperarGravacoes();
    {
        const QSettings lido(arquivo, QSettings::IniFormat);
        EXPECT_EQ(lido.value(QStringLiteral("largura")).toInt(), 320);
        EXPECT_EQ(lido.value(QStringLiteral("secao")).toString(), QStringLiteral("geral"));
        EXPECT_EQ(lido.value(QStringLiteral("grade")).toString(), QStringLiteral("true"));
        EXPECT_EQ(lido.value(QStringLiteral("idioma")).toString(), QStringLiteral("pt-BR"));
    }
    EXPECT_EQ(recusas, 1);
    UserDefaults::aoRecusar = nullptr;
}

TEST_F(UserDefaultsTest, AValueWrittenWithWaitingReplacesOneHeldFromAFailedRound)
{
    const QString arquivo = UserDefaults::filePath();
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General\n");
    UserDefaults::aoRecusar = [](const UserDefaults::Falha &) {};
    UserDefaults::setValueSemEsperar(QStringLiteral("secao"), QStringLiteral("velha"));
    UserDefaults::setValueSemEsperar(QStringLiteral("outra"), QStringLiteral("velha"));
    UserDefaults::esperarGravacoes();
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"), "[General]\n");
    EXPECT_TRUE(UserDefaults::setString(QStringLiteral("secao"), QStringLiteral("nova")));
    EXPECT_TRUE(UserDefaults::remove(QStringLiteral("outra")));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("secao")), QStringLiteral("nova"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("outra")));
    // A later round must not bring the old values back.
    UserDefaults::setValueSemEsperar(QStringLiteral("grade"), true);
    UserDefaults::esperarGravacoes();
    const QSettings lido(arquivo, QSettings::IniFormat);
    EXPECT_EQ(lido.value(QStringLiteral("secao")).toString(), QStringLiteral("nova"));
    EXPECT_FALSE(lido.contains(QStringLiteral("outra")));
    UserDefaults::aoRecusar = nullptr;
}

TEST_F(UserDefaultsTest, ValuesHeldForAFileThatIsNoLongerThePreferencesFileAreNotWrittenAnywhere)
{
    const QString antiga = home.file(QStringLiteral("antiga"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(antiga));
    home.write(QStringLiteral("antiga/quenvar/preferencias.ini"), "[General\n");
    UserDefaults::aoRecusar = [](const UserDefaults::Falha &) {};
    UserDefaults::setValueSemEsperar(QStringLiteral("secao"), QStringLiteral("velha"));
    UserDefaults::esperarGravacoes();
    UserDefaults::aoRecusar = nullptr;
    // The config home moves and the old one goes, as a test's scratch home does.
    ASSERT_TRUE(QDir(antiga).removeRecursively());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file(QStringLiteral("nova"))));
    UserDefaults::setValueSemEsperar(QStringLiteral("grade"), true);
    UserDefaults::esperarGravacoes();
    EXPECT_FALSE(QFileInfo::exists(antiga));
    const QSettings lido(UserDefaults::filePath(), QSettings::IniFormat);
    EXPECT_EQ(lido.allKeys(), QStringList{QStringLiteral("grade")});
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("secao")));
}

// A preferences file kept elsewhere and linked in (a dotfiles folder, say) stays linked, and
// a private file (the inbox may keep its tokens there) stays private.
TEST_F(UserDefaultsTest, AWriteWithoutWaitingKeepsTheFilesLinkAndPermissions)
{
    const QString arquivo = UserDefaults::filePath();
    const QString alvo = home.file(QStringLiteral("dotfiles/preferencias.ini"));
    home.write(QStringLiteral("dotfiles/preferencias.ini"), "[General]\nidioma=pt-BR\n");
    ASSERT_TRUE(QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    ASSERT_TRUE(QFile::link(alvo, arquivo));

    UserDefaults::setValueSemEsperar(QStringLiteral("secao"), QStringLiteral("geral"));
    UserDefaults::esperarGravacoes();
    EXPECT_TRUE(QFileInfo(arquivo).isSymLink());
    EXPECT_EQ(QFileInfo(arquivo).symLinkTarget(), alvo);
    const QFileDevice::Permissions permissoes = QFile::permissions(alvo);
    EXPECT_TRUE(permissoes.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissoes
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther));
    const QSettings lido(alvo, QSettings::IniFormat);
    EXPECT_EQ(lido.value(QStringLiteral("secao")).toString(), QStringLiteral("geral"));
    EXPECT_EQ(lido.value(QStringLiteral("idioma")).toString(), QStringLiteral("pt-BR"));
    EXPECT_EQ(QDir(home.file(QStringLiteral("dotfiles"))).entryList(QDir::Files),
              QStringList{QStringLiteral("preferencias.ini")});
}

// The process ends right after its last wait; what windows store as they close then (and
// what was pending before it) must be in the file. "fast" death tests fork without exec, so
// the child writes into this test's scratch home.
TEST_F(UserDefaultsTest, EveryValueStoredUpToTheProcesssEndIsInItsFile)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    // No worker thread may be running when the child is forked.
    UserDefaults::esperarGravacoes();
    EXPECT_EXIT(
        {
            UserDefaults::setValueSemEsperar(QStringLiteral("antes"), QStringLiteral("a"));
            UserDefaults::encerrar();
            UserDefaults::setValueSemEsperar(QStringLiteral("molduras/Ajustes"),
                                             QStringLiteral("fechou"));
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "");
    const QSettings lido(UserDefaults::filePath(), QSettings::IniFormat);
    EXPECT_EQ(lido.value(QStringLiteral("antes")).toString(), QStringLiteral("a"));
    EXPECT_EQ(lido.value(QStringLiteral("molduras/Ajustes")).toString(), QStringLiteral("fechou"));
}

// The reads below are answered from what was read before for as long as the file keeps its
// signature; each case reads once first so that a later read could be given the old answer.

TEST_F(UserDefaultsTest, AValueWrittenHereReadsBackAtOnceEvenAtTheSameSize)
{
    struct Via
    {
        const char *nome;
        std::function<void(const QString &)> gravar;
    };
    const QString chave = QStringLiteral("letra");
    const QList<Via> vias = {
        {"setString", [&](const QString &v) { ASSERT_TRUE(UserDefaults::setString(chave, v)); }},
        {"setValueSemEsperar",
         [&](const QString &v) {
             UserDefaults::setValueSemEsperar(chave, v);
             UserDefaults::esperarGravacoes();
         }},
        {"gravarIni",
         [&](const QString &v) {
             ASSERT_TRUE(UserDefaults::gravarIni(UserDefaults::filePath(),
                                                 [&](QSettings &s) { s.setValue(chave, v); }));
         }},
    };
    for (const Via &via : vias) {
        SCOPED_TRACE(via.nome);
        via.gravar(QStringLiteral("a"));
        ASSERT_EQ(UserDefaults::string(chave), QStringLiteral("a"));
        for (const char *letra : {"b", "c", "d"}) {
            via.gravar(QString::fromLatin1(letra));
            EXPECT_EQ(UserDefaults::string(chave), QString::fromLatin1(letra));
            EXPECT_TRUE(UserDefaults::contains(chave));
        }
        ASSERT_TRUE(UserDefaults::remove(chave));
        EXPECT_FALSE(UserDefaults::contains(chave));
        EXPECT_FALSE(UserDefaults::value(chave).isValid());
    }
}

TEST_F(UserDefaultsTest, AFileChangedByAnotherWriterIsReadAnewWithTheTypesQSettingsGives)
{
    const QString arquivo = UserDefaults::filePath();
    const QString relativo = QStringLiteral(".config/quenvar/preferencias.ini");
    const QByteArray antes = "[General]\nidioma=pt-BR\nlinguas=pt-BR, en\n"
                             "ponto=@Variant(\\0\\0\\0\\x19\\0\\0\\0\\x1\\0\\0\\0\\x2)\n";
    struct Mudanca
    {
        const char *nome;
        std::function<void(const QByteArray &)> escrever;
        QByteArray depois;
    };
    const QList<Mudanca> mudancas = {
        // Another instance or an editor puts a new file in its place, at the same size.
        {"renamed over",
         [&](const QByteArray &bytes) {
             const QString ao = arquivo + QStringLiteral(".novo");
             QFile novo(ao);
             ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
             ASSERT_EQ(novo.write(bytes), bytes.size());
             novo.close();
             // A time QSettings' own check tells apart from the old file's, however fast the
             // two writes came.
             ASSERT_TRUE(novo.open(QIODevice::ReadWrite));
             ASSERT_TRUE(novo.setFileTime(QFileInfo(arquivo).lastModified().addSecs(5),
                                          QFileDevice::FileModificationTime));
             novo.close();
             ASSERT_EQ(std::rename(QFile::encodeName(ao).constData(),
                                   QFile::encodeName(arquivo).constData()),
                       0);
         },
         "[General]\nidioma=en-US\nlinguas=en, pt-BR\n"
         "ponto=@Variant(\\0\\0\\0\\x19\\0\\0\\0\\x3\\0\\0\\0\\x4)\n"},
        {"rewritten in place at another size",
         [&](const QByteArray &bytes) { home.write(relativo, bytes); },
         "[General]\nidioma=fr\nlinguas=fr\n"},
        {"removed", [&](const QByteArray &) { ASSERT_TRUE(QFile::remove(arquivo)); }, {}},
    };
    const QStringList chaves = {QStringLiteral("idioma"),
                                QStringLiteral("linguas"),
                                QStringLiteral("ponto"),
                                QStringLiteral("ausente")};
    const auto conferir = [&] {
        const QSettings s(arquivo, QSettings::IniFormat);
        for (const QString &chave : chaves) {
            SCOPED_TRACE(chave.toStdString());
            // Twice: the second answer is the kept one.
            for (int vez = 0; vez < 2; ++vez) {
                const QVariant lido = UserDefaults::value(chave);
                EXPECT_EQ(lido, s.value(chave));
                EXPECT_EQ(lido.typeId(), s.value(chave).typeId());
                EXPECT_EQ(UserDefaults::contains(chave), s.contains(chave));
            }
        }
    };
    for (const Mudanca &m : mudancas) {
        SCOPED_TRACE(m.nome);
        home.write(relativo, antes);
        conferir();
        ASSERT_EQ(UserDefaults::value(QStringLiteral("ponto")).typeId(), QMetaType::QPoint);
        m.escrever(m.depois);
        if (HasFatalFailure())
            return;
        conferir();
        EXPECT_NE(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("pt-BR"));
    }
}

TEST_F(UserDefaultsTest, AConfigHomeMovedBetweenTwoReadsGivesTheOtherFilesValues)
{
    home.write(QStringLiteral("casa1/quenvar/preferencias.ini"), "[General]\nidioma=pt-BR\n");
    home.write(QStringLiteral("casa2/quenvar/preferencias.ini"), "[General]\nidioma=en-US\n");
    home.write(QStringLiteral("lar1/.config/quenvar/preferencias.ini"), "[General]\nidioma=fr\n");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file(QStringLiteral("casa1"))));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("pt-BR"));
    // A value of the same length, so only its bytes tell the two apart.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file(QStringLiteral("casa2"))));
    EXPECT_EQ(UserDefaults::filePath(),
              home.file(QStringLiteral("casa2/quenvar/preferencias.ini")));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("en-US"));
    // Unset, the config home follows HOME.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.file(QStringLiteral("lar1"))));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idioma")), QStringLiteral("fr"));
    qputenv("HOME", QFile::encodeName(home.file(QStringLiteral("lar2"))));
    EXPECT_EQ(UserDefaults::filePath(),
              home.file(QStringLiteral("lar2/.config/quenvar/preferencias.ini")));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("idioma")));
}

TEST_F(UserDefaultsTest, ValuesStoredWithoutWaitingAreReadBeforeTheyLand)
{
    const QString arquivo = UserDefaults::filePath();
    home.write(QStringLiteral(".config/quenvar/preferencias.ini"),
               "[General]\nselecao=antes\nfiltro=todos\n");
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("antes"));
    EXPECT_TRUE(UserDefaults::contains(QStringLiteral("filtro")));
    {
        // The worker waits for the lock every writer of the file takes.
        QLockFile trava(arquivo + QStringLiteral(".lock"));
        ASSERT_TRUE(trava.lock());
        UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("depois"));
        UserDefaults::setValueSemEsperar(QStringLiteral("filtro"), QVariant());
        EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("depois"));
        EXPECT_FALSE(UserDefaults::contains(QStringLiteral("filtro")));
        EXPECT_EQ(QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("selecao")),
                  QStringLiteral("antes"))
            << "the value was to be still on its way";
    }
    UserDefaults::esperarGravacoes();
    EXPECT_EQ(QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("selecao")),
              QStringLiteral("depois"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("depois"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("filtro")));
}
