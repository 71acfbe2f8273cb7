#include <csignal>

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include "base/settings/ConexaoDaHospedagem.h"
#include "platform/Keychain.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using ResultadoDoSsh = ConexaoDaHospedagem::ResultadoDoTeste;

class HospedagemTest : public HomeTest
{
protected:
    HospedagemTest()
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        QDir().mkpath(pastaDoFalso());
        qputenv("FAKE_SSH_DIR", QFile::encodeName(pastaDoFalso()));
        execucao.programa = QStringLiteral(QUENVAR_TEST_FAKES "/ssh");
        // The limit decides only the test that stops a silent ssh; the others must not meet it.
        execucao.limiteMs = kPrazoDeTesteMs;
    }
    ~HospedagemTest() override
    {
        qunsetenv("FAKE_SSH_DIR");
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    QString pastaDoFalso() const { return home.file(QStringLiteral("falso-ssh")); }
    void roteiro(const QString &nome, const QByteArray &conteudo) const
    {
        home.write(QStringLiteral("falso-ssh/") + nome, conteudo);
    }
    QStringList gravado(const QString &nome) const
    {
        const QByteArray b = home.read(QStringLiteral("falso-ssh/") + nome);
        QStringList linhas = QString::fromUtf8(b).split(u'\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
    bool sshFoiChamado() const
    {
        return QFileInfo::exists(pastaDoFalso() + QStringLiteral("/args"));
    }
    // What the runtime folder holds, so a script left behind shows.
    QStringList noRuntime() const
    {
        return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    ResultadoDoSsh testar(const Hospedagem &h, const std::optional<QString> &senha = std::nullopt)
    {
        QFuture<ResultadoDoSsh> futuro = ConexaoDaHospedagem::testar(h, senha, execucao);
        futuro.waitForFinished();
        return futuro.result();
    }

    static Hospedagem porChave(const QString &endereco = QStringLiteral("203.0.113.5"))
    {
        Hospedagem h = Hospedagem::padrao();
        h.endereco = endereco;
        return h;
    }
    Hospedagem porSenha() const
    {
        Hospedagem h = porChave();
        h.autenticacao = QStringLiteral("senha");
        return h;
    }
    void criarChave() const { home.write(QStringLiteral(".ssh/id_ed25519"), "chave"); }

    ConexaoDaHospedagem::ExecucaoDoSsh execucao;
};

TEST_F(HospedagemTest, KeyLoginRunsSshWithExactlyTheArgumentTable)
{
    criarChave();
    Hospedagem h = porChave(QStringLiteral(" \t203.0.113.5 "));
    h.usuario = QStringLiteral("deploy");
    h.porta = 2222;
    roteiro(QStringLiteral("saida"),
            "Warning: Permanently added '203.0.113.5' (ED25519) to the list of known hosts.\n"
            "ok\nLinux 6.1.0-13-amd64\n");
    EXPECT_EQ(testar(h), (ResultadoDoSsh{true, QStringLiteral("Conectou: Linux 6.1.0-13-amd64")}));
    EXPECT_EQ(gravado(QStringLiteral("args")),
              (QStringList{QStringLiteral("-o"),
                           QStringLiteral("ConnectTimeout=8"),
                           QStringLiteral("-o"),
                           QStringLiteral("StrictHostKeyChecking=accept-new"),
                           QStringLiteral("-p"),
                           QStringLiteral("2222"),
                           QStringLiteral("-o"),
                           QStringLiteral("BatchMode=yes"),
                           QStringLiteral("-o"),
                           QStringLiteral("IdentitiesOnly=yes"),
                           QStringLiteral("-i"),
                           home.file(QStringLiteral(".ssh/id_ed25519")),
                           QStringLiteral("deploy@203.0.113.5"),
                           QStringLiteral("echo ok; uname -sr")}));
    // The application's own environment: no askpass.
    EXPECT_EQ(gravado(QStringLiteral("env")).value(0), QString());
    EXPECT_EQ(gravado(QStringLiteral("env")).value(3), QString());
}

TEST_F(HospedagemTest, PasswordLoginHandsThePasswordToAPrivateScriptThatIsRemovedAfterwards)
{
    const QString senha = QStringLiteral("s3 cr'et \"x\"");
    roteiro(QStringLiteral("perguntar"), "");
    roteiro(QStringLiteral("saida"), "ok\n");
    EXPECT_EQ(testar(porSenha(), senha),
              (ResultadoDoSsh{true, QStringLiteral("Conectou: root@203.0.113.5")}));
    const QStringList args = gravado(QStringLiteral("args"));
    EXPECT_EQ(args.mid(6),
              (QStringList{QStringLiteral("-o"),
                           QStringLiteral("PreferredAuthentications=password,keyboard-interactive"),
                           QStringLiteral("-o"),
                           QStringLiteral("PubkeyAuthentication=no"),
                           QStringLiteral("-o"),
                           QStringLiteral("NumberOfPasswordPrompts=1"),
                           QStringLiteral("root@203.0.113.5"),
                           QStringLiteral("echo ok; uname -sr")}));
    const QStringList env = gravado(QStringLiteral("env"));
    const QString script = env.value(0);
    EXPECT_TRUE(script.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'))
        << script.toStdString();
    EXPECT_TRUE(QFileInfo(script).fileName().startsWith(QLatin1String("tvx-askpass-")));
    EXPECT_TRUE(script.endsWith(QLatin1String(".sh")));
    const QString display = qEnvironmentVariable("DISPLAY");
    EXPECT_EQ(env.mid(1),
              (QStringList{QStringLiteral("force"),
                           display.isEmpty() ? QStringLiteral(":0") : display,
                           senha}));
    // The script printed the password from the environment; it and its folder were private.
    EXPECT_EQ(gravado(QStringLiteral("askpass-disse")), QStringList{senha});
    EXPECT_EQ(gravado(QStringLiteral("askpass-modo")), QStringList{QStringLiteral("700")});
    EXPECT_EQ(gravado(QStringLiteral("askpass-pasta")), QStringList{QStringLiteral("700")});
    EXPECT_FALSE(QFileInfo::exists(script));
    EXPECT_EQ(noRuntime(), QStringList());
}

TEST_F(HospedagemTest, WithoutAPrivateRuntimeFolderTheScriptGoesInTheDataFolder)
{
    qunsetenv("XDG_RUNTIME_DIR");
    roteiro(QStringLiteral("perguntar"), "");
    roteiro(QStringLiteral("saida"), "ok\n");
    EXPECT_TRUE(testar(porSenha(), QStringLiteral("x")).ok);
    const QString script = gravado(QStringLiteral("env")).value(0);
    EXPECT_TRUE(script.startsWith(home.dataFolder() + u'/')) << script.toStdString();
    EXPECT_EQ(gravado(QStringLiteral("askpass-disse")), QStringList{QStringLiteral("x")});
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(script).absolutePath()));
}

TEST_F(HospedagemTest, TheOutcomeIsReadFromTheLinesThatAreNotWarnings)
{
    struct Caso
    {
        QByteArray saida;
        int status;
        ResultadoDoSsh esperado;
    };
    const Caso casos[] = {
        {"ok\n", 0, {true, QStringLiteral("Conectou: root@203.0.113.5")}},
        {"  \nok\r\nLinux 6.1\r\n\n", 0, {true, QStringLiteral("Conectou: Linux 6.1")}},
        {"Warning: Permanently added x.\nWarning: again\n",
         255,
         {false, QStringLiteral("Não conectou: código 255")}},
        {"", 255, {false, QStringLiteral("Não conectou: código 255")}},
        {"bem-vindo\nok\n", 0, {false, QStringLiteral("Não conectou: ok")}},
        {"ok\nLinux\n", 1, {false, QStringLiteral("Não conectou: Linux")}},
        {"Warning: x\nroot@203.0.113.5: Permission denied (publickey).\n",
         255,
         {false, QStringLiteral("Não conectou: root@203.0.113.5: Permission denied (publickey).")}},
        {"\xff\xfeok\n", 0, {false, QStringLiteral("Não conectou: \ufffd\ufffdok")}},
    };
    criarChave();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        roteiro(QStringLiteral("saida"), c.saida);
        roteiro(QStringLiteral("status"), QByteArray::number(c.status));
        EXPECT_EQ(testar(porChave()), c.esperado);
    }
}

TEST_F(HospedagemTest, WhatCannotBeALoginRunsNothing)
{
    struct Caso
    {
        QString endereco;
        QString usuario;
        QString texto;
    };
    const QString invalido = QStringLiteral("Endereço inválido.");
    const Caso casos[] = {
        {QStringLiteral(" \t "), QStringLiteral("root"), QStringLiteral("Falta o endereço.")},
        {QStringLiteral("203.0.113.5"), QStringLiteral("-oProxyCommand=touch x"), invalido},
        {QStringLiteral(" -oProxyCommand=touch x"), QStringLiteral("root"), invalido},
        {QStringLiteral("host name"), QStringLiteral("root"), invalido},
        {QStringLiteral("host\n"), QStringLiteral("root"), invalido},
        {QStringLiteral("203.0.113.5"), QStringLiteral("ro ot"), invalido},
        {QStringLiteral("203.0.113.5"), QStringLiteral("a\x01"), invalido},
    };
    criarChave();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.endereco.toStdString() + " / " + c.usuario.toStdString());
        Hospedagem h = porChave(c.endereco);
        h.usuario = c.usuario;
        EXPECT_EQ(testar(h), (ResultadoDoSsh{false, c.texto}));
        EXPECT_FALSE(sshFoiChamado());
    }
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("x"))));

    // No password: nothing written, nothing run.
    for (const std::optional<QString> &senha :
         {std::optional<QString>(), std::optional(QString())}) {
        EXPECT_EQ(testar(porSenha(), senha),
                  (ResultadoDoSsh{false, QStringLiteral("Falta a senha.")}));
        EXPECT_FALSE(sshFoiChamado());
        EXPECT_EQ(noRuntime(), QStringList());
    }
    // A key file that is not there is named as typed.
    Hospedagem semChave = porChave();
    semChave.chave = QStringLiteral("~/.ssh/nada");
    EXPECT_EQ(testar(semChave),
              (ResultadoDoSsh{false, QStringLiteral("Não achei a chave em ~/.ssh/nada.")}));
    EXPECT_FALSE(sshFoiChamado());
}

