#include "base/tasks/CoresDasEtiquetas.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/core/FileIO.h"

namespace {

std::optional<CoresDasEtiquetas::Mapa> g_guardadas;

std::optional<CoresDasEtiquetas::Mapa> decodificarCores(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    CoresDasEtiquetas::Mapa mapa;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        mapa.insert(it.key(), it.value().toString());
    }
    return mapa;
}

int posicao(const QString &nome)
{
    const QList<CoresDasEtiquetas::Cor> &cores = CoresDasEtiquetas::paleta();
    for (qsizetype i = 0; i < cores.size(); ++i) {
        if (cores[i].nome == nome)
            return int(i);
    }
    return -1;
}

} // namespace

const QList<CoresDasEtiquetas::Cor> &CoresDasEtiquetas::paleta()
{
    static const QList<Cor> cores{
        {QStringLiteral("vermelho"), QColor(255, 59, 48)},
        {QStringLiteral("laranja"), QColor(255, 149, 0)},
        {QStringLiteral("amarelo"), QColor(255, 204, 0)},
        {QStringLiteral("verde"), QColor(52, 199, 89)},
        {QStringLiteral("menta"), QColor(0, 199, 190)},
        {QStringLiteral("petróleo"), QColor(48, 176, 199)},
        {QStringLiteral("ciano"), QColor(50, 173, 230)},
        {QStringLiteral("azul"), QColor(0, 122, 255)},
        {QStringLiteral("índigo"), QColor(88, 86, 214)},
        {QStringLiteral("roxo"), QColor(175, 82, 222)},
        {QStringLiteral("rosa"), QColor(255, 45, 85)},
        {QStringLiteral("marrom"), QColor(162, 132, 94)},
    };
    return cores;
}

QString CoresDasEtiquetas::url()
{
    return Config::directory() + QStringLiteral("/etiquetas-cores.json");
}

CoresDasEtiquetas::Mapa &CoresDasEtiquetas::guardadas()
{
    if (!g_guardadas) {
        const auto bytes = Utils::IO::readFile(url());
        g_guardadas = bytes ? decodificarCores(bytes.value()).value_or(Mapa()) : Mapa();
    }
    return *g_guardadas;
}

int CoresDasEtiquetas::derivado(const QString &tag)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : tag.toUtf8()) {
        hash ^= quint64(quint8(byte));
        hash *= 0x100000001b3ULL;
    }
    return int(hash % quint64(paleta().size()));
}

int CoresDasEtiquetas::indice(const QString &tag)
{
    const Mapa &mapa = guardadas();
    const auto it = mapa.constFind(tag);
    if (it != mapa.constEnd()) {
        const int at = posicao(it.value());
        if (at >= 0)
            return at;
    }
    return derivado(tag);
}

void CoresDasEtiquetas::definir(const QString &tag, int indice)
{
    const int n = int(paleta().size());
    Mapa mapa = guardadas();
    mapa.insert(tag, paleta()[((indice % n) + n) % n].nome);
    gravar(mapa);
}

void CoresDasEtiquetas::mover(const QString &de, const std::optional<QString> &para)
{
    Mapa mapa = guardadas();
    if (!mapa.contains(de))
        return;
    const QString cor = mapa.take(de);
    if (para && !mapa.contains(*para))
        mapa.insert(*para, cor);
    gravar(mapa);
}

void CoresDasEtiquetas::gravar(const Mapa &mapa)
{
    // The choice holds for this run even when the file cannot take it.
    g_guardadas = mapa;
    if (!ArquivoIlegivel::podeGravar(QStringLiteral("cores"), url(), [](const QByteArray &bytes) {
            return decodificarCores(bytes).has_value();
        }))
        return;
    QJsonObject object;
    for (auto it = mapa.begin(); it != mapa.end(); ++it)
        object.insert(it.key(), it.value());
    Config::ensureDirectory();
    (void)Utils::IO::saveToFile(url(), QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void CoresDasEtiquetas::redefinirParaTeste()
{
    g_guardadas.reset();
}
