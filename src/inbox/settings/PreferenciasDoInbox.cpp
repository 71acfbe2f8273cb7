#include "inbox/settings/PreferenciasDoInbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

#include "base/core/FileIO.h"
#include "platform/UserDefaults.h"

namespace {

// Makes the file exist as a regular file readable and writable by its owner only, in a folder
// created for the owner only; an existing file is tightened. False when it cannot be written.
bool prepararArquivoPrivado(const QString &arquivo)
{
    if (!Utils::IO::ensureFolder(QFileInfo(arquivo).absolutePath()))
        return false;
    const QByteArray caminho = QFile::encodeName(arquivo);
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

QString escolherArquivoDasPreferencias(const QString &suite)
{
    // A suite that is there stays the store even when it does not read or cannot be
    // written: the fallback would show none of its settings and take their changes.
    const QFileInfo info(suite);
    if (prepararArquivoPrivado(suite) || info.exists() || info.isSymLink())
        return suite;
    // The fallback then holds the tokens too.
    const QString padrao = UserDefaults::filePath();
    prepararArquivoPrivado(padrao);
    return padrao;
}

QVariant lerDasPreferencias(const QString &arquivo, const QString &chave)
{
    const QSettings s(arquivo, QSettings::IniFormat);
    return s.value(chave);
}

} // namespace

QString PreferenciasDoInbox::arquivoDaSuite()
{
    return UserDefaults::configHome() + QStringLiteral("/quenvar/") + suite
           + QStringLiteral(".ini");
}

PreferenciasDoInbox PreferenciasDoInbox::padrao()
{
    static QMutex mutex;
    static QString suiteVista;
    static QString escolhido;
    const QString suiteAgora = arquivoDaSuite();
    const QMutexLocker trava(&mutex);
    if (suiteAgora != suiteVista || !QFileInfo::exists(escolhido)) {
        suiteVista = suiteAgora;
        escolhido = escolherArquivoDasPreferencias(suiteAgora);
    }
    return PreferenciasDoInbox(escolhido);
}

PreferenciasDoInbox::PreferenciasDoInbox(QString arquivo)
    : m_arquivo(std::move(arquivo))
{}

std::optional<QString> PreferenciasDoInbox::texto(const QString &chave) const
{
    const QVariant v = lerDasPreferencias(m_arquivo, chave);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> PreferenciasDoInbox::booleano(const QString &chave) const
{
    const QVariant v = lerDasPreferencias(m_arquivo, chave);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // The INI file keeps a Boolean as text, which is what a later launch reads.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return false;
    }
    return std::nullopt;
}

std::optional<QStringList> PreferenciasDoInbox::textos(const QString &chave) const
{
    const QSettings s(m_arquivo, QSettings::IniFormat);
    const QVariant v = s.value(chave);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    // A list of one is written as its only text, and an empty list as no value at all.
    if (v.typeId() == QMetaType::QString)
        return QStringList{v.toString()};
    if (!v.isValid() && s.contains(chave))
        return QStringList{};
    return std::nullopt;
}

std::optional<QByteArray> PreferenciasDoInbox::bytes(const QString &chave) const
{
    const QVariant v = lerDasPreferencias(m_arquivo, chave);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QVariantMap> PreferenciasDoInbox::mapa(const QString &chave) const
{
    const QVariant v = lerDasPreferencias(m_arquivo, chave);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

bool PreferenciasDoInbox::contem(const QString &chave) const
{
    const QSettings s(m_arquivo, QSettings::IniFormat);
    return s.contains(chave);
}

bool PreferenciasDoInbox::definir(const QString &chave, const QVariant &valor)
{
    return UserDefaults::gravarIni(m_arquivo, [&](QSettings &s) { s.setValue(chave, valor); });
}

bool PreferenciasDoInbox::remover(const QString &chave)
{
    return UserDefaults::gravarIni(m_arquivo, [&](QSettings &s) { s.remove(chave); });
}
