#include "platform/Keychain.h"

#include <qt6keychain/keychain.h>
#include <sys/stat.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Keychain {

namespace {

bool g_somenteArquivo = false;

// The file holds {"service": {"account": "<base64 secret>"}}.
struct FileStore
{
    QJsonObject root;
    QString erro;
};

FileStore readStore()
{
    FileStore store;
    QFile file(arquivoReserva());
    if (!file.exists())
        return store;
    if (!file.open(QIODevice::ReadOnly)) {
        store.erro = file.errorString();
        return store;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!doc.isObject()) {
        store.erro = QStringLiteral("o arquivo do chaveiro está ilegível");
        return store;
    }
    store.root = doc.object();
    return store;
}

QString writeStore(const QJsonObject &root)
{
    const QString path = arquivoReserva();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("não consegui criar a pasta do chaveiro");
    // Created private from the start: the secret must never sit in a readable file.
    const mode_t previous = umask(077);
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    umask(previous);
    if (!opened)
        return file.errorString();
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.commit())
        return file.errorString();
    return {};
}

Leitura readFromFile(const QString &servico, const QString &conta)
{
    const FileStore store = readStore();
    if (!store.erro.isEmpty())
        return {Status::falha, {}, store.erro};
    const QJsonValue item = store.root.value(servico).toObject().value(conta);
    if (!item.isString())
        return {Status::naoEncontrado, {}, {}};
    return {Status::ok, QByteArray::fromBase64(item.toString().toLatin1()), {}};
}

QString changeFile(const QString &servico, const QString &conta, const QByteArray *dados)
{
    FileStore store = readStore();
    if (!store.erro.isEmpty())
        return store.erro;
    QJsonObject accounts = store.root.value(servico).toObject();
    if (dados)
        accounts.insert(conta, QString::fromLatin1(dados->toBase64()));
    else
        accounts.remove(conta);
    if (accounts.isEmpty())
        store.root.remove(servico);
    else
        store.root.insert(servico, accounts);
    return writeStore(store.root);
}

Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Status::ok;
    case QKeychain::EntryNotFound:
        return Status::naoEncontrado;
    default:
        return Status::falha;
    }
}

} // namespace

QString arquivoReserva()
{
    return QDir::homePath() + QStringLiteral("/.quenvar/chaveiro.json");
}

void definirSomenteArquivoParaTeste(bool somenteArquivo)
{
    g_somenteArquivo = somenteArquivo;
}

bool usaServicoSecreto()
{
    if (g_somenteArquivo)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

void ler(const QString &servico, const QString &conta, AoLer aoLer)
{
    if (!usaServicoSecreto()) {
        aoLer(readFromFile(servico, conta));
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(servico);
    job->setKey(conta);
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [aoLer](QKeychain::Job *finished) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        aoLer({statusOf(read->error()), read->binaryData(), read->errorString()});
    });
    job->start();
}

void gravar(const QString &servico,
            const QString &conta,
            const QByteArray &dados,
            AoGravar aoGravar)
{
    if (!usaServicoSecreto()) {
        const QString erro = changeFile(servico, conta, &dados);
        aoGravar(erro.isEmpty() ? Status::ok : Status::falha, erro);
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(servico);
    job->setKey(conta);
    job->setBinaryData(dados);
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [aoGravar](QKeychain::Job *finished) {
        aoGravar(statusOf(finished->error()), finished->errorString());
    });
    job->start();
}

void apagar(const QString &servico, const QString &conta, AoGravar aoGravar)
{
    if (!usaServicoSecreto()) {
        const Leitura existing = readFromFile(servico, conta);
        if (existing.status != Status::ok) {
            aoGravar(existing.status, existing.erro);
            return;
        }
        const QString erro = changeFile(servico, conta, nullptr);
        aoGravar(erro.isEmpty() ? Status::ok : Status::falha, erro);
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(servico);
    job->setKey(conta);
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [aoGravar](QKeychain::Job *finished) {
        aoGravar(statusOf(finished->error()), finished->errorString());
    });
    job->start();
}

} // namespace Keychain
