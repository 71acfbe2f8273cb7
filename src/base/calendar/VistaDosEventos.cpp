#include "base/calendar/VistaDosEventos.h"

#include <algorithm>

#include <QSet>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/DestaqueDoSeletor.h"
#include "base/core/Dobra.h"

namespace VistaDosEventos {

QString dia(const QDate &data)
{
    return DateFormatter::daInterface(QStringLiteral("EEEddMM")).string(data);
}

QString quando(const Evento &evento, const QDateTime &agora)
{
    const std::optional<QDateTime> inicio = Evento::data(evento.start);
    if (!inicio)
        return {};
    const QDateTime local = inicio->toLocalTime();
    const QDate hoje = agora.toLocalTime().date();
    QString texto;
    if (local.date() == hoje)
        texto = traduzido(QStringLiteral("hoje"));
    else if (local.date() == hoje.addDays(1))
        texto = traduzido(QStringLiteral("amanhã"));
    else
        texto = dia(local.date());
    if (evento.allDay)
        return texto;
    return texto + QLatin1Char(' ')
           + DateFormatter::daInterface(QStringLiteral("HHmm")).string(local);
}

bool recusado(const Evento &evento)
{
    return evento.selfResponseStatus == QStringLiteral("declined");
}

QString ajuda(const Evento &evento)
{
    QStringList partes;
    if (evento.calendarName)
        partes.append(*evento.calendarName);
    if (evento.location && !evento.location->isEmpty())
        partes.append(*evento.location);
    return partes.join(QStringLiteral(" · "));
}

std::optional<QUrl> endereco(const Evento &evento)
{
    // The address comes from the calendar service: only a web page is opened.
    if (!evento.htmlLink)
        return std::nullopt;
    const QUrl url(*evento.htmlLink, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")))
        return std::nullopt;
    return url;
}

// ---------------------------------------------------------------- the project picker

QList<std::optional<QString>> opcoes(const QString &busca, const QStringList &projetos)
{
    QList<std::optional<QString>> out;
    const QString termo = DestaqueDoSeletor::chave(busca);
    if (termo.isEmpty()) {
        out.append(std::nullopt);
        for (const QString &p : projetos)
            out.append(p);
        return out;
    }
    QList<std::optional<QString>> depois;
    for (const QString &p : projetos) {
        const QString nome = Dobra::simples(p);
        if (nome.startsWith(termo))
            out.append(p);
        else if (nome.contains(termo))
            depois.append(p);
    }
    return out + depois;
}

int destaqueInicial(const QStringList &projetos, const std::optional<QString> &ligado)
{
    const qsizetype i = ligado ? projetos.indexOf(*ligado) : -1;
    return i >= 0 ? int(i) + 1 : 0;
}

QString alcance(const Evento &evento)
{
    return traduzido(evento.serie() == evento.id
                         ? QStringLiteral("Evento avulso")
                         : QStringLiteral("Vale para todas as ocorrências da série"));
}

QString vazioDoSeletor(const QString &busca)
{
    return tr(QStringLiteral("Nenhum projeto com “%@”."), busca);
}

Escolha escolha(const std::optional<QString> &opcao, const std::optional<QString> &ligado)
{
    return !opcao || opcao == ligado ? Escolha::desligar : Escolha::ligar;
}

// ---------------------------------------------------------------- the menu

QList<ItemDoMenu> menu(const std::optional<QString> &manual, const std::optional<QString> &projeto)
{
    QList<ItemDoMenu> out{{ItemDoMenu::Tipo::ligar, traduzido(QStringLiteral("Ligar a projeto…"))}};
    if (manual)
        out.append({ItemDoMenu::Tipo::desligar, tr(QStringLiteral("Desligar de %@"), *manual)});
    else if (projeto)
        out.append({ItemDoMenu::Tipo::pelasPalavras,
                    tr(QStringLiteral("Em %@ pelas palavras do título"), *projeto)});
    return out;
}

// ---------------------------------------------------------------- the event picker

QList<QDate> diasDaJanela(const QDate &aPartirDe)
{
    QList<QDate> out;
    for (int i = 0; i < kDiasDaJanela; ++i) {
        const QDate d = aPartirDe.addDays(i);
        if (d.isValid())
            out.append(d);
    }
    return out;
}

QList<Evento> eventosDaJanela(const QMap<QString, AgendaDoGoogle::Dia> &dias,
                              const QDate &aPartirDe,
                              const QDateTime &agora,
                              const QString &busca)
{
    const bool deHoje = aPartirDe == agora.toLocalTime().date();
    QSet<QString> vistos;
    QList<Evento> out;
    for (const QDate &d : diasDaJanela(aPartirDe)) {
        const auto it = dias.constFind(AgendaDoGoogle::chave(d.startOfDay()));
        if (it == dias.constEnd())
            continue;
        QList<Evento> doDia = it->eventos;
        std::stable_sort(doDia.begin(), doDia.end(), [](const Evento &a, const Evento &b) {
            const std::optional<QDateTime> ia = Evento::data(a.start);
            const std::optional<QDateTime> ib = Evento::data(b.start);
            if (ia.has_value() != ib.has_value())
                return !ia.has_value();
            return ia && *ia < *ib;
        });
        for (const Evento &e : std::as_const(doDia)) {
            const QString serie = e.serie();
            if (vistos.contains(serie))
                continue;
            // An occurrence already over leaves room for the series' next one.
            if (deHoje) {
                if (const auto fim = Evento::data(e.end); fim && *fim < agora)
                    continue;
            }
            vistos.insert(serie);
            out.append(e);
        }
    }
    const QString termo = DestaqueDoSeletor::chave(busca);
    if (termo.isEmpty())
        return out;
    QList<Evento> achados;
    for (const Evento &e : std::as_const(out)) {
        if (Dobra::simples(e.summary).contains(termo))
            achados.append(e);
    }
    return achados;
}

QString periodo(const QDate &aPartirDe)
{
    const QList<QDate> janela = diasDaJanela(aPartirDe);
    return tr(QStringLiteral("%@ a %@ · evento que se repete vai com a série inteira"),
              dia(aPartirDe),
              dia(janela.isEmpty() ? aPartirDe : janela.last()));
}

QString vazioDaJanela(const QString &busca)
{
    return busca.isEmpty() ? traduzido(
               QStringLiteral("Nenhum evento nesses dias (a agenda pode estar chegando)."))
                           : tr(QStringLiteral("Nenhum evento com “%@”."), busca);
}

} // namespace VistaDosEventos
