#include "base/tasks/CoresDasEtiquetas.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Traducao.h"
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
        const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(
            url(), [](const QByteArray &bytes) { return decodificarCores(bytes).has_value(); });
        // A file that does not read shows derived colours and is read again next time, so a
        // mended file is taken as it is and not replaced with this empty reading.
        if (lida.ilegivel()) {
            static Mapa nenhuma;
            nenhuma.clear();
            return nenhuma;
        }
        g_guardadas = lida.estado == ArquivoIlegivel::Leitura::Estado::lido
                          ? decodificarCores(lida.bytes).value_or(Mapa())
                          : Mapa();
    }
    return *g_guardadas;
}

std::optional<ArquivoIlegivel::Falha> CoresDasEtiquetas::recusa()
{
    return ArquivoIlegivel::recusa(QStringLiteral("cores"), url(), [](const QByteArray &bytes) {
        return decodificarCores(bytes).has_value();
    });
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

Result<void> CoresDasEtiquetas::definir(const QString &tag, int indice)
{
    const int n = int(paleta().size());
    Mapa mapa = guardadas();
    mapa.insert(tag, paleta()[((indice % n) + n) % n].nome);
    return gravar(mapa);
}

Result<void> CoresDasEtiquetas::mover(const QString &de, const std::optional<QString> &para)
{
    Mapa mapa = guardadas();
    if (!mapa.contains(de))
        return {};
    const QString cor = mapa.take(de);
    if (para && !mapa.contains(*para))
        mapa.insert(*para, cor);
    return gravar(mapa);
}

Result<void> CoresDasEtiquetas::gravar(const Mapa &mapa)
{
    // A choice the file cannot take is not kept: what shows is what the file holds.
    if (const auto falha = recusa())
        return Result<void>::failure(ArquivoIlegivel::aviso(*falha));
    QJsonObject object;
    for (auto it = mapa.begin(); it != mapa.end(); ++it)
        object.insert(it.key(), it.value());
    Config::ensureDirectory();
    const auto escrito
        = Utils::IO::saveToFile(url(), QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!escrito)
        return Result<void>::failure(::tr(QStringLiteral("não consegui gravar %@."),
                                          QStringLiteral("etiquetas-cores.json")));
    g_guardadas = mapa;
    return {};
}

void CoresDasEtiquetas::redefinirParaTeste()
{
    g_guardadas.reset();
}
