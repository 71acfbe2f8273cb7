// The hosting record's defaults, derived values, password, connection test and the
// description for agents. The record itself is read and written with the settings.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/settings/ConexaoDaHospedagem.h"
#include "platform/Keychain.h"
#include "platform/Processes.h"

namespace {

const QString kServico = QStringLiteral("Tarvix — hospedagem");
const QString kConta = QStringLiteral("vps");
// Secret Service lookups that take longer than this count as "no password stored".
constexpr int kEsperaDoChaveiroMs = 5000;

QString expandirTilDaHospedagem(const QString &caminho)
{
    if (caminho == u"~" || caminho.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + caminho.mid(1);
    return caminho;
}

QString paraShell(const QString &texto)
{
    static const QString permitidos = QStringLiteral("@._-/:+~");
    const bool simples = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return c.isLetterOrNumber() || permitidos.contains(c);
    });
    if (simples)
        return texto;
    QString dentro = texto;
    dentro.replace(u'\'', QStringLiteral("'\\''"));
    return QLatin1Char('\'') + dentro + QLatin1Char('\'');
}

// ssh reads a destination that begins with "-" as an option, whatever the quoting.
bool seguroParaSsh(const QString &texto)
{
    if (texto.startsWith(u'-'))
        return false;
    return std::none_of(
        texto.begin(), texto.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString usuarioDeLogin(const Hospedagem &h)
{
    return h.usuario.isEmpty() ? QStringLiteral("root") : h.usuario;
}

QString enderecoAparado(const Hospedagem &h)
{
    return Utils::Strings::trimmedSpacesAndTabs(h.endereco);
}

// Keychain answers come on an event loop; the main thread must not spin a nested one, so each
// question runs on a thread of its own with its own loop. Secret Service questions that take
// longer than the wait get `seNaoResponder`.
template <typename T>
T perguntarAoChaveiro(T seNaoResponder,
                      const std::function<void(std::function<void(T)>)> &perguntar)
{
    T resposta = seNaoResponder;
    QThread *pergunta = QThread::create([&resposta, &perguntar] {
        QEventLoop loop;
        bool respondeu = false;
        perguntar([&](T r) {
            resposta = std::move(r);
            respondeu = true;
            loop.quit();
        });
        if (!respondeu) {
            QTimer::singleShot(kEsperaDoChaveiroMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The finished job deleted itself later; let that happen before the thread ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    pergunta->start();
    pergunta->wait();
    delete pergunta;
    return resposta;
}

// The test also refuses white space: ssh would split nothing, but a user or host with blanks
// is never a login.
bool seguroNoTeste(const QString &texto)
{
    return seguroParaSsh(texto)
           && std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); });
}

// The askpass script's folder: private to the user, never the shared temporary folder.
QString baseDoScript()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    Config::ensureDirectory();
    return Config::directory();
}

// Prints the password that ssh's child finds in its environment; holds no secret itself.
void escreverScript(const QString &caminho)
{
    const QByteArray conteudo = "#!/bin/sh\nprintf '%s\\n' \"$TVX_SENHA_DA_VPS\"\n";
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0700);
    if (fd < 0)
        return;
    qsizetype escrito = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, conteudo.size() - escrito);
        if (n <= 0)
            break;
        escrito += n;
    }
    ::fchmod(fd, 0700);
    ::close(fd);
}

QStringList linhasDaSaida(const QByteArray &saida)
{
    const QString texto = QString::fromUtf8(saida).trimmed();
    QStringList linhas;
    for (const QString &linha :
         texto.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        if (!linha.startsWith(QLatin1String("Warning:")))
            linhas << linha;
    }
    return linhas;
}

constexpr int kCarenciaDoSshMs = 2'000;

