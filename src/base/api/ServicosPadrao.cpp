#include <QUrl>

#include "base/agents/Canal.h"
#include "base/api/ServicosDoServidor.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/intake/Attachments.h"
#include "base/intake/Destinations.h"
#include "base/intake/Sessions.h"

namespace {

class ServicosPadrao final : public ServicosDoServidor
{
public:
    QList<Destination> destinos(const QList<Destination> &configurados) override
    {
        return Destinations::current(configurados);
    }
    QStringList projetosIniciaveis() override { return Destinations::startableProjectNames(); }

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

    QJsonObject situacao(const QStringList &ids) override { return DemandsStore::situacao(ids); }

    void gravarTituloDoAgente(const QString &titulo, const QString &thread) override
    {
        DemandsStore::gravarTituloDoAgente(titulo, thread);
    }

    QString novaThread(const QString &projeto) override
    {
        return DemandsStore::novaThread(projeto);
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
