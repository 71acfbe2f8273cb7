#include "base/missions/RegrasDoPainel.h"

#include <algorithm>

#include <QRegularExpression>
#include <QTimeZone>

#include "base/config/Traducao.h"

namespace RegrasDoPainel {

namespace {

const QString kEsperando = QStringLiteral("aguardando-halvorn");
const QString kAtivo = QStringLiteral("ativo");
const QString kPausado = QStringLiteral("pausado");

} // namespace

const QStringList &ordem()
{
    static const QStringList o{
        kEsperando, kAtivo, kPausado, QStringLiteral("concluido"), QStringLiteral("encerrado")};
    return o;
}

const QStringList &emCurso()
{
    static const QStringList e{kEsperando, kAtivo, kPausado};
    return e;
}

const QStringList &fechadas()
{
    static const QStringList f{QStringLiteral("concluido"), QStringLiteral("encerrado")};
    return f;
}

QList<EntradaDoPlacar> placar(const Missao &missao)
{
    QMap<QString, qint64> contagem;
    if (missao.contagem) {
        contagem = *missao.contagem;
    } else {
        for (const Item &i : missao.itens)
            ++contagem[i.status];
    }
    QList<EntradaDoPlacar> saida;
    for (const QString &s : ordem()) {
        if (contagem.value(s) > 0)
            saida.append({s, contagem.value(s)});
    }
    // QMap keeps its keys in plain string order.
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        if (!ordem().contains(it.key()) && it.value() > 0)
            saida.append({it.key(), it.value()});
    }
    return saida;
}

QString rotulo(const QString &status, qint64 n)
{
    const QString numero = QString::number(n);
    const int contagem = int(std::clamp<qint64>(n, -1000000, 1000000));
    if (status == kEsperando)
        return trPlural(contagem,
                        QStringLiteral("%@ esperando você"),
                        QStringLiteral("%@ esperando você"),
                        numero);
    if (status == kAtivo)
        return trPlural(
            contagem, QStringLiteral("%@ em andamento"), QStringLiteral("%@ em andamento"), numero);
    if (status == kPausado)
        return trPlural(
            contagem, QStringLiteral("%@ pausada"), QStringLiteral("%@ pausadas"), numero);
    if (status == u"concluido")
        return trPlural(
            contagem, QStringLiteral("%@ concluída"), QStringLiteral("%@ concluídas"), numero);
    if (status == u"encerrado")
        return trPlural(
            contagem, QStringLiteral("%@ encerrada"), QStringLiteral("%@ encerradas"), numero);
    return numero + u' ' + status;
}

int emCursoN(const Missao &missao)
{
    return int(std::count_if(missao.itens.cbegin(), missao.itens.cend(), [](const Item &i) {
        return emCurso().contains(i.status);
    }));
}

bool algumEmCurso(const Missao &missao)
{
    return emCursoN(missao) > 0;
}

bool fechada(const Missao &missao)
{
    return fechadas().contains(missao.status.value_or(QString()));
}

QList<OpcaoDaConversa> menuDaConversa(const Missao &missao, const Item &item)
{
    const QString daMissao = missao.status.value_or(QString());
    const bool conversaFechada = fechadas().contains(item.status);
    if (daMissao == kPausado) {
        if (conversaFechada)
            return {{QStringLiteral("Desfazer encerramento"), QStringLiteral("ativa")}};
        return {{QStringLiteral("Encerrar conversa"), QStringLiteral("encerrada")}};
    }
    if (fechadas().contains(daMissao))
        return {};
    QList<OpcaoDaConversa> opcoes;
    if (item.status != kAtivo && item.status != kEsperando)
        opcoes.append({QStringLiteral("Retomar conversa"), QStringLiteral("ativa")});
    if (item.status != kPausado)
        opcoes.append({QStringLiteral("Pausar conversa"), QStringLiteral("pausada")});
    if (!conversaFechada)
        opcoes.append({QStringLiteral("Encerrar conversa"), QStringLiteral("encerrada")});
    return opcoes;
}

Rodape rodape(const Missao &missao)
{
    Rodape r;
    const bool pausada = missao.status == kPausado;
    r.retomar = pausada;
    r.pausar = !pausada && algumEmCurso(missao);
    r.encerrar = algumEmCurso(missao);
    return r;
}

QList<Item> ativas(const Missao &missao)
{
    QList<Item> saida;
    for (const Item &i : missao.itens) {
        if ((i.status == kAtivo || i.status == kEsperando) && i.numero)
            saida.append(i);
    }
    return saida;
}

bool respostaNoCartao(const Item &item, const QSet<QString> &comCartao)
{
    return item.status == kEsperando && comCartao.contains(item.slug.value_or(item.id));
}

QList<QPair<QString, QString>> apurados(const Item &item)
{
    QList<QPair<QString, QString>> saida;
    if (!item.apurado)
        return saida;
    for (auto it = item.apurado->cbegin(); it != item.apurado->cend(); ++it) {
        if (!it.value().texto.isEmpty())
            saida.append({it.key(), it.value().texto});
    }
    return saida;
}

std::optional<QDateTime> lerInstante(const QString &texto)
{
    // Full date, "T", time with colons, optional fraction, then "Z" or an offset.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})\z)"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    const QDateTime lido = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!lido.isValid())
        return std::nullopt;
    return lido;
}

FormaDaHora formaDaHora(const QDateTime &quando, const QDateTime &agora)
{
    const QDate dia = quando.toLocalTime().date();
    const QDate hoje = agora.toLocalTime().date();
    if (dia == hoje)
        return FormaDaHora::hora;
    if (dia.year() == hoje.year())
        return FormaDaHora::diaEHora;
    return FormaDaHora::diaNoAno;
}

QStringList sugestoesMostradas(const RegistrosDoTobrin::Pendencia &pendencia)
{
    return pendencia.sugestoes.value_or(QStringList()).mid(0, 3);
}

} // namespace RegrasDoPainel
