#pragma once

#include <QString>
#include <QStringList>

// Every path of the local API, named once: the route table and the agent API answer on these
// names, and the gate hands the agents' paths to the agent API.
namespace CaminhosDaApi {

// The agents' paths, answered by the agent API.
inline const QString projetos = QStringLiteral("/api/projetos");
inline const QString tarefas = QStringLiteral("/api/tarefas");
inline const QString threads = QStringLiteral("/api/threads");
inline const QString thread = QStringLiteral("/api/thread");
inline const QString hospedagem = QStringLiteral("/api/hospedagem");
inline const QString anotar = QStringLiteral("/api/anotar");
inline const QStringList doAgente{projetos, tarefas, threads, thread, hospedagem, anotar};

// The route table's paths that take POST only.
inline const QString ditar = QStringLiteral("/dictate");
inline const QString ditarNaApi = QStringLiteral("/api/dictate");
inline const QString registro = QStringLiteral("/api/registro");
inline const QString mudancas = QStringLiteral("/api/mudancas");
inline const QString apagarRegistro = QStringLiteral("/api/registro/apagar");
inline const QString registroDoDia = QStringLiteral("/api/dia/registro");
inline const QString filtro = QStringLiteral("/api/ui/filtro");
inline const QString tecla = QStringLiteral("/api/ui/tecla");
inline const QString ack = QStringLiteral("/api/ack");
inline const QString recebido = QStringLiteral("/api/recebido");
inline const QString acompanhar = QStringLiteral("/api/acompanhar");
inline const QString conversa = QStringLiteral("/api/conversa");
inline const QString relato = QStringLiteral("/api/report");
inline const QString reenvio = QStringLiteral("/api/resend");
inline const QString retranscrever = QStringLiteral("/api/retranscribe");
// A path here that is asked with another method is told to use POST.
inline const QStringList soPost{ditar,
                                ditarNaApi,
                                registro,
                                mudancas,
                                apagarRegistro,
                                registroDoDia,
                                filtro,
                                tecla,
                                ack,
                                recebido,
                                acompanhar,
                                conversa,
                                relato,
                                reenvio,
                                retranscrever};

// The route table's paths that read with GET (or HEAD).
inline const QString situacaoDasThreads = QStringLiteral("/api/threads/status");
// Links that open a thread, a project or a day in the window: the prefix and a name.
inline const QString linkDaThread = QStringLiteral("/t/");
inline const QString linkDoProjeto = QStringLiteral("/p/");
inline const QString linkDaDemanda = QStringLiteral("/d/");
inline const QStringList prefixosDosLinks{linkDaThread, linkDoProjeto, linkDaDemanda};

// The route table's paths that answer any method.
inline const QString diagnostico = QStringLiteral("/");
inline const QString estado = QStringLiteral("/api/state");
inline const QString canais = QStringLiteral("/api/canais");
inline const QString interface = QStringLiteral("/api/ui");
inline const QString prefixoDoAudio = QStringLiteral("/audio/");

inline bool ehLink(const QString &caminho)
{
    for (const QString &prefixo : prefixosDosLinks) {
        if (caminho.startsWith(prefixo))
            return true;
    }
    return false;
}

} // namespace CaminhosDaApi
