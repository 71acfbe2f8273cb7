#include "base/navigation/UsoDoLancador.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QList>
#include <QVariantMap>

#include "platform/UserDefaults.h"

namespace UsoDoLancador {

namespace {

Armazem armazemDasPreferencias()
{
    return {[](const QString &chave) { return UserDefaults::value(chave); },
            [](const QString &chave, const QVariant &valor) {
                UserDefaults::setValueSemEsperar(chave, valor);
            }};
}

bool ehNumeroDoUso(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The stored dictionary, or nothing when any value of it is not a list of numbers.
std::optional<QHash<QString, QList<double>>> dicionarioDoUso()
{
    const QVariant valor = padrao().ler ? padrao().ler(kChave) : QVariant();
    if (valor.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QHash<QString, QList<double>> out;
    const QVariantMap mapa = valor.toMap();
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QList<double> numeros;
        for (const QVariant &n : it.value().toList()) {
            if (!ehNumeroDoUso(n))
                return std::nullopt;
            numeros.append(n.toDouble());
        }
        out.insert(it.key(), numeros);
    }
    return out;
}

// A count read from storage: fractions dropped, kept within the integer range, 0 for NaN.
int vezesDe(double numero)
{
    if (std::isnan(numero))
        return 0;
    const double limite = double(std::numeric_limits<int>::max());
    return int(std::clamp(std::trunc(numero), -limite, limite));
}

} // namespace

Armazem &padrao()
{
    static Armazem armazem = armazemDasPreferencias();
    return armazem;
}

void restaurarPadrao()
{
    padrao() = armazemDasPreferencias();
}

void lancou(const QString &id, const QDateTime &agora)
{
    QHash<QString, QList<double>> dicionario
        = dicionarioDoUso().value_or(QHash<QString, QList<double>>{});
    const QList<double> antes = dicionario.value(id);
    const int vezes = antes.isEmpty() ? 1 : vezesDe(antes.first()) + 1;
    dicionario.insert(id, {double(vezes), double(agora.toMSecsSinceEpoch()) / 1000.0});
    if (dicionario.size() > kMaximo) {
        // Entries without a time count as the oldest.
        const auto tempo = [](const QList<double> &n) {
            return n.size() >= 2 ? n.at(1) : -std::numeric_limits<double>::infinity();
        };
        QList<QPair<double, QString>> porTempo;
        for (auto it = dicionario.cbegin(); it != dicionario.cend(); ++it)
            porTempo.append({tempo(it.value()), it.key()});
        std::sort(porTempo.begin(), porTempo.end());
        const qsizetype excesso = dicionario.size() - kMaximo;
        for (qsizetype i = 0; i < excesso; ++i)
            dicionario.remove(porTempo.at(i).second);
    }
    QVariantMap gravado;
    for (auto it = dicionario.cbegin(); it != dicionario.cend(); ++it) {
        QVariantList numeros;
        for (const double n : it.value())
            numeros.append(n);
        gravado.insert(it.key(), numeros);
    }
    if (padrao().gravar)
        padrao().gravar(kChave, gravado);
}

Tabela ler()
{
    Tabela out;
    const std::optional<QHash<QString, QList<double>>> dicionario = dicionarioDoUso();
    if (!dicionario)
        return out;
    for (auto it = dicionario->cbegin(); it != dicionario->cend(); ++it) {
        if (it.value().size() != 2)
            continue;
        out.insert(it.key(), Uso{vezesDe(it.value().at(0)), it.value().at(1)});
    }
    return out;
}

} // namespace UsoDoLancador