ConexaoDaHospedagem::ResultadoDoTeste
testarAgora(const Hospedagem &h,
            const std::optional<QString> &senha,
            const ConexaoDaHospedagem::ExecucaoDoSsh &execucao)
{
    const QString endereco = enderecoAparado(h);
    if (endereco.isEmpty())
        return {false, tr(QStringLiteral("Falta o endereço."))};
    if (!seguroNoTeste(usuarioDeLogin(h)) || !seguroNoTeste(endereco))
        return {false, tr(QStringLiteral("Endereço inválido."))};

    QStringList argumentos{QStringLiteral("-o"),
                           QStringLiteral("ConnectTimeout=8"),
                           QStringLiteral("-o"),
                           QStringLiteral("StrictHostKeyChecking=accept-new"),
                           QStringLiteral("-p"),
                           QString::number(h.porta)};
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removed with its script when the test ends, whatever the outcome.
    std::optional<QTemporaryDir> pastaDoScript;
    if (h.autenticacao == u"senha") {
        if (!senha || senha->isEmpty())
            return {false, tr(QStringLiteral("Falta a senha."))};
        pastaDoScript.emplace(baseDoScript() + QStringLiteral("/tvx-askpass-XXXXXX"));
        const QString script = pastaDoScript->path() + QStringLiteral("/tvx-askpass-")
                               + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                               + QStringLiteral(".sh");
        if (pastaDoScript->isValid())
            escreverScript(script);
        ambiente.insert(QStringLiteral("SSH_ASKPASS"), script);
        ambiente.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
        const QString display = ambiente.value(QStringLiteral("DISPLAY"));
        ambiente.insert(QStringLiteral("DISPLAY"),
                        display.isEmpty() ? QStringLiteral(":0") : display);
        ambiente.insert(QStringLiteral("TVX_SENHA_DA_VPS"), *senha);
        argumentos << QStringLiteral("-o")
                   << QStringLiteral("PreferredAuthentications=password,keyboard-interactive")
                   << QStringLiteral("-o") << QStringLiteral("PubkeyAuthentication=no")
                   << QStringLiteral("-o") << QStringLiteral("NumberOfPasswordPrompts=1");
    } else {
        const QString caminho = expandirTilDaHospedagem(h.chave);
        if (!QFileInfo::exists(caminho))
            return {false, tr(QStringLiteral("Não achei a chave em %@."), h.chave)};
        argumentos << QStringLiteral("-o") << QStringLiteral("BatchMode=yes")
                   << QStringLiteral("-o") << QStringLiteral("IdentitiesOnly=yes")
                   << QStringLiteral("-i") << caminho;
    }
    argumentos << h.destinoSSH() << QStringLiteral("echo ok; uname -sr");

    QProcess ssh;
    ssh.setProgram(execucao.programa);
    ssh.setArguments(argumentos);
    ssh.setProcessEnvironment(ambiente);
    ssh.setStandardInputFile(QProcess::nullDevice());
    ssh.setProcessChannelMode(QProcess::MergedChannels);
    Platform::Processes::grupoProprio(ssh);
    ssh.start();
    if (!ssh.waitForStarted(-1))
        return {false, ssh.errorString()};
    // Waiting reads the pipe as it fills, so a chatty child never stalls.
    if (!ssh.waitForFinished(execucao.limiteMs)) {
        Platform::Processes::pararGrupo(ssh, kCarenciaDoSshMs);
        return {false,
                tr(QStringLiteral("Não conectou: %@"), tr(QStringLiteral("tempo esgotado")))};
    }
    const QStringList linhas = linhasDaSaida(ssh.readAll());
    const int status = ssh.exitStatus() == QProcess::NormalExit ? ssh.exitCode() : -1;
    if (status == 0 && !linhas.isEmpty() && linhas.first() == u"ok")
        return {
            true,
            tr(QStringLiteral("Conectou: %@"), linhas.size() > 1 ? linhas.at(1) : h.destinoSSH())};
    return {
        false,
        tr(QStringLiteral("Não conectou: %@"),
           linhas.isEmpty() ? QStringLiteral("código ") + QString::number(status) : linhas.last())};
}

} // namespace

Hospedagem Hospedagem::padrao()
{
    return Hospedagem{QString(),
                      QStringLiteral("root"),
                      22,
                      QStringLiteral("chave"),
                      QStringLiteral("~/.ssh/id_ed25519"),
                      QString(),
                      QString(),
                      std::nullopt};
}

Hospedagem Hospedagem::atual()
{
    return Config::load().hospedagem.value_or(padrao());
}

bool Hospedagem::senhaGuardada()
{
    return perguntarAoChaveiro<bool>(false, [](auto responder) {
        Keychain::ler(kServico, kConta, [responder](const Keychain::Leitura &leitura) {
            responder(leitura.status == Keychain::Status::ok);
        });
    });
}