// A process that is gone or only waits to be reaped.
bool acabou(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray linha = stat.readAll();
    return linha.mid(linha.lastIndexOf(')') + 2, 1) == "Z";
}

TEST_F(HospedagemTest, AnSshThatNeverAnswersIsStoppedWithWhatItStarted)
{
    roteiro(QStringLiteral("dormir"), "");
    roteiro(QStringLiteral("perguntar"), "");
    execucao.limiteMs = 1500;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(testar(porSenha(), QStringLiteral("x")),
              (ResultadoDoSsh{false, QStringLiteral("Não conectou: tempo esgotado")}));
    // Waiting out the child's child would take its whole sleep of ten minutes: a bound far
    // from both that and the limit tells the two apart however busy the machine is.
    EXPECT_LT(relogio.elapsed(), kPrazoDeTesteMs);
    const QStringList pids = gravado(QStringLiteral("pids")).value(0).split(u' ');
    ASSERT_EQ(pids.size(), 2);
    for (const QString &pid : pids) {
        const QDeadlineTimer prazo(kPrazoDeTesteMs);
        while (!acabou(pid) && !prazo.hasExpired())
            QThread::msleep(20);
        EXPECT_TRUE(acabou(pid)) << pid.toStdString();
    }
    EXPECT_EQ(noRuntime(), QStringList());
}

