#include "base/config/DataRelativa.h"

#include <limits>

#include <QStringList>

#include "base/config/OrdemDaData.h"

namespace DataRelativa {

namespace {

// An optional sign, then ASCII decimal digits; nothing else, no overflow.
std::optional<int> lerInteiro(QStringView s)
{
    bool negativo = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negativo = s.front() == u'-';
        s = s.mid(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    qint64 valor = 0;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
        if (valor > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(negativo ? -valor : valor);
}

bool soDigitosDaData(const QString &s)
{
    for (const QChar c : s) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

struct HoraSeparada
{
    QString resto;
    int hora = 0;
    int minuto = 0;
};

std::optional<HoraSeparada> separarHora(const QString &texto)
{
    QStringList palavras = texto.split(u' ', Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return std::nullopt;
    const QString ultima = palavras.takeLast();
    // A lone word ending in "h" is an offset in hours, handled (or refused) before this.
    if (palavras.isEmpty() && ultima.endsWith(u'h'))
        return std::nullopt;

    QStringList pedacos;
    QString atual;
    for (const QChar c : ultima) {
        if (c == u':' || c == u'h') {
            pedacos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    pedacos << atual;
    if (pedacos.size() < 1 || pedacos.size() > 2)
        return std::nullopt;
    for (const QString &p : std::as_const(pedacos)) {
        if (!soDigitosDaData(p))
            return std::nullopt;
    }

    const QString &h = pedacos[0];
    if (h.isEmpty() || h.size() > 2)
        return std::nullopt;
    const auto hora = lerInteiro(h);
    if (!hora || *hora < 0 || *hora > 23)
        return std::nullopt;

    int minuto = 0;
    if (pedacos.size() == 2) {
        const QString &m = pedacos[1];
        if (m.isEmpty()) {
            if (ultima.contains(u':'))
                return std::nullopt;
        } else {
            const auto lido = m.size() == 2 ? lerInteiro(m) : std::nullopt;
            if (!lido || *lido < 0 || *lido > 59)
                return std::nullopt;
            minuto = *lido;
        }
    }

    static const QStringList conectivos = {QStringLiteral("às"),
                                           QStringLiteral("as"),
                                           QStringLiteral("at"),
                                           QStringLiteral("@"),
                                           QStringLiteral("a")};
    if (!palavras.isEmpty() && conectivos.contains(palavras.last()))
        palavras.removeLast();
    return HoraSeparada{palavras.join(u' '), *hora, minuto};
}

// 1 for Sunday to 7 for Saturday.
std::optional<int> diaDaSemanaDaPalavra(const QString &palavra)
{
    static const QStringList nomes[7] = {
        {"dom", "domingo", "sun", "sunday"},
        {"seg", "segunda", "mon", "monday"},
        {"ter", "terca", "terça", "tue", "tuesday"},
        {"qua", "quarta", "wed", "wednesday"},
        {"qui", "quinta", "thu", "thursday"},
        {"sex", "sexta", "fri", "friday"},
        {"sab", "sabado", "sábado", "sat", "saturday"},
    };
    for (int i = 0; i < 7; ++i) {
        if (nomes[i].contains(palavra))
            return i + 1;
    }
    return std::nullopt;
}

int numeroDoDia(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1; // Qt counts Monday as 1 and Sunday as 7
}

QDateTime meiaNoite(const QDate &d)
{
    return QDateTime(d, QTime(0, 0), Qt::LocalTime);
}

std::optional<Resultado> dataMontada(int ano, int mes, int dia)
{
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12)
        return std::nullopt;
    const QDate d(ano, mes, dia);
    if (!d.isValid() || d.day() != dia || d.month() != mes)
        return std::nullopt;
    return Resultado{meiaNoite(d), false};
}

} // namespace

std::optional<Resultado> interpretar(const QString &texto, const QDateTime &agora)
{
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty())
        return std::nullopt;

    if (t.endsWith(u'h')) {
        const auto horas = lerInteiro(QStringView(t).chopped(1));
        if (horas && *horas >= 1 && *horas <= 24)
            return Resultado{agora.addSecs(qint64(*horas) * 3600), true};
    }

    if (const auto separada = separarHora(t)) {
        QDate dia = agora.toLocalTime().date();
        if (!separada->resto.isEmpty()) {
            const auto resto = interpretar(separada->resto, agora);
            if (!resto || resto->comHora)
                return std::nullopt;
            dia = resto->dia.toLocalTime().date();
        }
        return Resultado{QDateTime(dia, QTime(separada->hora, separada->minuto), Qt::LocalTime),
                         true};
    }

    const QDate hoje = agora.toLocalTime().date();
    static const QStringList hojeP = {"hoje", "hj", "today", "tod"};
    static const QStringList amanha = {"amanhã", "amanha", "amh", "tomo", "tom", "tomorrow"};
    static const QStringList ontem = {"ontem", "yesterday"};
    if (hojeP.contains(t))
        return Resultado{meiaNoite(hoje), false};
    if (amanha.contains(t))
        return Resultado{meiaNoite(hoje.addDays(1)), false};
    if (ontem.contains(t))
        return Resultado{meiaNoite(hoje.addDays(-1)), false};

    if (const auto w = diaDaSemanaDaPalavra(t)) {
        const int d = numeroDoDia(hoje);
        const int passo = *w > d ? *w - d : 7 - (d - *w);
        return Resultado{meiaNoite(hoje.addDays(passo)), false};
    }

    const QChar unidade = t.back();
    if (unidade == u'd' || unidade == u'w' || unidade == u'm' || unidade == u'y') {
        if (const auto n = lerInteiro(QStringView(t).chopped(1))) {
            QDate d;
            if (unidade == u'd')
                d = hoje.addDays(*n);
            else if (unidade == u'w')
                d = hoje.addDays(qint64(*n) * 7);
            else if (unidade == u'm')
                d = hoje.addMonths(*n);
            else
                d = hoje.addYears(*n);
            if (!d.isValid())
                return std::nullopt;
            return Resultado{meiaNoite(d), false};
        }
    }

    const QStringList barras = t.split(u'/', Qt::SkipEmptyParts);
    if ((barras.size() == 2 || barras.size() == 3)
        && std::all_of(barras.cbegin(), barras.cend(), soDigitosDaData)) {
        const auto a = lerInteiro(barras[0]);
        const auto b = lerInteiro(barras[1]);
        if (a && b) {
            const bool mesPrimeiro = OrdemDaData::mesPrimeiro();
            const int dia = mesPrimeiro ? *b : *a;
            const int mes = mesPrimeiro ? *a : *b;
            int ano = hoje.year();
            if (barras.size() == 3) {
                const auto lido = lerInteiro(barras[2]);
                if (!lido)
                    return std::nullopt;
                ano = *lido < 100 ? *lido + 2000 : *lido;
            }
            return dataMontada(ano, mes, dia);
        }
    }

    const QStringList tracos = t.split(u'-', Qt::SkipEmptyParts);
    if (tracos.size() == 3 && std::all_of(tracos.cbegin(), tracos.cend(), soDigitosDaData)) {
        const auto ano = lerInteiro(tracos[0]);
        const auto mes = lerInteiro(tracos[1]);
        const auto dia = lerInteiro(tracos[2]);
        if (ano && mes && dia)
            return dataMontada(*ano, *mes, *dia);
    }
    return std::nullopt;
}

QString formatar(const QDateTime &data,
                 const std::function<QString(const QString &)> &nomeDoDia,
                 bool mesPrimeiro)
{
    static const char *const rotulos[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    const QDate d = data.toLocalTime().date();
    const int dia = d.isValid() ? d.day() : 1;
    const int mes = d.isValid() ? d.month() : 1;
    const int ano = d.isValid() ? d.year() : 0;
    const int semana = d.isValid() ? numeroDoDia(d) : 1;
    const QString rotulo = QString::fromUtf8(rotulos[qBound(0, semana - 1, 6)]);
    const QString nome = nomeDoDia ? nomeDoDia(rotulo) : rotulo;
    const auto doisDigitos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    return QStringLiteral("%1/%2/%3 - %4")
        .arg(doisDigitos(mesPrimeiro ? mes : dia),
             doisDigitos(mesPrimeiro ? dia : mes),
             doisDigitos(((ano % 100) + 100) % 100),
             nome);
}

} // namespace DataRelativa