std::optional<QString> ConexaoDaHospedagem::lerSenha()
{
    return perguntarAoChaveiro<std::optional<QString>>(std::nullopt, [](auto responder) {
        Keychain::ler(kServico, kConta, [responder](const Keychain::Leitura &leitura) {
            if (leitura.status != Keychain::Status::ok) {
                responder(std::nullopt);
                return;
            }
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString texto = utf8.decode(leitura.dados);
            responder(utf8.hasError() ? std::nullopt : std::optional<QString>(texto));
        });
    });
}

void ConexaoDaHospedagem::gravarSenha(const QString &senha)
{
    perguntarAoChaveiro<bool>(false, [](auto responder) {
        Keychain::apagar(
            kServico, kConta, [responder](Keychain::Status, const QString &) { responder(true); });
    });
    if (senha.isEmpty())
        return;
    perguntarAoChaveiro<bool>(false, [senha](auto responder) {
        Keychain::gravar(kServico,
                         kConta,
                         senha.toUtf8(),
                         [responder](Keychain::Status, const QString &) { responder(true); });
    });
}

QFuture<ConexaoDaHospedagem::ResultadoDoTeste>
ConexaoDaHospedagem::testar(const Hospedagem &h,
                            const std::optional<QString> &senha,
                            const ConexaoDaHospedagem::ExecucaoDoSsh &execucao)
{
    return QtConcurrent::run([h, senha, execucao] { return testarAgora(h, senha, execucao); });
}

bool Hospedagem::ligada() const
{
    return habilitada.value_or(true);
}

bool Hospedagem::configurada() const
{
    return !enderecoAparado(*this).isEmpty();
}

QString Hospedagem::destinoSSH() const
{
    return usuarioDeLogin(*this) + QLatin1Char('@') + enderecoAparado(*this);
}

QJsonObject Hospedagem::paraAgentes(bool senhaGuardada) const
{
    if (!ligada())
        return QJsonObject{
            {QStringLiteral("habilitada"), false},
            {QStringLiteral("configurada"), false},
            {QStringLiteral("aviso"),
             QStringLiteral("Hospedagem desligada nos Ajustes: não há servidor padrão. Siga as "
                            "instruções do projeto sobre onde publicar.")}};

    const bool porChave = autenticacao != u"senha";
    QString aviso = QStringLiteral(
        "A VPS não roda o Tarvix: o app e os agentes continuam no seu computador. Ela é só o "
        "destino onde os agentes publicam o que precisa ficar acessível pela web, como sites, "
        "APIs e painéis.");
    QJsonObject o{{QStringLiteral("habilitada"), true},
                  {QStringLiteral("configurada"), configurada()},
                  {QStringLiteral("endereco"), endereco},
                  {QStringLiteral("usuario"), usuario},
                  {QStringLiteral("porta"), porta},
                  {QStringLiteral("autenticacao"),
                   porChave ? QStringLiteral("chave") : QStringLiteral("senha")},
                  {QStringLiteral("dominio"), dominio},
                  {QStringLiteral("notas"), notas}};
    const QString caminhoDaChave = expandirTilDaHospedagem(chave);
    if (porChave) {
        o.insert(QStringLiteral("chave"), caminhoDaChave);
    } else {
        o.insert(QStringLiteral("senhaGuardada"), senhaGuardada);
        o.insert(
            QStringLiteral("senhaNoKeychain"),
            QJsonObject{{QStringLiteral("servico"), kServico}, {QStringLiteral("conta"), kConta}});
    }
    if (seguroParaSsh(usuarioDeLogin(*this)) && seguroParaSsh(enderecoAparado(*this))) {
        const QString porta_ = QString::number(porta);
        o.insert(QStringLiteral("ssh"),
                 porChave ? QStringLiteral("ssh -i %1 -p %2 %3")
                                .arg(paraShell(caminhoDaChave), porta_, paraShell(destinoSSH()))
                          : QStringLiteral("ssh -p %1 %2").arg(porta_, paraShell(destinoSSH())));
    } else {
        aviso += QStringLiteral(
            " Sem comando ssh: o usuário ou o endereço começa com \"-\" ou tem caracteres de "
            "controle; corrija em Ajustes › Hospedagem.");
    }
    o.insert(QStringLiteral("aviso"), aviso);
    return o;
}
