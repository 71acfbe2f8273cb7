#include <QUrl>

#include "base/agents/Canal.h"
#include "base/agents/Sessions.h"
#include "base/api/ServicosDoServidor.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/intake/Attachments.h"
#include "base/intake/Destinations.h"
#include "base/links/Links.h"
#include "base/sync/Sincronia.h"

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

    Result<QJsonObject> situacao(const QStringList &ids) override
    {
        return DemandsStore::situacao(ids);
    }

    Result<void> gravarTituloDoAgente(const QString &titulo, const QString &thread) override
    {
        return DemandsStore::gravarTituloDoAgente(titulo, thread);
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

    QString linkDaThread(const QString &thread) override { return Links::daThread(thread); }

    std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) override
    {
        const std::optional<Links::Alvo> alvo = Links::Alvo::fromUrl(url);
        if (!alvo)
            return std::nullopt;
        using Tipo = AlvoDoLink::Tipo;
        switch (alvo->tipo) {
        case Links::Alvo::Tipo::thread:
            return AlvoDoLink{Tipo::Thread, alvo->valor};
        case Links::Alvo::Tipo::demanda:
            return AlvoDoLink{Tipo::Demanda, alvo->valor};
        case Links::Alvo::Tipo::projeto:
            return AlvoDoLink{Tipo::Projeto, alvo->valor};
        case Links::Alvo::Tipo::contato:
            return AlvoDoLink{Tipo::Contato, alvo->valor};
        case Links::Alvo::Tipo::dia:
            return AlvoDoLink{Tipo::Dia, alvo->agenda.rawValue()};
        }
        return std::nullopt;
    }

    void enviarMudancas(const QJsonArray &mudancas, AoTerminarMudancas aoTerminar) override
    {
        Sincronia::shared().enviarDeFora(mudancas, std::move(aoTerminar));
    }
};

} // namespace

std::shared_ptr<ServicosDoServidor> servicosPadrao()
{
    return std::make_shared<ServicosPadrao>();
}
