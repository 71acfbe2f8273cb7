#include "platform/Keychain.h"

#include <optional>

#include <qt6keychain/keychain.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QThread>

namespace Keychain {

namespace {

bool g_somenteArquivo = false;
// The file is read, changed and written whole; a worker thread may write it while the main
// thread does.
QMutex g_mutexDoArquivoDoChaveiro;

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
    const QMutexLocker lock(&g_mutexDoArquivoDoChaveiro);
    const FileStore store = readStore();
    if (!store.erro.isEmpty())
        return {Status::falha, {}, store.erro};
    const QJsonValue item = store.root.value(servico).toObject().value(conta);
    if (!item.isString())
        return {Status::naoEncontrado, {}, {}};
    return {Status::ok, QByteArray::fromBase64(item.toString().toLatin1()), {}};
}

// Sets (or, without data, removes) one item in the file; the caller holds the lock.
QString
changeStore(FileStore &store, const QString &servico, const QString &conta, const QByteArray *dados)
{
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

QString changeFile(const QString &servico, const QString &conta, const QByteArray &dados)
{
    const QMutexLocker lock(&g_mutexDoArquivoDoChaveiro);
    FileStore store = readStore();
    if (!store.erro.isEmpty())
        return store.erro;
    return changeStore(store, servico, conta, &dados);
}

Resposta removeFromFile(const QString &servico, const QString &conta)
{
    // One lock over the look and the change, so "not found" is the state of the moment.
    const QMutexLocker lock(&g_mutexDoArquivoDoChaveiro);
    FileStore store = readStore();
    if (!store.erro.isEmpty())
        return {Status::falha, store.erro};
    if (!store.root.value(servico).toObject().value(conta).isString())
        return {Status::naoEncontrado, {}};
    const QString erro = changeStore(store, servico, conta, nullptr);
    return {erro.isEmpty() ? Status::ok : Status::falha, erro};
}

// Runs one of the answering operations on this thread's own loop until it answers.
template <typename Answer, typename Start>
Answer esperarNoProprioLaco(Start start)
{
    Q_ASSERT(QThread::currentThread() != QCoreApplication::instance()->thread());
    std::optional<Answer> answer;
    QEventLoop loop;
    start([&](Answer a) {
        answer = std::move(a);
        loop.quit();
    });
    if (!answer)
        loop.exec();
    return *answer;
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
        const QString erro = changeFile(servico, conta, dados);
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
        const Resposta resposta = removeFromFile(servico, conta);
        aoGravar(resposta.status, resposta.erro);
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

Leitura lerAgora(const QString &servico, const QString &conta)
{
    if (!usaServicoSecreto())
        return readFromFile(servico, conta);
    return esperarNoProprioLaco<Leitura>(
        [&](auto pronto) { ler(servico, conta, [pronto](const Leitura &l) { pronto(l); }); });
}

Resposta gravarAgora(const QString &servico, const QString &conta, const QByteArray &dados)
{
    if (!usaServicoSecreto()) {
        const QString erro = changeFile(servico, conta, dados);
        return {erro.isEmpty() ? Status::ok : Status::falha, erro};
    }
    return esperarNoProprioLaco<Resposta>([&](auto pronto) {
        gravar(servico, conta, dados, [pronto](Status status, const QString &erro) {
            pronto(Resposta{status, erro});
        });
    });
}

Resposta apagarAgora(const QString &servico, const QString &conta)
{
    if (!usaServicoSecreto())
        return removeFromFile(servico, conta);
    return esperarNoProprioLaco<Resposta>([&](auto pronto) {
        apagar(servico, conta, [pronto](Status status, const QString &erro) {
            pronto(Resposta{status, erro});
        });
    });
}

} // namespace Keychain
