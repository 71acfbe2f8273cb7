#include "base/api/ApiDoAgente.h"

#include <QDir>
#include <QJsonArray>
#include <QObject>
#include <QUrl>

#include "base/api/CaminhosDaApi.h"
#include "base/api/ModeloDaApi.h"
#include "base/api/RespostasDaApi.h"
#include "base/core/Dobra.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"

using namespace RespostasDaApi;

ApiDoAgente::ApiDoAgente() = default;
ApiDoAgente::~ApiDoAgente() = default;

void ApiDoAgente::definirModelo(ModeloDaApi *modelo, QObject *vida)
{
    m_modelo = modelo;
    m_vidaDoModelo = vida;
}

ModeloDaApi *ApiDoAgente::modelo() const
{
    return m_vidaDoModelo ? m_modelo : nullptr;
}

void ApiDoAgente::definirJanelas(JanelasDeImagemDaApi *janelas, QObject *vida)
{
    m_janelas = janelas;
    m_vidaDasJanelas = vida;
}

ApiDoAgente::Resposta ApiDoAgente::atender(const QString &metodo,
                                           const QString &rota,
                                           const QMap<QString, QString> &consulta,
                                           const QJsonObject &corpo)
{
    const bool get = metodo == u"GET";
    const bool post = metodo == u"POST";
    if (get && rota == CaminhosDaApi::projetos)
        return projetos(consulta.contains(QStringLiteral("pasta"))
                            ? Opcional(consulta.value(QStringLiteral("pasta")))
                            : std::nullopt);
    if (get && rota == CaminhosDaApi::tarefas)
        return tarefas(consulta);
    if (post && rota == CaminhosDaApi::tarefas)
        return mexerNaTarefa(corpo);
    if (get && rota == CaminhosDaApi::threads)
        return threads(consulta);
    if (get && rota == CaminhosDaApi::thread)
        return thread(consulta.contains(QStringLiteral("chave"))
                          ? Opcional(consulta.value(QStringLiteral("chave")))
                          : std::nullopt);
    if (post && rota == CaminhosDaApi::threads)
        return mexerNaThread(corpo);
    if (post && rota == CaminhosDaApi::anotar)
        return anotar(corpo);
    if (get && rota == CaminhosDaApi::hospedagem)
        return hospedagem();
    return erro(metodoErrado, QStringLiteral("%1 não vale em %2").arg(metodo, rota));
}

bool ApiDoAgente::sim(const QMap<QString, QString> &consulta, const QString &chave)
{
    const QString valor = consulta.value(chave);
    return valor == u"1" || valor == u"true" || valor == u"sim";
}

QString ApiDoAgente::diaLocal(const QDateTime &data)
{
    return data.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

ApiDoAgente::Opcional ApiDoAgente::projeto(const QJsonValue &valor)
{
    if (!valor.isString())
        return std::nullopt;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    const QString semProjeto = QStringLiteral("Sem projeto");
    if (CaixaDeTarefas::nomeGuardado(texto) == semProjeto)
        return semProjeto;
    if (Dobra::simples(texto) == u"sem projeto")
        return semProjeto;
    if (const auto registro = ListaDeProjetos::registro(texto))
        return registro->nome;
    return std::nullopt;
}

ApiDoAgente::Opcional ApiDoAgente::donoDaPasta(const QString &pasta)
{
    QString caminho = pasta;
    if (caminho == u"~" || caminho.startsWith(QStringLiteral("~/")))
        caminho = QDir::homePath() + caminho.mid(1);
    caminho = QDir::cleanPath(caminho);

    Opcional dono;
    qsizetype tamanhoDoDono = -1;
    for (const ListaDeProjetos::Resumo &p : ListaDeProjetos::todos()) {
        QString dela = p.pasta;
        if (dela.endsWith(u'/'))
            dela.chop(1);
        if (dela.isEmpty())
            continue;
        const bool casa = caminho == dela || caminho.startsWith(dela + QLatin1Char('/'));
        if (casa && p.pasta.size() > tamanhoDoDono) {
            dono = p.nome;
            tamanhoDoDono = p.pasta.size();
        }
    }
    return dono;
}

ApiDoAgente::Resposta ApiDoAgente::semProjeto(const QString &mensagem)
{
    if (const auto falha = ListaDeProjetos::lidosSemSemear().falha) {
        ArquivoIlegivel::recusar(QStringLiteral("projetos"), *falha);
        return erro(indisponivel,
                    QStringLiteral("registro de projetos ilegível (%1: %2)")
                        .arg(falha->arquivo, falha->motivo));
    }
    return erro(naoAchado, mensagem);
}

ApiDoAgente::Resposta ApiDoAgente::projetos(const Opcional &pasta)
{
    // An empty list would read as "no projects" for a registry that holds them.
    if (ListaDeProjetos::lidosSemSemear().falha)
        return semProjeto({});
    const Opcional dono = pasta ? donoDaPasta(*pasta) : std::nullopt;
    QJsonArray lista;
    for (const ListaDeProjetos::Resumo &p : ListaDeProjetos::todos()) {
        int abertas = 0;
        for (const Tarefa &t : CaixaDeTarefas::abertas(p.nome)) {
            if (!t.concluida() && !t.ehCabecalho())
                ++abertas;
        }
        QJsonObject entrada{{QStringLiteral("nome"), p.nome},
                            {QStringLiteral("pasta"), p.pasta},
                            {QStringLiteral("tarefasAbertas"), abertas}};
        if (dono && p.nome == *dono)
            entrada.insert(QStringLiteral("daPasta"), true);
        lista.append(entrada);
    }
    QJsonObject corpo{{QStringLiteral("projetos"), lista}};
    const ModeloDaApi *m = modelo();
    const Opcional foco = m ? m->projetoEmFoco() : std::nullopt;
    corpo.insert(QStringLiteral("emFoco"), foco ? QJsonValue(*foco) : QJsonValue(QJsonValue::Null));
    if (dono)
        corpo.insert(QStringLiteral("daPasta"), *dono);
    return sucesso(corpo);
}

QString ApiDoAgente::linkDaThread(const QString &chave)
{
    return QStringLiteral("quenvar://thread/")
           + QString::fromUtf8(QUrl::toPercentEncoding(chave, "!$&'()*+,;=:@-._~"));
}
