// The hosting record's defaults, derived values, password check and the description for
// agents. The record itself is read and written with the settings.

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include "base/config/Config.h"
#include "base/core/Strings.h"
#include "platform/Keychain.h"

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
    // The keychain answers on an event loop; the agent API asks on the main thread and must
    // not spin a nested loop there, so the question goes to a thread of its own.
    bool guardada = false;
    QThread *pergunta = QThread::create([&guardada] {
        QEventLoop loop;
        bool respondeu = false;
        Keychain::ler(kServico, kConta, [&](const Keychain::Leitura &leitura) {
            guardada = leitura.status == Keychain::Status::ok;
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
    return guardada;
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
        "A VPS não roda o Tarvix: o app e os agentes continuam no seu Mac. Ela é só o destino "
        "onde os agentes publicam o que precisa ficar acessível pela web, como sites, APIs e "
        "painéis.");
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
