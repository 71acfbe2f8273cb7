#include "platform/DefaultsTipados.h"

#include <cmath>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "platform/UserDefaults.h"

namespace {

const qint64 kTamanhoMaximoDasPreferencias = 16 * 1024 * 1024;

bool soNumerosFinitos(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array) {
            if (!soNumerosFinitos(item))
                return false;
        }
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!soNumerosFinitos(it.value()))
                return false;
        }
    }
    return true;
}

} // namespace

DefaultsTipados::DefaultsTipados(const QString &folder)
    : DefaultsTipados(folder + QStringLiteral("/defaults.json"), true)
{}

DefaultsTipados::DefaultsTipados(const QString &path, bool)
    : m_path(path)
{
    read();
}

std::optional<DefaultsTipados> DefaultsTipados::suite(const QString &name, const QString &folder)
{
    if (!isValidSuiteName(name))
        return std::nullopt;
    return DefaultsTipados(folder + QStringLiteral("/suites/") + name + QStringLiteral(".json"),
                           true);
}

bool DefaultsTipados::isValidSuiteName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const bool asciiLetterOrDigit = c.unicode() < 128 && c.isLetterOrNumber();
        if (!asciiLetterOrDigit && c != u'.' && c != u'_' && c != u'-')
            return false;
    }
    return true;
}

DefaultsTipados &DefaultsTipados::standard()
{
    static std::unique_ptr<DefaultsTipados> atual;
    const QString folder = defaultFolder();
    if (!atual || QFileInfo(atual->m_path).absolutePath() != folder)
        atual = std::make_unique<DefaultsTipados>(folder);
    return *atual;
}

QString DefaultsTipados::defaultFolder()
{
    return UserDefaults::configHome() + QStringLiteral("/quenvar");
}

void DefaultsTipados::read()
{
    m_values = {};
    m_falha = lerArquivo(m_path, m_values);
    if (m_falha)
        qWarning("preferências: arquivo ilegível — não gravo por cima (%s: %s)",
                 qPrintable(m_path),
                 qPrintable(*m_falha));
}

std::optional<QString> DefaultsTipados::lerArquivo(const QString &path, QJsonObject &values)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() > kTamanhoMaximoDasPreferencias)
        return QStringLiteral("maior que %1 bytes").arg(kTamanhoMaximoDasPreferencias);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError)
        return erro.errorString() + QStringLiteral(" (byte %1)").arg(erro.offset);
    if (!doc.isObject())
        return QStringLiteral("não é um objeto JSON");
    values = doc.object();
    return std::nullopt;
}

bool DefaultsTipados::legivel()
{
    // A file that exists and does not read is kept as it is: what it holds is not lost to a
    // change made over the empty reading. One mended since is read again, and the change
    // goes over what it holds.
    if (!m_falha)
        return true;
    QJsonObject lidos;
    if (lerArquivo(m_path, lidos))
        return false;
    m_falha.reset();
    m_values = lidos;
    return true;
}

bool DefaultsTipados::write(const QJsonObject &values) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray data = QJsonDocument(values).toJson(QJsonDocument::Indented);
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

std::optional<bool> DefaultsTipados::boolean(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

std::optional<double> DefaultsTipados::number(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

std::optional<QString> DefaultsTipados::string(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QJsonArray> DefaultsTipados::list(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    return v.isArray() ? std::optional<QJsonArray>(v.toArray()) : std::nullopt;
}

std::optional<QJsonObject> DefaultsTipados::map(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    return v.isObject() ? std::optional<QJsonObject>(v.toObject()) : std::nullopt;
}

bool DefaultsTipados::setValue(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined() || !soNumerosFinitos(value) || !legivel())
        return false;
    QJsonObject next = m_values;
    next.insert(key, value);
    if (!write(next))
        return false;
    m_values = next;
    return true;
}

bool DefaultsTipados::remove(const QString &key)
{
    if (!legivel())
        return false;
    if (!m_values.contains(key))
        return true;
    QJsonObject next = m_values;
    next.remove(key);
    if (!write(next))
        return false;
    m_values = next;
    return true;
}

bool DefaultsTipados::wipe()
{
    if (QFileInfo::exists(m_path) && !QFile::remove(m_path))
        return false;
    m_values = {};
    m_falha.reset();
    return true;
}