TEST_F(HospedagemTest, ASshThatCannotStartAnswersWithTheLaunchError)
{
    criarChave();
    execucao.programa = home.file(QStringLiteral("nao-existe/ssh"));
    const ResultadoDoSsh r = testar(porChave());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.texto.isEmpty());
    EXPECT_FALSE(r.texto.startsWith(QStringLiteral("Não conectou")));
}

TEST_F(HospedagemTest, ThePasswordLivesInTheKeychainItemAndAnEmptyOneClearsIt)
{
    EXPECT_FALSE(Hospedagem::senhaGuardada());
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), std::nullopt);
    ConexaoDaHospedagem::gravarSenha(QStringLiteral("çenha"));
    EXPECT_TRUE(Hospedagem::senhaGuardada());
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), QStringLiteral("çenha"));
    const Keychain::Leitura item
        = Keychain::lerAgora(QStringLiteral("Tarvix — hospedagem"), QStringLiteral("vps"));
    EXPECT_EQ(item.dados, QStringLiteral("çenha").toUtf8());
    ConexaoDaHospedagem::gravarSenha(QStringLiteral("outra"));
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), QStringLiteral("outra"));
    ConexaoDaHospedagem::gravarSenha(QString());
    EXPECT_FALSE(Hospedagem::senhaGuardada());
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), std::nullopt);

    // Bytes that are not UTF-8 read as no password.
    ASSERT_EQ(Keychain::gravarAgora(
                  QStringLiteral("Tarvix — hospedagem"), QStringLiteral("vps"), "\xff\xfe")
                  .status,
              Keychain::Status::ok);
    EXPECT_TRUE(Hospedagem::senhaGuardada());
    EXPECT_EQ(ConexaoDaHospedagem::lerSenha(), std::nullopt);
}

