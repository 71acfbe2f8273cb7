#include "base/settings/PreferenciasDaMoldura.h"

#include <cmath>

#include "platform/UserDefaults.h"

namespace {

// A whole number that a label or a pixel count may hold.
bool cabeEmInteiro(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1e9;
}

} // namespace

const QList<PreferenciasDaMoldura::Regua> &PreferenciasDaMoldura::reguas()
{
    static const QList<Regua> tabela = {
        {Medida::espessura,
         QStringLiteral("moldura.espessura"),
         QStringLiteral("Espessura"),
         1.0,
         0.5,
         4.0,
         0.5},
        {Medida::opacidade,
         QStringLiteral("moldura.opacidade"),
         QStringLiteral("Opacidade"),
         1.0,
         0.1,
         1.0,
         0.05},
        {Medida::raio, QStringLiteral("moldura.raio"), QStringLiteral("Cantos"), 9.0, 0, 18, 1},
        {Medida::recuo,
         QStringLiteral("moldura.recuo"),
         QStringLiteral("Recuo da borda"),
         3.0,
         0,
         10,
         1},
    };
    return tabela;
}

const PreferenciasDaMoldura::Regua &PreferenciasDaMoldura::regua(Medida medida)
{
    return reguas().at(int(medida));
}

double PreferenciasDaMoldura::valor(Medida medida)
{
    const Regua &r = regua(medida);
    const QVariant guardado = UserDefaults::value(r.chave);
    if (!guardado.isValid())
        return r.padrao;
    bool ok = false;
    const QString texto = guardado.toString().trimmed();
    // The INI file keeps numbers as text; "nan" and "inf" are read as what they say.
    const double v = texto.toDouble(&ok);
    if (ok)
        return v;
    const QString minusculo = texto.toLower();
    if (minusculo == u"nan")
        return std::nan("");
    if (minusculo == u"inf" || minusculo == u"+inf")
        return INFINITY;
    if (minusculo == u"-inf")
        return -INFINITY;
    return r.padrao;
}

QString PreferenciasDaMoldura::rotulo(Medida medida, double v)
{
    static const QString traco = QStringLiteral("—");
    switch (medida) {
    case Medida::espessura:
        if (!cabeEmInteiro(v))
            return traco;
        return QString::asprintf("%.1f", v) + QStringLiteral(" pt");
    case Medida::opacidade:
        if (!cabeEmInteiro(v * 100))
            return traco;
        return QString::number(qint64(v * 100)) + u'%';
    case Medida::raio:
    case Medida::recuo:
        if (!cabeEmInteiro(v))
            return traco;
        return QString::number(qint64(v)) + QStringLiteral(" pt");
    }
    return traco;
}

int PreferenciasDaMoldura::passosDaRegua(Medida medida)
{
    const Regua &r = regua(medida);
    return int(std::lround((r.maximo - r.minimo) / r.passo));
}

int PreferenciasDaMoldura::passoNaRegua(Medida medida, double v)
{
    const Regua &r = regua(medida);
    if (std::isnan(v) || v <= r.minimo)
        return 0;
    if (v >= r.maximo)
        return passosDaRegua(medida);
    return int(std::lround((v - r.minimo) / r.passo));
}

double PreferenciasDaMoldura::valorDoPasso(Medida medida, int passo)
{
    const Regua &r = regua(medida);
    // Rounded to the step's hundredths, so 0.1 + 9 × 0.05 reads 0.55 and not 0.5500000001.
    return std::round((r.minimo + passo * r.passo) * 100) / 100;
}

int PreferenciasDaMoldura::recuoEmPixels(double v)
{
    if (!cabeEmInteiro(v))
        return int(regua(Medida::recuo).padrao);
    return int(v);
}

PreferenciasDaMoldura &PreferenciasDaMoldura::shared()
{
    static PreferenciasDaMoldura *unica = new PreferenciasDaMoldura;
    return *unica;
}

PreferenciasDaMoldura::PreferenciasDaMoldura(QObject *parent)
    : QObject(parent)
{}

void PreferenciasDaMoldura::definir(Medida medida, double v)
{
    UserDefaults::setValueSemEsperar(regua(medida).chave, v);
    emit mudou();
}

void PreferenciasDaMoldura::restaurar()
{
    for (const Regua &r : reguas())
        UserDefaults::setValueSemEsperar(r.chave, r.padrao);
    emit mudou();
}
