#include "base/report/MarcasDoTexto.h"

#include <algorithm>

#include <QLocale>
#include <QSet>
#include <QTextBoundaryFinder>

#include "base/config/DateFormatter.h"
#include "base/core/Dobra.h"
#include "base/tasks/Tarefa.h"
#include "base/tasks/TextoEsperto.h"

namespace MarcasDoTexto {

namespace {

constexpr qsizetype kEtiquetas = 6;
constexpr qsizetype kDatas = 10;
constexpr qsizetype kRepeticoes = 8;

// The text cut into user-perceived characters.
QStringList caracteresDoTexto(const QString &texto)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, texto);
    qsizetype inicio = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype fim = finder.position();
        out.append(texto.mid(inicio, fim - inicio));
        inicio = fim;
    }
    return out;
}

bool separa(const QString &caractere)
{
    return caractere == QStringLiteral(" ") || caractere == QStringLiteral("\n");
}

QList<Sugestao>
etiquetasQueCasam(const QString &escrito, const QString &texto, const QStringList &conhecidas)
{
    const QString busca = Dobra::simples(escrito);
    const QStringList naFrase = TextoEsperto::interpretar(texto, Tarefa::agora()).tags;
    const QSet<QString> jaPostas(naFrase.cbegin(), naFrase.cend());
    QStringList comecam;
    QStringList contem;
    for (const QString &etiqueta : conhecidas) {
        const QString dobrada = Dobra::simples(etiqueta);
        // The word being typed is itself read as a tag of the phrase; it must stay on offer.
        if (jaPostas.contains(etiqueta) && dobrada != busca)
            continue;
        if (!busca.isEmpty() && !dobrada.contains(busca))
            continue;
        (dobrada.startsWith(busca) ? comecam : contem).append(etiqueta);
    }
    QList<Sugestao> out;
    for (const QString &etiqueta : comecam + contem) {
        if (out.size() == kEtiquetas)
            break;
        const QString marcada = QLatin1Char('#') + etiqueta;
        out.append(Sugestao{marcada, marcada, std::nullopt, std::nullopt});
    }
    return out;
}

std::optional<QDateTime> vencimento(const QString &palavras, const QDateTime &agora)
{
    return TextoEsperto::interpretar(QStringLiteral("x ") + palavras, agora).vence;
}

QList<Sugestao> datasQueCasam(const QString &escrito)
{
    const QDateTime agora = Tarefa::agora();
    const DateFormatter formato = DateFormatter::daInterface(QStringLiteral("EEEdMM"));
    const QString busca = Dobra::simples(escrito);
    QList<Sugestao> out;
    QSet<QString> oferecidas;
    const auto oferecer = [&](const QString &palavras) {
        const auto vence = vencimento(palavras, agora);
        if (!vence)
            return;
        out.append(Sugestao{palavras, palavras, formato.string(*vence), std::nullopt});
        oferecidas.insert(Dobra::simples(palavras));
    };
    if (!escrito.isEmpty())
        oferecer(escrito);
    for (const QString &palavra : vocabularioDeDatas(agora)) {
        const QString dobrada = Dobra::simples(palavra);
        if (!busca.isEmpty() && !dobrada.contains(busca))
            continue;
        if (oferecidas.contains(dobrada))
            continue;
        oferecer(palavra);
    }
    if (out.size() > kDatas)
        out.resize(kDatas);
    return out;
}

// The line with the recurrence word put last, so the grammar reads it as the recurrence.
std::optional<Sugestao> repeticaoDe(const QString &palavra, const QString &texto)
{
    const QString marcada = QLatin1Char('*') + palavra;
    QString frase = texto;
    frase.remove(marcada);
    frase += QLatin1Char(' ') + marcada;
    const Tarefa tarefa = Tarefa::nova(frase, 0, Tarefa::Tipo::tarefa);
    if (!tarefa.repeticaoPadrao)
        return std::nullopt;
    const auto padrao = Repeticao::Padrao::fromJson(*tarefa.repeticaoPadrao);
    if (!padrao)
        return std::nullopt;
    const Repeticao repeticao{tarefa.repeticaoTipo == QStringLiteral("relative")
                                  ? Repeticao::Tipo::relativa
                                  : Repeticao::Tipo::absoluta,
                              *padrao};
    return Sugestao{marcada, marcada, repeticao.descricao(), repeticao};
}

QList<Sugestao> repeticoesQueCasam(const QString &escrito, const QString &texto)
{
    const QString busca = Dobra::simples(escrito);
    QList<Sugestao> out;
    QSet<QString> oferecidas;
    const auto oferecer = [&](const QString &palavra) {
        if (auto sugestao = repeticaoDe(palavra, texto)) {
            oferecidas.insert(Dobra::simples(sugestao->texto));
            out.append(std::move(*sugestao));
        }
    };
    if (!escrito.isEmpty())
        oferecer(escrito);
    for (const QString &palavra : vocabularioDeRepeticoes()) {
        if (!busca.isEmpty() && !Dobra::simples(palavra).contains(busca))
            continue;
        if (oferecidas.contains(Dobra::simples(QLatin1Char('*') + palavra)))
            continue;
        oferecer(palavra);
    }
    if (out.size() > kRepeticoes)
        out.resize(kRepeticoes);
    return out;
}

} // namespace

const QList<QChar> &marcas()
{
    static const QList<QChar> lista{u'#', u'!', u'*'};
    return lista;
}

const QStringList &vocabularioDeRepeticoes()
{
    static const QStringList lista{
        QStringLiteral("diario"),
        QStringLiteral("uteis"),
        QStringLiteral("semanal"),
        QStringLiteral("quinzenal"),
        QStringLiteral("mensal"),
        QStringLiteral("anual"),
    };
    return lista;
}

QStringList vocabularioDeDatas(const QDateTime &agora)
{
    QStringList lista{
        QStringLiteral("hoje"),
        QStringLiteral("amanhã"),
        QStringLiteral("próxima semana"),
        QStringLiteral("próximo mês"),
    };
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    const QDate hoje = agora.date();
    for (int dias = 2; dias <= 6; ++dias) {
        QString nome = portugues.dayName(hoje.addDays(dias).dayOfWeek(), QLocale::LongFormat);
        nome = portugues.toLower(nome.remove(QStringLiteral("-feira")));
        if (!lista.contains(nome))
            lista.append(nome);
    }
    lista << QStringLiteral("em 1 semana") << QStringLiteral("em 2 semanas")
          << QStringLiteral("em 1 mês") << QStringLiteral("próximo ano");
    return lista;
}

std::optional<EmDigitacao> emDigitacao(const QString &texto)
{
    const QStringList chars = caracteresDoTexto(texto);
    for (const QChar marca : marcas()) {
        const qsizetype k = chars.lastIndexOf(QString(marca));
        if (k < 0)
            continue;
        const QStringList resto = chars.mid(k + 1);
        if (std::any_of(resto.cbegin(), resto.cend(), separa))
            continue;
        if (k > 0 && !separa(chars.at(k - 1)))
            continue;
        return EmDigitacao{marca, resto.join(QString())};
    }
    return std::nullopt;
}

QList<Sugestao> sugestoes(const QString &texto, const QStringList &etiquetas)
{
    const auto marca = emDigitacao(texto);
    if (!marca)
        return {};
    if (marca->marca == u'#')
        return etiquetasQueCasam(marca->escrito, texto, etiquetas);
    if (marca->marca == u'!')
        return datasQueCasam(marca->escrito);
    return repeticoesQueCasam(marca->escrito, texto);
}

} // namespace MarcasDoTexto