// The real client against a real server on loopback, in a scratch folder: a host key and an
// authorised key of its own, key login, and the first-use host entry written.
TEST_F(HospedagemTest, KeyLoginAgainstAScratchSshdOnLoopback)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/sbin/sshd")).isExecutable())
        << "openssh-server is missing (tools/setup installs it)";
    // The server's privilege separation needs its folder, which a booted system makes.
    if (::geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    const QString pasta = home.file(QStringLiteral("sshd"));
    QDir().mkpath(pasta);
    QDir().mkpath(home.file(QStringLiteral(".ssh")));
    QFile::setPermissions(home.file(QStringLiteral(".ssh")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto gerar = [](const QString &arquivo) {
        return QProcess::execute(QStringLiteral("ssh-keygen"),
                                 {QStringLiteral("-q"),
                                  QStringLiteral("-t"),
                                  QStringLiteral("ed25519"),
                                  QStringLiteral("-N"),
                                  QString(),
                                  QStringLiteral("-f"),
                                  arquivo});
    };
    ASSERT_EQ(gerar(pasta + QStringLiteral("/host")), 0);
    ASSERT_EQ(gerar(home.file(QStringLiteral(".ssh/id_ed25519"))), 0);
    home.write(QStringLiteral("sshd/authorized_keys"),
               home.read(QStringLiteral(".ssh/id_ed25519.pub")));

    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const int porta = livre.serverPort();
    livre.close();
    const QString usuario = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    home.write(QStringLiteral("sshd/config"),
               QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\n"
                              "PidFile %2/sshd.pid\nAuthorizedKeysFile %2/authorized_keys\n"
                              "UsePAM no\nStrictModes no\nPasswordAuthentication no\n"
                              "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
                              "AllowUsers %3\n")
                   .arg(porta)
                   .arg(pasta, usuario)
                   .toUtf8());
    QProcess sshd;
    sshd.setProcessChannelMode(QProcess::MergedChannels);
    sshd.start(QStringLiteral("/usr/sbin/sshd"),
               {QStringLiteral("-D"),
                QStringLiteral("-e"),
                QStringLiteral("-f"),
                pasta + QStringLiteral("/config")});
    ASSERT_TRUE(sshd.waitForStarted(kPrazoDeTesteMs));
    QByteArray saidaDoSshd;
    const QDeadlineTimer prazo(kPrazoDeTesteMs);
    while (!saidaDoSshd.contains("Server listening") && !prazo.hasExpired()
           && sshd.state() == QProcess::Running) {
        sshd.waitForReadyRead(100);
        saidaDoSshd += sshd.readAll();
    }
    ASSERT_TRUE(saidaDoSshd.contains("Server listening")) << saidaDoSshd.toStdString();

    // ssh keeps its known hosts under the home of the password database, not $HOME: the
    // client runs through a wrapper that points that one file at the scratch home.
    const QString realDaCasa
        = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_dir) + QStringLiteral("/.ssh");
    const bool realExistia = QFileInfo::exists(realDaCasa);
    execucao.programa
        = home.makeExecutable(QStringLiteral("bin/ssh"),
                              "#!/bin/sh\nexec /usr/bin/ssh -F /dev/null "
                              "-o UserKnownHostsFile=\"$HOME/.ssh/known_hosts\" \"$@\"\n");

    Hospedagem h = porChave(QStringLiteral("127.0.0.1"));
    h.usuario = usuario;
    h.porta = porta;
    const ResultadoDoSsh r = testar(h);

    QProcess uname;
    uname.start(QStringLiteral("uname"), {QStringLiteral("-sr")});
    ASSERT_TRUE(uname.waitForFinished(kPrazoDeTesteMs));
    const QString sistema = QString::fromUtf8(uname.readAllStandardOutput()).trimmed();
    EXPECT_EQ(r, (ResultadoDoSsh{true, QStringLiteral("Conectou: ") + sistema}));
    EXPECT_TRUE(home.read(QStringLiteral(".ssh/known_hosts"))
                    .contains(QStringLiteral("[127.0.0.1]:%1").arg(porta).toUtf8()));
    EXPECT_EQ(QFileInfo::exists(realDaCasa), realExistia);

    sshd.terminate();
    sshd.waitForFinished(kPrazoDeTesteMs);
}

} // namespace
