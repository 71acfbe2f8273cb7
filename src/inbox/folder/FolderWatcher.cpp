#include "inbox/folder/FolderWatcher.h"

#include <algorithm>
#include <filesystem>

#include <QDir>
#include <QFileInfo>

#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "base/net/HttpClient.h"
#include "inbox/clients/Uploader.h"
#include "inbox/settings/AppSettings.h"
#include "platform/Trash.h"

namespace {

constexpr int kEsperaAposMudancaNaPastaMs = 1000;
constexpr int kIntervaloDaVarreduraMs = 60 * 1000;
constexpr qint64 kIdadeParaAssentarMs = 2000;

bool candidatoDaPasta(const QString &pasta, const QString &nome)
{
    if (nome.startsWith(u'.') || nome.startsWith(u'~'))
        return false;
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto >= 0 && nome.mid(ponto + 1).contains(QStringLiteral("tmp")))
        return false;
    // The entry itself, not what a link points to.
    std::error_code erro;
    const auto estado = std::filesystem::symlink_status(
        std::filesystem::path(QFile::encodeName(pasta + u'/' + nome).toStdString()), erro);
    return !erro && std::filesystem::is_regular_file(estado);
}

} // namespace

FolderWatcher &FolderWatcher::shared()
{
    static FolderWatcher *instancia = new FolderWatcher;
    return *instancia;
}

FolderWatcher::FolderWatcher(QObject *parent)
    : QObject(parent)
    , m_envio([](const QString &arquivo) { return Uploader::sendFile(arquivo); })
    , m_relogio([] { return QDateTime::currentDateTimeUtc(); })
{
    m_aposMudanca.setSingleShot(true);
    m_aposMudanca.setInterval(kEsperaAposMudancaNaPastaMs);
    m_retryTimer.setInterval(kIntervaloDaVarreduraMs);
    connect(&m_aposMudanca, &QTimer::timeout, this, &FolderWatcher::scan);
    connect(&m_retryTimer, &QTimer::timeout, this, &FolderWatcher::scan);
}

void FolderWatcher::definirEsperasParaTeste(int aposMudanca, int entreVarreduras)
{
    m_aposMudanca.setInterval(aposMudanca);
    m_retryTimer.setInterval(entreVarreduras);
}

void FolderWatcher::restart(const QString &path)
{
    stop();
    m_watchedPath = path;
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        definirResultado(traduzido(QStringLiteral("Pasta não encontrada")));
        return;
    }
    auto *fonte = new QFileSystemWatcher(this);
    if (!fonte->addPath(path)) {
        delete fonte;
        definirResultado(traduzido(QStringLiteral("Sem acesso à pasta")));
        return;
    }
    m_source = fonte;
    // Each change (re)starts the wait, so a burst of changes gives one scan.
    connect(fonte, &QFileSystemWatcher::directoryChanged, this, [this] { m_aposMudanca.start(); });
    m_retryTimer.start();
    QMetaObject::invokeMethod(this, &FolderWatcher::scan, Qt::QueuedConnection);
}

void FolderWatcher::stop()
{
    delete m_source;
    m_source = nullptr;
    m_retryTimer.stop();
    m_aposMudanca.stop();
}

QStringList FolderWatcher::collectFiles(const QString &pasta)
{
    QStringList nomes;
    const QStringList entradas = QDir(pasta).entryList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &nome : entradas) {
        if (candidatoDaPasta(pasta, nome))
            nomes << nome;
    }
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        const QList<uint> ca = a.normalized(QString::NormalizationForm_C).toUcs4();
        const QList<uint> cb = b.normalized(QString::NormalizationForm_C).toUcs4();
        return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end());
    });
    QStringList caminhos;
    for (const QString &nome : nomes)
        caminhos << pasta + u'/' + nome;
    return caminhos;
}

FolderWatcher::Marca FolderWatcher::marcaDe(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return {info.size(), info.lastModified().toUTC()};
}

void FolderWatcher::scan()
{
    if (m_scanning)
        return;
    m_scanning = true;
    const QString pasta = m_watchedPath;
    const QStringList candidatos = collectFiles(pasta);
    definirPendentes(int(candidatos.size()));
    // Forget files that left or changed: they are taken afresh.
    for (auto it = m_enviadosSemLixeira.begin(); it != m_enviadosSemLixeira.end();) {
        if (!candidatos.contains(it->first) || marcaDe(it->first) != it->second)
            it = m_enviadosSemLixeira.erase(it);
        else
            ++it;
    }
    enviarProximo(pasta, candidatos);
}

void FolderWatcher::enviarProximo(const QString &pasta, QStringList restantes)
{
    while (!restantes.isEmpty()) {
        const QString arquivo = restantes.takeFirst();
        if (m_enviadosSemLixeira.count(arquivo))
            continue;
        const QDateTime modificado = QFileInfo(arquivo).lastModified().toUTC();
        if (!modificado.isValid())
            continue;
        if (modificado.msecsTo(m_relogio()) <= kIdadeParaAssentarMs)
            continue; // still being written, perhaps; a later scan takes it
        const Marca marca = marcaDe(arquivo);
        Utils::Async::quandoPronto(
            this, m_envio(arquivo), [this, pasta, arquivo, marca, restantes](bool enviado) {
                const QString nome = QFileInfo(arquivo).fileName();
                if (enviado) {
                    if (!Trash::move(arquivo))
                        m_enviadosSemLixeira[arquivo] = marca;
                    definirResultado(::tr(QStringLiteral("Enviado: %@"), nome));
                } else {
                    QString falha = ::tr(QStringLiteral("Falha: %@"), nome);
                    // No upload leaves for a refused address: the line says which and why.
                    if (const auto recusa
                        = HttpClient::recusaDoToken(AppSettings::shared().apiUrl()))
                        falha += QStringLiteral(" — ") + *recusa;
                    definirResultado(falha);
                }
                enviarProximo(pasta, restantes);
            });
        return;
    }
    terminarVarredura(pasta);
}

void FolderWatcher::terminarVarredura(const QString &pasta)
{
    definirPendentes(int(collectFiles(pasta).size()));
    m_scanning = false;
}

void FolderWatcher::definirPendentes(int count)
{
    if (count == m_pendingCount)
        return;
    m_pendingCount = count;
    emit pendingCountChanged(count);
}

void FolderWatcher::definirResultado(const QString &texto)
{
    m_lastResult = texto;
    emit lastResultChanged(texto);
}
