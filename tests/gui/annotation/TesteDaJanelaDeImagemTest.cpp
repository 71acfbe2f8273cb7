#include "gui/annotation/TesteDaJanelaDeImagem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

#include "base/annotation/EstadoDaImagem.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

// The run in this process, its scratch folder under a temporary folder of the test's own.
class TesteDaJanelaDeImagemTest : public HomeTest
{
protected:
    void SetUp() override
    {
        m_tmpdir = qgetenv("TMPDIR");
        m_tinhaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
        QDir().mkpath(home.file(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(home.file(QStringLiteral("tmp"))));
    }
    void TearDown() override
    {
        if (m_tinhaTmpdir)
            qputenv("TMPDIR", m_tmpdir);
        else
            qunsetenv("TMPDIR");
    }

    // A soft gradient with no red in it, so a red mark stands out.
    QString imagem(QSize tamanho) const
    {
        QImage i(tamanho, QImage::Format_RGB32);
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                i.setPixel(x, y, qRgb(40 + 60 * x / i.width(), 90 + 60 * y / i.height(), 170));
        const QString caminho = home.file(QStringLiteral("entrada.png"));
        EXPECT_TRUE(i.save(caminho));
        return caminho;
    }

    struct Rodada
    {
        int status = -1;
        QStringList linhas;
    };

    Rodada rodar(const QString &entrada, const std::function<void(int)> &antesDaJanela = {})
    {
        QString saida;
        QTextStream s(&saida);
        Rodada r;
        r.status = TesteDaJanelaDeImagem::rodar(
            entrada, home.file(QStringLiteral("out.png")), s, antesDaJanela);
        r.linhas = saida.split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    QStringList pastasDeRascunho() const
    {
        return QDir(home.file(QStringLiteral("tmp")))
            .entryList({QStringLiteral("anotacoes-*")}, QDir::AllEntries | QDir::Hidden);
    }

    // Some of the five preferences set as a user left them, the others absent.
    static void preferenciasDoUsuario()
    {
        UserDefaults::setString(QStringLiteral("imagem.cor"), QStringLiteral("azul"));
        UserDefaults::setValue(QStringLiteral("imagem.traco"), 4);
        UserDefaults::setString(QStringLiteral("imagem.fundo"), QStringLiteral("#112233"));
    }
    static void conferirPreferenciasDoUsuario()
    {
        EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.cor")), QStringLiteral("azul"));
        EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.traco")), QStringLiteral("4"));
        EXPECT_EQ(UserDefaults::string(QStringLiteral("imagem.fundo")), QStringLiteral("#112233"));
        EXPECT_FALSE(UserDefaults::contains(QStringLiteral("imagem.ferramenta")));
        EXPECT_FALSE(UserDefaults::contains(QStringLiteral("imagem.fundoReserva")));
    }

    QByteArray m_tmpdir;
    bool m_tinhaTmpdir = false;
};

TEST_F(TesteDaJanelaDeImagemTest,
       ASmallImagePassesEveryCheckFromTheDefaultsAndLeavesTheUsersChoices)
{
    preferenciasDoUsuario();
    const Rodada r = rodar(imagem({400, 250}));
    const QString todas = r.linhas.join(u'\n');
    EXPECT_EQ(r.status, 0) << todas.toStdString();
    ASSERT_FALSE(r.linhas.isEmpty());
    EXPECT_EQ(r.linhas.last(), QStringLiteral("tudo certo"));
    // At 100 % the window is shorter than the screen, so the size check is made too.
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("ok   a imagem abre no maior tamanho permitido")))
        << todas.toStdString();
    EXPECT_EQ(r.linhas.filter(QRegularExpression(QStringLiteral("^ok   \\S"))).size(), 86);
    EXPECT_EQ(r.linhas.size(), 87);
    EXPECT_TRUE(pastasDeRascunho().isEmpty());
    conferirPreferenciasDoUsuario();
}

TEST_F(TesteDaJanelaDeImagemTest, FailedChecksAreCountedInTheSummaryAndTheStatusWhileTheRestRuns)
{
    // No scratch folder can be made under a file: nothing the windows write lands anywhere.
    home.write(QStringLiteral("arquivo"), "não é pasta");
    qputenv("TMPDIR", QFile::encodeName(home.file(QStringLiteral("arquivo"))));
    const Rodada r = rodar(imagem({400, 250}));
    const qsizetype falhas = r.linhas.filter(QRegularExpression(QStringLiteral("^FALHOU "))).size();
    EXPECT_GE(falhas, 3);
    EXPECT_EQ(r.status, falhas);
    ASSERT_FALSE(r.linhas.isEmpty());
    EXPECT_EQ(r.linhas.last(), QStringLiteral("falhas: %1").arg(falhas));
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("FALHOU ⌘⏎ envia para a demanda")));
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("FALHOU imagem pequena fica em 100%")));
    // The later windows still ran.
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("ok   nome curto fica inteiro")));
    EXPECT_EQ(r.linhas.filter(QRegularExpression(QStringLiteral("^(ok   |FALHOU )\\S"))).size(),
              r.linhas.size() - 1);
}

TEST_F(TesteDaJanelaDeImagemTest,
       AWindowThatCannotOpenStopsTheRunButTheFolderGoesAndTheChoicesComeBack)
{
    preferenciasDoUsuario();
    const QString entrada = imagem({400, 250});
    QFile::Permissions permissoes;
    const Rodada r = rodar(entrada, [&](int janela) {
        if (janela != 3)
            return;
        const QStringList pastas = pastasDeRascunho();
        ASSERT_EQ(pastas.size(), 1);
        permissoes = QFileInfo(home.file(QStringLiteral("tmp/") + pastas.first())).permissions();
        QFile::remove(entrada);
    });
    EXPECT_EQ(r.status, 1);
    const QFile::Permissions deOutros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(permissoes & deOutros, QFile::Permissions());
    EXPECT_TRUE(permissoes.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Windows 1 and 2 ran and nothing was summed up.
    ASSERT_FALSE(r.linhas.isEmpty());
    EXPECT_EQ(r.linhas.last(), QStringLiteral("ok   ⌘Z encolhe a imagem de volta"));
    EXPECT_TRUE(pastasDeRascunho().isEmpty());
    conferirPreferenciasDoUsuario();
}

} // namespace
