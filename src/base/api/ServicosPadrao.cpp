#include <QRandomGenerator>
#include <QUrl>

#include "base/agents/Canal.h"
#include "base/api/ServicosDoServidor.h"
#include "base/history/History.h"
#include "base/intake/Attachments.h"
#include "base/intake/Sessions.h"

namespace {

// Folds accents and width, lower-cases, and joins the letter-or-digit runs with "-".
QString slug(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString semMarcas;
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            semMarcas.append(c);
    QStringList pecas;
    QString atual;
    for (const QChar c : semMarcas.toLower()) {
        if (c.isLetterOrNumber()) {
            atual.append(c);
        } else if (!atual.isEmpty()) {
            pecas << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        pecas << atual;
    return pecas.join(u'-');
}

class ServicosPadrao final : public ServicosDoServidor
{
public:
    // Stand-ins until the intake's current destinations and startable projects exist.
    QList<Destination> destinos(const QList<Destination> &) override { return {}; }
    QStringList projetosIniciaveis() override { return {}; }

    QList<SessaoViva> sessoesVivas() override
    {
        QList<SessaoViva> sessoes;
        for (const LiveSession &s : Sessions::live())
            sessoes.append({s.name, s.cwd, s.kind, s.status});
        return sessoes;
    }

    QList<EntradaDoHistorico> historicoRecente(int limite) override
    {
        QList<EntradaDoHistorico> entradas;
        for (const History::Entry &e : History::recent(limite))
            entradas.append({e.at,
                             e.transcript,
                             e.session,
                             e.title,
                             e.source,
                             e.kind,
                             e.delivered,
                             e.audio,
                             e.prompt});
        return entradas;
    }

    QJsonArray estadoDoCanal() override
    {
        QJsonArray anuncios;
        for (const QJsonObject &anuncio : Canal::estado())
            anuncios.append(anuncio);
        return anuncios;
    }

    // Stand-in until the history store is wired in: every thread is unknown.
    QJsonObject situacao(const QStringList &ids) override
    {
        QJsonObject resultado;
        for (const QString &id : ids)
            resultado.insert(id,
                             QJsonObject{{QStringLiteral("state"), QStringLiteral("desconhecida")},
                                         {QStringLiteral("ack_at"), QJsonValue::Null},
                                         {QStringLiteral("report_at"), QJsonValue::Null},
                                         {QStringLiteral("summary"), QJsonValue::Null}});
        return resultado;
    }

    // Stand-in until the history store's review state is wired in.
    void gravarTituloDoAgente(const QString &, const QString &) override {}

    QString novaThread(const QString &projeto) override
    {
        QString base = slug(projeto).left(24);
        if (base.isEmpty())
            base = QStringLiteral("projeto");
        const quint32 sorteio = QRandomGenerator::system()->bounded(0x10000u);
        return base + QStringLiteral("-%1").arg(sorteio, 4, 16, QLatin1Char('0'));
    }

    QString blocoDeAnexos(const QStringList &caminhos) override
    {
        QList<QUrl> urls;
        for (const QString &caminho : caminhos)
            urls << QUrl::fromLocalFile(caminho);
        return Attachments::promptBlock(urls);
    }

    QString linkDaThread(const QString &thread) override
    {
        return QStringLiteral("quenvar://thread/")
               + QString::fromUtf8(QUrl::toPercentEncoding(thread, "!$&'()*+,;=:@-._~"));
    }

    // Stand-in for the deep-link parser: the kinds by host name, the path as the value.
    std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) override
    {
        if (url.scheme().compare(QLatin1String("quenvar"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const QString host = url.host().toLower();
        const QString valor = url.path(QUrl::FullyDecoded).mid(1);
        if (valor.isEmpty())
            return std::nullopt;
        using Tipo = AlvoDoLink::Tipo;
        static const QList<std::pair<QStringList, Tipo>> tipos{
            {{QStringLiteral("thread"), QStringLiteral("t"), QStringLiteral("assunto")},
             Tipo::Thread},
            {{QStringLiteral("demanda"), QStringLiteral("d"), QStringLiteral("pedido")},
             Tipo::Demanda},
            {{QStringLiteral("projeto"), QStringLiteral("p")}, Tipo::Projeto},
            {{QStringLiteral("contato")}, Tipo::Contato},
            {{QStringLiteral("dia"), QStringLiteral("diario"), QStringLiteral("diário")},
             Tipo::Dia},
        };
        for (const auto &[nomes, tipo] : tipos)
            if (nomes.contains(host))
                return AlvoDoLink{tipo, valor};
        return std::nullopt;
    }

    // Stand-in until encrypted sync exists: this machine has no account to relay with.
    void enviarMudancas(const QJsonArray &, AoTerminarMudancas aoTerminar) override
    {
        aoTerminar(QStringLiteral("503 Service Unavailable"),
                   QJsonObject{{QStringLiteral("error"),
                                QStringLiteral(
                                    "sincronia desligada neste Mac (sem conta e sem syncToken)")}});
    }
};

} // namespace

std::shared_ptr<ServicosDoServidor> servicosPadrao()
{
    return std::make_shared<ServicosPadrao>();
}
