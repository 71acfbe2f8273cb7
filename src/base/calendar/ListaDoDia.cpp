#include "base/calendar/ListaDoDia.h"

#include <QSet>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/calendar/VistaDosEventos.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveMostraPassados = QStringLiteral("agendaMostraPassados");
// An event that ended longer ago than this is hidden unless the user asks for it.
constexpr qint64 kSegundosAteOcultar = 3600;

} // namespace

namespace ListaDoDia {

const DateFormatter &hora()
{
    static const DateFormatter formato = DateFormatter::daInterface(QStringLiteral("HHmm"));
    return formato;
}

Linha linha(const Evento &evento, const QDateTime &agora)
{
    Linha l;
    l.evento = evento;
    l.recusado = evento.selfResponseStatus == QLatin1String("declined");
    l.marca = evento.calendarIcon.value_or(QStringLiteral("•"));
    l.dica = VistaDosEventos::ajuda(evento);
    if (evento.allDay) {
        l.hora = traduzido(QStringLiteral("dia todo"));
        return l;
    }
    const std::optional<QDateTime> inicio = Evento::data(evento.start);
    const std::optional<QDateTime> fim = Evento::data(evento.end);
    QStringList partes;
    for (const std::optional<QDateTime> &t : {inicio, fim})
        if (t)
            partes.append(hora().string(t->toLocalTime()));
    l.hora = partes.join(QStringLiteral("–"));
    l.terminou = fim && *fim < agora;
    l.acontecendo = inicio && fim && *inicio <= agora && agora < *fim;
    return l;
}

Conteudo montar(const std::optional<QList<Evento>> &eventos,
                const std::optional<QString> &falha,
                const QDateTime &agora,
                bool mostraPassados)
{
    Conteudo c;
    const QList<Evento> doDia = AgendaDoGoogle::ordenados(eventos.value_or(QList<Evento>()));
    if (doDia.isEmpty() && !falha)
        return c;
    c.visivel = true;
    const QDateTime limite = agora.addSecs(-kSegundosAteOcultar);
    QSet<QString> antigos;
    for (const Evento &e : doDia) {
        const std::optional<QDateTime> fim = Evento::data(e.end);
        if (fim && *fim < limite) {
            antigos.insert(e.id);
            ++c.passados;
        }
    }
    for (const Evento &e : doDia)
        if (mostraPassados || !antigos.contains(e.id))
            c.linhas.append(linha(e, agora));
    if (falha)
        c.aviso
            = doDia.isEmpty() ? *falha : tr(QStringLiteral("%@ · mostrando o guardado"), *falha);
    return c;
}

QString textoDoBotao(int passados, bool mostraPassados)
{
    if (mostraPassados)
        return traduzido(QStringLiteral("ocultar passados"));
    return trPlural(passados,
                    QStringLiteral("%@ passado"),
                    QStringLiteral("%@ passados"),
                    QString::number(passados));
}

QString dicaDoBotao(bool mostraPassados)
{
    return traduzido(mostraPassados ? QStringLiteral("Esconder o que terminou há mais de uma hora")
                                    : QStringLiteral("Mostrar o que terminou há mais de uma hora"));
}

QDateTime proximoMinuto(const QDateTime &agora)
{
    const QDateTime local = agora.toLocalTime();
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute())).addSecs(60);
}

} // namespace ListaDoDia

MostraPassados &MostraPassados::shared()
{
    static MostraPassados *unico = new MostraPassados;
    return *unico;
}

bool MostraPassados::valor() const
{
    return UserDefaults::value(kChaveMostraPassados).toBool();
}

void MostraPassados::setValor(bool valor)
{
    if (valor == this->valor())
        return;
    UserDefaults::setValueSemEsperar(kChaveMostraPassados, valor);
    emit mudou(valor);
}
