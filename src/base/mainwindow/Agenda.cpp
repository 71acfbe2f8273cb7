#include "base/mainwindow/Agenda.h"

#include <optional>

#include "base/config/Traducao.h"

namespace Agendas {

QString rawValue(Agenda agenda)
{
    switch (agenda) {
    case Agenda::ontem:
        return QStringLiteral("ontem");
    case Agenda::hoje:
        return QStringLiteral("hoje");
    case Agenda::amanha:
        return QStringLiteral("amanha");
    }
    return {};
}

QDateTime data(Agenda agenda, const QDateTime &agora)
{
    const QDate hoje = agora.toLocalTime().date();
    const int passo = agenda == Agenda::ontem ? -1 : agenda == Agenda::amanha ? 1 : 0;
    return hoje.addDays(passo).startOfDay();
}

QString rotulo(Agenda agenda)
{
    switch (agenda) {
    case Agenda::ontem:
        return tr(QStringLiteral("Ontem"));
    case Agenda::hoje:
        return tr(QStringLiteral("Hoje"));
    case Agenda::amanha:
        return tr(QStringLiteral("Amanhã"));
    }
    return {};
}

} // namespace Agendas

namespace ChaveDoDia {

namespace {
const QString kPrefixo = QStringLiteral("dia-");
const QString kFormato = QStringLiteral("yyyy-MM-dd");
} // namespace

QString deData(const QDate &dia)
{
    return kPrefixo + dia.toString(kFormato);
}

QString deMomento(const QDateTime &momento)
{
    return deData(momento.toLocalTime().date());
}

std::optional<QDate> dia(const QString &chave)
{
    if (!chave.startsWith(kPrefixo))
        return std::nullopt;
    const QDate d = QDate::fromString(chave.mid(kPrefixo.size()), kFormato);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace ChaveDoDia
