#include "app/TesteDoAgente.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include "app/PortasDaAplicacao.h"
#include "base/agents/AgenteDoTVX.h"
#include "base/agents/AgentesComFuncao.h"
#include "base/api/ApiDoAgente.h"
#include "base/config/Config.h"
#include "base/core/FileIO.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/navigation/BuscaDoLancador.h"
#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/PastaDeReferencias.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "platform/DefaultsTipados.h"
#include "platform/UserDefaults.h"

namespace TesteDoAgente {

namespace {

// The check runs outside the application: its models reach no window, agent or pipeline.
PortasDoModelo semAplicacao()
{
    static PortasDaAplicacao portas(nullptr);
    return portas.portas();
}

// The accented project of the scratch registry, and the same name as a user might type it.
const QString kProjetoAcentuado = QStringLiteral("Música");
const QString kProjetoSemAcento = QStringLiteral("musica");
const QString kBeta = QStringLiteral("Beta");
const QString kSemProjeto = QStringLiteral("Sem projeto");

QString textoDoJson(const QJsonValue &valor)
{
    if (valor.isObject())
        return QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
    if (valor.isArray())
        return QString::fromUtf8(QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
    if (valor.isString())
        return valor.toString();
    if (valor.isUndefined())
        return QStringLiteral("nil");
    return textoDoJson(QJsonArray{valor}).mid(1).chopped(1);
}

// The set-up and the fixtures ignore write failures: a write that did not happen shows up as
// failing checks.
void gravarNoTeste(const QString &caminho, const QByteArray &conteudo)
{
    static_cast<void>(Utils::IO::saveToFile(caminho, conteudo));
}

QString lerArquivoDoTeste(const QString &caminho)
{
    const Result<QByteArray> lido = Utils::IO::readFile(caminho);
    return lido.ok() ? QString::fromUtf8(lido.value()) : QString();
}

// One run: the failures counted so far, the output and the agent API every group calls.
class RodadaDoTeste
{
public:
    RodadaDoTeste(const QString &casa,
                  QTextStream &saida,
                  std::function<void(const QString &)> antesDoGrupo)
        : m_casa(casa)
        , m_saida(saida)
        , m_antesDoGrupo(std::move(antesDoGrupo))
    {}

    int rodar()
    {
        preparar();
        grupoDaInstalacao();
        grupoDosProjetos();
        grupoDasTarefas();
        grupoDoArraste();
        grupoDoModal();
        grupoDaConvertida();
        grupoDaHospedagem();
        grupoDaVisao();
        grupoDoLancador();
        grupoDaNota();
        grupoDaColuna();
        grupoDasThreads();
        linha(m_falhas > 0 ? QStringLiteral("falhas: ") + QString::number(m_falhas)
                           : QStringLiteral("tudo certo"));
        return m_falhas == 0 ? 0 : 1;
    }

private:
    using Detalhe = std::function<QString()>;

    void linha(const QString &texto)
    {
        m_saida << texto << '\n';
        m_saida.flush();
    }

    void conferir(const QString &rotulo, bool passou, const Detalhe &detalhe = {})
    {
        if (passou) {
            linha(QStringLiteral("  ok    ") + rotulo);
            return;
        }
        ++m_falhas;
        linha(QStringLiteral("  FALHA ") + rotulo + QStringLiteral(" — ")
              + (detalhe ? detalhe() : QString()));
    }

    void cabecalho(const QString &texto)
    {
        if (m_antesDoGrupo)
            m_antesDoGrupo(texto);
        linha(texto);
    }

    QString pasta(const QString &relativo) const { return m_casa + QLatin1Char('/') + relativo; }

    // ---- set-up

    void preparar()
    {
        QDir(m_casa).removeRecursively();
        QDir().mkpath(pasta(QStringLiteral(".config/quenvar")));
        gravarNoTeste(pasta(marcador()),
                      "Pasta de rascunho da verificação do agente; pode ser apagada.\n");
        QDir().mkpath(pasta(QStringLiteral("projects/alfa")));
        QDir().mkpath(pasta(QStringLiteral("projects/beta")));
        const QJsonArray registro{
            QJsonObject{{QStringLiteral("id"), QStringLiteral("prj-a")},
                        {QStringLiteral("name"), kProjetoAcentuado},
                        {QStringLiteral("directory"), pasta(QStringLiteral("projects/alfa"))},
                        {QStringLiteral("icon"), QString()}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("prj-b")},
                        {QStringLiteral("name"), kBeta},
                        {QStringLiteral("directory"), pasta(QStringLiteral("projects/beta"))},
                        {QStringLiteral("icon"), QString()}},
        };
        gravarNoTeste(pasta(QStringLiteral(".config/quenvar/projects.json")),
                      QJsonDocument(registro).toJson(QJsonDocument::Compact));
        ListaDeProjetos::definirCasa(m_casa);
        AgentesComFuncao::setCasa(m_casa);
        CaixaDeTarefas::definirUrl(pasta(QStringLiteral("tarefas.json")));
        gravarNoTeste(CaixaDeTarefas::url(),
                      QJsonDocument(QJsonObject{{kProjetoAcentuado, QJsonArray()}}).toJson());
    }

    // ---- the agent API

    struct RespostaDoTeste
    {
        QString status;
        QJsonObject corpo;
    };

    RespostaDoTeste api(const QString &metodo,
                        const QString &rota,
                        const QMap<QString, QString> &consulta = {},
                        const QJsonObject &corpo = {})
    {
        const ApiDoAgente::Resposta r = m_api->atender(metodo, rota, consulta, corpo);
        return {r.status, r.corpo.isObject() ? r.corpo.toObject() : QJsonObject()};
    }

    RespostaDoTeste tarefa(const QJsonObject &corpo)
    {
        return api(QStringLiteral("POST"), QStringLiteral("/api/tarefas"), {}, corpo);
    }

    QString criar(const QString &projeto, const QString &titulo)
    {
        return tarefa({{QStringLiteral("acao"), QStringLiteral("criar")},
                       {QStringLiteral("projeto"), projeto},
                       {QStringLiteral("titulo"), titulo}})
            .corpo.value(QStringLiteral("id"))
            .toString();
    }

    QList<QJsonObject> tarefas(const QString &projeto, bool concluidas)
    {
        const QJsonValue lista = api(QStringLiteral("GET"),
                                     QStringLiteral("/api/tarefas"),
                                     {{QStringLiteral("projeto"), projeto},
                                      {QStringLiteral("concluidas"),
                                       concluidas ? QStringLiteral("1") : QStringLiteral("0")}})
                                     .corpo.value(QStringLiteral("tarefas"));
        QList<QJsonObject> linhas;
        for (const QJsonValue &v : lista.toArray())
            if (v.isObject())
                linhas << v.toObject();
        return linhas;
    }

    bool temId(const QList<QJsonObject> &linhas, const QString &id)
    {
        return std::any_of(linhas.begin(), linhas.end(), [&](const QJsonObject &o) {
            return o.value(QStringLiteral("id")).toString() == id;
        });
    }

    static QString statusECorpo(const RespostaDoTeste &r)
    {
        return r.status + QLatin1Char(' ') + textoDoJson(r.corpo);
    }

    // One text field of each item, in the list's order.
    template <typename Item>
    static QStringList textosDe(const QList<Item> &lista, QString Item::*campo)
    {
        QStringList textos;
        for (const Item &item : lista)
            textos << item.*campo;
        return textos;
    }

    static QStringList idsDe(const QList<Tarefa> &lista) { return textosDe(lista, &Tarefa::id); }

    static QStringList idsAbertos(const QString &projeto)
    {
        return idsDe(CaixaDeTarefas::abertas(projeto));
    }

    // ---- groups

    void grupoDaInstalacao()
    {
        cabecalho(QStringLiteral("agente do TVX — instalação"));
        const QString arquivo = AgentesComFuncao::pastaGlobal() + QStringLiteral("/tarvix.md");
        AgenteDoTVX::instalar();
        const QString instalado = lerArquivoDoTeste(arquivo);
        conferir(QStringLiteral("instala em .claude/agents"),
                 instalado.startsWith(QStringLiteral("---\nname: tarvix\n")));
        conferir(QStringLiteral("com a versão no cabeçalho"),
                 AgenteDoTVX::versaoInstalada(instalado) == AgenteDoTVX::versao);

        std::optional<AgenteComFuncao> tvx;
        for (const AgenteComFuncao &a : AgentesComFuncao::globais()) {
            if (a.nome == QLatin1String("tarvix")) {
                tvx = a;
                break;
            }
        }
        conferir(QStringLiteral("aparece entre os agentes globais do app"), tvx.has_value());
        conferir(QStringLiteral("com a descrição que faz o Claude Code chamá-lo"),
                 tvx && tvx->descricao.contains(QStringLiteral("\"lista\"")),
                 [&] { return tvx ? tvx->descricao : QStringLiteral("nil"); });

        QString antigo = instalado;
        antigo.replace(QStringLiteral("tvx-versao: ") + QString::number(AgenteDoTVX::versao),
                       QStringLiteral("tvx-versao: 0"));
        gravarNoTeste(arquivo, antigo.toUtf8());
        AgenteDoTVX::instalar();
        conferir(QStringLiteral("versão antiga é reescrita"),
                 AgenteDoTVX::versaoInstalada(lerArquivoDoTeste(arquivo))
                     == AgenteDoTVX::versao);

        const QByteArray doUsuario = "---\nname: tarvix\ndescription: o meu\n---\n\nmeu texto\n";
        gravarNoTeste(arquivo, doUsuario);
        AgenteDoTVX::instalar();
        const Result<QByteArray> depois = Utils::IO::readFile(arquivo);
        conferir(QStringLiteral("sem tvx-versao é do usuário e fica"),
                 depois.ok() && depois.value() == doUsuario);
    }

    void grupoDosProjetos()
    {
        cabecalho(QStringLiteral("agente do TVX — projetos"));
        m_api = std::make_unique<ApiDoAgente>();
        const QJsonValue daPasta
            = api(QStringLiteral("GET"),
                  QStringLiteral("/api/projetos"),
                  {{QStringLiteral("pasta"),
                    pasta(QStringLiteral("projects/alfa")) + QStringLiteral("/.worktrees/x")}})
                  .corpo.value(QStringLiteral("daPasta"));
        conferir(QStringLiteral("a worktree cai no projeto dono da pasta"),
                 daPasta.isString() && daPasta.toString() == kProjetoAcentuado,
                 [&] { return daPasta.isString() ? daPasta.toString() : QStringLiteral("nil"); });
        conferir(QStringLiteral("pasta de fora não tem dono"),
                 !ApiDoAgente::donoDaPasta(m_casa).has_value());
    }

    void grupoDasTarefas()
    {
        cabecalho(QStringLiteral("agente do TVX — tarefas"));
        const QString criarAcao = QStringLiteral("criar");
        const auto abertasDe = [this](const QString &projeto) { return tarefas(projeto, false); };

        conferir(QStringLiteral("projeto que não existe: 404"),
                 api(QStringLiteral("GET"),
                     QStringLiteral("/api/tarefas"),
                     {{QStringLiteral("projeto"), QStringLiteral("Nada")}})
                     .status.startsWith(QStringLiteral("404")));

        const RespostaDoTeste secao
            = tarefa({{QStringLiteral("acao"), criarAcao},
                      {QStringLiteral("projeto"), kProjetoSemAcento},
                      {QStringLiteral("titulo"), QStringLiteral("Seção")},
                      {QStringLiteral("tipo"), QStringLiteral("cabecalho")}});
        const QString s = secao.corpo.value(QStringLiteral("id")).toString();
        conferir(QStringLiteral("cria pelo nome sem acento"),
                 secao.status == QLatin1String("200 OK"),
                 [&] { return statusECorpo(secao); });

        const RespostaDoTeste principal
            = tarefa({{QStringLiteral("acao"), criarAcao},
                      {QStringLiteral("projeto"), kProjetoAcentuado},
                      {QStringLiteral("titulo"), QStringLiteral("Ligar amanhã #casa")},
                      {QStringLiteral("vence"), QStringLiteral("2026-11-10")},
                      {QStringLiteral("tags"), QJsonArray{QStringLiteral("#mãe")}},
                      {QStringLiteral("notas"), QStringLiteral("nota")},
                      {QStringLiteral("nivel"), 1}});
        m_t = principal.corpo.value(QStringLiteral("id")).toString();
        const QJsonObject criada = principal.corpo.value(QStringLiteral("tarefa")).toObject();
        conferir(QStringLiteral("título vai como veio, sem virar data nem etiqueta"),
                 criada.value(QStringLiteral("titulo")).toString()
                     == QStringLiteral("Ligar amanhã #casa"),
                 [&] { return textoDoJson(criada); });
        const QJsonValue vence = criada.value(QStringLiteral("vence"));
        conferir(QStringLiteral("vence só com a data é o dia"),
                 vence.isString() && vence.toString() == QLatin1String("2026-11-10"),
                 [&] { return textoDoJson(vence); });
        const QJsonValue nivel = criada.value(QStringLiteral("nivel"));
        conferir(QStringLiteral("etiqueta sem # e nível"),
                 criada.value(QStringLiteral("tags")) == QJsonArray{QStringLiteral("mãe")}
                     && nivel.isDouble() && nivel.toDouble() == 1,
                 [&] { return textoDoJson(criada); });

        const QString l
            = tarefa({{QStringLiteral("acao"), criarAcao},
                      {QStringLiteral("projeto"), kProjetoAcentuado},
                      {QStringLiteral("titulo"), QStringLiteral("Logo abaixo da seção")},
                      {QStringLiteral("depoisDe"), s}})
                  .corpo.value(QStringLiteral("id"))
                  .toString();
        const QList<QJsonObject> abertas = abertasDe(kProjetoAcentuado);
        QStringList titulos;
        for (const QJsonObject &o : abertas)
            if (o.value(QStringLiteral("titulo")).isString())
                titulos << o.value(QStringLiteral("titulo")).toString();
        conferir(QStringLiteral("depoisDe põe logo abaixo"),
                 titulos
                     == QStringList{QStringLiteral("Seção"),
                                    QStringLiteral("Logo abaixo da seção"),
                                    QStringLiteral("Ligar amanhã #casa")},
                 [&] { return textoDoJson(QJsonArray::fromStringList(titulos)); });
        conferir(QStringLiteral("lista diz o tipo"),
                 !abertas.isEmpty()
                     && abertas.first().value(QStringLiteral("tipo")).toString()
                            == QLatin1String("cabecalho"));

        const auto comT = [this](const QString &acao) {
            return QJsonObject{{QStringLiteral("acao"), acao},
                               {QStringLiteral("projeto"), kProjetoAcentuado},
                               {QStringLiteral("id"), m_t}};
        };
        QJsonObject alterar = comT(QStringLiteral("alterar"));
        alterar.insert(QStringLiteral("vence"), QStringLiteral("2026-11-10T15:30:00-03:00"));
        alterar.insert(QStringLiteral("notas"), QJsonValue::Null);
        const QJsonObject alterada
            = tarefa(alterar).corpo.value(QStringLiteral("tarefa")).toObject();
        const QJsonValue comHora = alterada.value(QStringLiteral("vence"));
        conferir(QStringLiteral("com hora vira aquele minuto"),
                 comHora.isString()
                     && comHora.toString().startsWith(QStringLiteral("2026-11-10T18:30:00")),
                 [&] { return textoDoJson(comHora); });
        conferir(QStringLiteral("null tira o campo"),
                 !alterada.contains(QStringLiteral("notas"))
                     && alterada.contains(QStringLiteral("tags")),
                 [&] { return textoDoJson(alterada); });

        QJsonObject dataErrada = comT(QStringLiteral("alterar"));
        dataErrada.insert(QStringLiteral("vence"), QStringLiteral("sexta"));
        conferir(QStringLiteral("data errada: 400"),
                 tarefa(dataErrada).status.startsWith(QStringLiteral("400")));
        QJsonObject semTitulo = comT(QStringLiteral("alterar"));
        semTitulo.insert(QStringLiteral("titulo"), QStringLiteral(" "));
        conferir(QStringLiteral("título vazio: 400"),
                 tarefa(semTitulo).status.startsWith(QStringLiteral("400")));

        tarefa(comT(QStringLiteral("concluir")));
        conferir(QStringLiteral("concluída some da lista aberta"),
                 !temId(abertasDe(kProjetoAcentuado), m_t));
        const QList<QJsonObject> todas = tarefas(kProjetoAcentuado, true);
        conferir(QStringLiteral("e volta com concluidas"),
                 std::any_of(todas.begin(), todas.end(), [this](const QJsonObject &o) {
                     return o.value(QStringLiteral("id")).toString() == m_t
                            && o.contains(QStringLiteral("concluidaEm"));
                 }));
        tarefa(comT(QStringLiteral("concluir")));
        conferir(QStringLiteral("concluir de novo não reabre"),
                 !temId(abertasDe(kProjetoAcentuado), m_t));
        tarefa(comT(QStringLiteral("reabrir")));
        conferir(QStringLiteral("reabrir devolve"), temId(abertasDe(kProjetoAcentuado), m_t));

        CaixaDeTarefas::mudar([this](CaixaDeTarefas::Mapa &mapa) {
            const auto lista = mapa.find(kProjetoAcentuado);
            if (lista == mapa.end())
                return false;
            for (Tarefa &t : *lista) {
                if (t.id != m_t)
                    continue;
                t.repeticaoTipo = QStringLiteral("absolute");
                t.repeticaoPadrao = QStringLiteral("{\"type\":\"days\",\"interval\":1}");
                return true;
            }
            return false;
        });
        const RespostaDoTeste recorrente = tarefa(comT(QStringLiteral("concluir")));
        const QJsonValue proxima = recorrente.corpo.value(QStringLiteral("proxima"));
        const QJsonValue idDaProxima = proxima.toObject().value(QStringLiteral("id"));
        conferir(QStringLiteral("recorrente concluída abre a próxima"),
                 proxima.isObject() && (!idDaProxima.isString() || idDaProxima.toString() != m_t),
                 [&] { return textoDoJson(recorrente.corpo); });

        const RespostaDoTeste movida = tarefa({{QStringLiteral("acao"), QStringLiteral("mover")},
                                               {QStringLiteral("projeto"), kProjetoAcentuado},
                                               {QStringLiteral("id"), l},
                                               {QStringLiteral("para"), QStringLiteral("beta")}});
        conferir(QStringLiteral("mover leva ao outro projeto"),
                 movida.status == QLatin1String("200 OK") && temId(abertasDe(kBeta), l)
                     && !temId(abertasDe(kProjetoAcentuado), l),
                 [&] { return statusECorpo(movida); });

        tarefa({{QStringLiteral("acao"), QStringLiteral("apagar")},
                {QStringLiteral("projeto"), kBeta},
                {QStringLiteral("id"), l}});
        const CaixaDeTarefas::Mapa depois = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
        conferir(QStringLiteral("apagar tira do arquivo"),
                 depois.contains(kBeta) && !idsDe(depois.value(kBeta)).contains(l));

        conferir(QStringLiteral("ação desconhecida: 400"),
                 tarefa(comT(QStringLiteral("x"))).status.startsWith(QStringLiteral("400")));

        const RespostaDoTeste solta = tarefa({{QStringLiteral("acao"), criarAcao},
                                              {QStringLiteral("projeto"), kSemProjeto},
                                              {QStringLiteral("titulo"), QStringLiteral("Solta")}});
        conferir(QStringLiteral("Sem projeto é uma lista válida"),
                 solta.status == QLatin1String("200 OK")
                     && !CaixaDeTarefas::lido()
                             .value_or(CaixaDeTarefas::Mapa())
                             .value(kSemProjeto)
                             .isEmpty(),
                 [&] { return statusECorpo(solta); });
    }

    void grupoDoArraste()
    {
        cabecalho(QStringLiteral("arraste entre janelas (tar-392b)"));
        conferir(QStringLiteral("dono acha a lista de qualquer tarefa"),
                 CaixaDeTarefas::dono(m_t) == kProjetoAcentuado);

        const QString b1 = criar(kBeta, QStringLiteral("B1"));
        const QString b2 = criar(kBeta, QStringLiteral("B2"));
        const QString v = criar(kSemProjeto, QStringLiteral("Vem do Sem projeto"));
        m_janelaA = janelaDeTarefas(kBeta);
        m_janelaB = janelaDeTarefas(kSemProjeto);
        DemandsModel &a = *m_janelaA;
        DemandsModel &b = *m_janelaB;
        conferir(QStringLiteral("cada janela vê a sua lista"),
                 idsDe(a.colunaDeTarefas().tarefasCarregadas()) == QStringList{b1, b2}
                     && idsDe(b.colunaDeTarefas().tarefasCarregadas()).contains(v));

        a.colunaDeTarefas().soltarTarefa(v, b2);
        // What the drop queued on the main thread finishes first.
        QEventLoop laco;
        QTimer::singleShot(200, &laco, &QEventLoop::quit);
        laco.exec();
        conferir(QStringLiteral("soltar sobre B2 traz do Sem projeto para antes dela"),
                 idsAbertos(kBeta) == QStringList{b1, v, b2},
                 [&] { return textoDoJson(QJsonArray::fromStringList(idsAbertos(kBeta))); });
        conferir(QStringLiteral("a janela de destino mostra"),
                 idsDe(a.colunaDeTarefas().tarefasCarregadas()) == QStringList{b1, v, b2});
        conferir(QStringLiteral("a de origem relê e a tarefa some dela"),
                 !idsDe(b.colunaDeTarefas().tarefasCarregadas()).contains(v));

        a.colunaDeTarefas().soltarNoFim(b1);
        conferir(QStringLiteral("soltar no fim reordena na mesma lista"),
                 idsAbertos(kBeta) == QStringList{v, b2, b1});

        const QString o = criar(kSemProjeto, QStringLiteral("Outra"));
        a.colunaDeTarefas().soltarNoFim(o);
        const QStringList beta = idsAbertos(kBeta);
        conferir(QStringLiteral("e traz de outra janela para o fim"),
                 !beta.isEmpty() && beta.last() == o && CaixaDeTarefas::dono(o) == kBeta);

        conferir(QStringLiteral("sem thread aberta, soltar na thread recusa sem mexer"),
                 !b.colunaDeTarefas().soltarTarefaFora(b2, true)
                     && CaixaDeTarefas::dono(b2) == kBeta);
        conferir(
            QStringLiteral("texto que não é tarefa não faz nada"),
            !a.colunaDeTarefas().soltarTarefaFora(QStringLiteral("um trecho do navegador"), false));
    }

    static std::unique_ptr<DemandsModel> janelaDeTarefas(const QString &projeto)
    {
        auto modelo = std::make_unique<DemandsModel>(false, semAplicacao());
        modelo->setSomenteTarefas(true);
        modelo->setFiltroProjeto(projeto);
        modelo->cargaDasTarefas().carregarTarefas();
        return modelo;
    }

    void grupoDoModal()
    {
        cabecalho(QStringLiteral("modal da tarefa sem redesenhar a janela (tar-3e42)"));
        DemandsModel &a = *m_janelaA;
        a.cargaDasTarefas().carregarTarefas();
        QObject::connect(&a, &DemandsModel::mudou, &a, [this] { ++m_avisosDaJanela; });
        QObject::connect(a.colunaDeTarefas().modalDaTarefa(),
                         &EstadoDoModalDaTarefa::mudou,
                         &a,
                         [this] { ++m_avisosDoModal; });
        a.colunaDeTarefas().abrirEdicaoDaTarefa();
        a.colunaDeTarefas().setPedirFicha(1);
        a.colunaDeTarefas().setEscolhaAbertaNoModal(true);
        a.colunaDeTarefas().setPedidoNaEscolhaDoModal(1);
        a.colunaDeTarefas().setEditandoTarefa(std::nullopt);
        conferir(QStringLiteral("abrir, ⇥, picker e fechar não avisam a janela"),
                 m_avisosDaJanela == 0,
                 [this] { return QStringLiteral("avisos: ") + QString::number(m_avisosDaJanela); });
        conferir(QStringLiteral("quem é avisado é o modal"), m_avisosDoModal > 4, [this] {
            return QString::number(m_avisosDoModal);
        });
    }

    static Demanda registro(int n, const QString &texto, TipoDeDemanda tipo, bool arquivada)
    {
        Demanda d;
        d.arquivada = arquivada;
        d.tipo = tipo;
        d.texto = texto;
        d.chave = QStringLiteral("l") + QString::number(n);
        d.referencia = QStringLiteral("th-x.") + QString::number(n);
        d.em = QDateTime::fromSecsSinceEpoch(1'790'000'000LL + 60LL * n, Qt::UTC);
        d.entregue = true;
        d.estado = EstadoDemanda::aprovado;
        return d;
    }

    void grupoDaConvertida()
    {
        cabecalho(QStringLiteral("thread manual vira thread de IA (quenvar-0f48)"));
        ThreadDeDemandas t;
        t.chave = QStringLiteral("th-x");
        t.titulo = QStringLiteral("Assunto");
        t.projeto = kBeta;
        t.sessao = kBeta;
        t.origem = QStringLiteral("manual");
        t.abertaEm = t.ultimaEm = QDateTime::currentDateTimeUtc();
        t.estado = EstadoDaThread::aberta;
        t.demandas
            = {registro(2, QStringLiteral("segunda nota"), TipoDeDemanda::manual, false),
               registro(1, QStringLiteral("  primeira nota  "), TipoDeDemanda::manual, false),
               registro(3, QStringLiteral("arquivada"), TipoDeDemanda::manual, true)};
        const QString pedido = DecisoesDaThread::pedidoDaConvertida(t);
        conferir(QStringLiteral("os registros viram o pedido, do mais antigo ao mais novo"),
                 pedido == QLatin1String("primeira nota\n\nsegunda nota"),
                 [&] { return pedido; });
        conferir(QStringLiteral("registro arquivado não vai"),
                 !pedido.contains(QStringLiteral("arquivada")));
        ThreadDeDemandas convertida = t;
        convertida.origem = QStringLiteral("convertida");
        conferir(QStringLiteral("convertida não é manual"),
                 convertida.convertida() && !convertida.manual());
    }

    void grupoDaHospedagem()
    {
        cabecalho(QStringLiteral("hospedagem (tar-c11f)"));
        Hospedagem h;
        h.usuario = QStringLiteral("root");
        h.porta = 22;
        h.autenticacao = QStringLiteral("chave");
        h.chave = QStringLiteral("~/.ssh/id_ed25519");
        conferir(QStringLiteral("sem endereço não está configurada"), !h.configurada());

        h.endereco = QStringLiteral(" 203.0.113.7 ");
        h.usuario = QStringLiteral("deploy");
        h.porta = 2222;
        const QJsonValue ssh = h.paraAgentes(false).value(QStringLiteral("ssh"));
        conferir(QStringLiteral("com chave, a API dá o caminho e o ssh pronto"),
                 ssh.toString()
                     == QStringLiteral("ssh -i ") + QDir::homePath()
                            + QStringLiteral("/.ssh/id_ed25519 -p 2222 deploy@203.0.113.7"),
                 [&] { return ssh.isString() ? ssh.toString() : QStringLiteral("nil"); });

        h.autenticacao = QStringLiteral("senha");
        const QJsonObject comSenha = h.paraAgentes(true);
        conferir(QStringLiteral("com senha, a API diz onde ela está e nunca a senha"),
                 comSenha.value(QStringLiteral("senhaGuardada")) == QJsonValue(true)
                     && !comSenha.contains(QStringLiteral("chave"))
                     && !textoDoJson(comSenha).toLower().contains(QStringLiteral("password")));
        conferir(QStringLiteral("o aviso vai junto"),
                 comSenha.value(QStringLiteral("aviso"))
                     .toString()
                     .contains(QStringLiteral("não roda o Tarvix")));

        const std::optional<Hospedagem> antiga = Hospedagem::fromJson(
            QJsonObject{{QStringLiteral("endereco"), QStringLiteral("x")},
                        {QStringLiteral("usuario"), QStringLiteral("root")},
                        {QStringLiteral("porta"), 22},
                        {QStringLiteral("autenticacao"), QStringLiteral("chave")},
                        {QStringLiteral("chave"), QStringLiteral("k")},
                        {QStringLiteral("dominio"), QString()},
                        {QStringLiteral("notas"), QString()}});
        conferir(QStringLiteral("ajustes de antes, sem a chave, valem como ligada"),
                 antiga && antiga->ligada());

        h.habilitada = false;
        const QJsonObject desligada = h.paraAgentes(true);
        conferir(QStringLiteral("desligada, a API não entrega servidor nenhum"),
                 desligada.value(QStringLiteral("habilitada")) == QJsonValue(false)
                     && !desligada.contains(QStringLiteral("endereco"))
                     && !desligada.contains(QStringLiteral("ssh"))
                     && desligada.value(QStringLiteral("configurada")) == QJsonValue(false));
        conferir(QStringLiteral("guarda e lê de volta igual"),
                 Hospedagem::fromJson(h.toJson()) == h);
    }

    static QString nomesDasSecoes(const QList<VisaoDosProjetos::Secao> &secoes)
    {
        QStringList partes;
        for (const VisaoDosProjetos::Secao &s : secoes)
            partes << s.titulo + QStringLiteral(": [") + nomesDe(s.itens).join(QStringLiteral(", "))
                          + QLatin1Char(']');
        return partes.join(QStringLiteral("; "));
    }

    static QStringList nomesDe(const QList<VisaoDosProjetos::Item> &itens)
    {
        return textosDe(itens, &VisaoDosProjetos::Item::nome);
    }

    static QStringList nomesDaSecao(const QList<VisaoDosProjetos::Secao> &secoes, qsizetype n)
    {
        if (n < 0)
            n += secoes.size();
        return n >= 0 && n < secoes.size() ? nomesDe(secoes.at(n).itens) : QStringList();
    }

    static VisaoDosProjetos::Item itemDaVisao(const QString &nome)
    {
        VisaoDosProjetos::Item item;
        item.nome = nome;
        item.pasta = QStringLiteral("/p/") + nome;
        return item;
    }

    void grupoDaVisao()
    {
        cabecalho(QStringLiteral("visão dos projetos (tar-9a2e)"));
        using Visao = VisaoDosProjetos;
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        Visao::Item beta = itemDaVisao(kBeta);
        beta.ultimaAtividade = agora.addSecs(-432'000);
        Visao::Item alfa = itemDaVisao(QStringLiteral("alfa"));
        alfa.ultimaAtividade = agora.addSecs(-86'400);
        Visao::Item zeta = itemDaVisao(QStringLiteral("Zeta"));
        zeta.profissional = true;
        zeta.aguardandoVoce = 2;
        Visao::Item fav = itemDaVisao(QStringLiteral("Fav"));
        fav.favorito = true;
        Visao::Item velho = itemDaVisao(QStringLiteral("Velho"));
        velho.arquivado = true;
        Visao::Item omega = itemDaVisao(QStringLiteral("Ômega"));
        omega.descricao = QStringLiteral("lista de compras");
        omega.tarefasAbertas = 4;
        const QList<Visao::Item> seis{beta, alfa, zeta, fav, velho, omega};

        const QList<Visao::Secao> porAtividade
            = Visao::secoes(seis, QString(), Visao::Ordem::atividade, false);
        const bool semVelho
            = std::none_of(porAtividade.begin(), porAtividade.end(), [](const Visao::Secao &s) {
                  return nomesDe(s.itens).contains(QStringLiteral("Velho"));
              });
        conferir(QStringLiteral("favoritos, pessoal e profissional, sem arquivados"),
                 porAtividade.size() == 3 && porAtividade.at(0).itens.size() == 1
                     && porAtividade.at(1).itens.size() == 3 && porAtividade.at(2).itens.size() == 1
                     && semVelho,
                 [&] { return nomesDasSecoes(porAtividade); });
        const QStringList alfaBetaOmega{QStringLiteral("alfa"), kBeta, QStringLiteral("Ômega")};
        conferir(QStringLiteral("por atividade, o mais recente primeiro"),
                 nomesDaSecao(porAtividade, 1) == alfaBetaOmega);
        conferir(QStringLiteral("por nome, sem ligar para caixa"),
                 nomesDaSecao(Visao::secoes(seis, QString(), Visao::Ordem::nome, false), 1)
                     == alfaBetaOmega);

        Visao::Item b = itemDaVisao(QStringLiteral("b"));
        b.aguardandoVoce = 1;
        Visao::Item c = itemDaVisao(QStringLiteral("c"));
        c.tarefasAbertas = 9;
        conferir(QStringLiteral("por pendências, quem aguarda você primeiro"),
                 nomesDaSecao(Visao::secoes({itemDaVisao(QStringLiteral("a")), b, c},
                                            QString(),
                                            Visao::Ordem::pendencias,
                                            false),
                              0)
                     == QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});

        const auto achados = [&](const QString &busca) {
            QStringList nomes;
            for (const Visao::Secao &s : Visao::secoes(seis, busca, Visao::Ordem::nome, false))
                nomes << nomesDe(s.itens);
            return nomes;
        };
        conferir(QStringLiteral("busca sem acento acha nome e descrição"),
                 achados(QStringLiteral("omega")) == QStringList{QStringLiteral("Ômega")}
                     && achados(QStringLiteral("COMPRAS")).size() == 1);
        conferir(QStringLiteral("arquivados num grupo próprio, quando pedidos"),
                 nomesDaSecao(Visao::secoes(seis, QString(), Visao::Ordem::nome, true), -1)
                     == QStringList{QStringLiteral("Velho")});
    }

    static QStringList titulosDe(const QList<ItemDoLancador> &itens)
    {
        return textosDe(itens, &ItemDoLancador::titulo);
    }

    static QString listaNoDetalhe(const QStringList &lista)
    {
        return textoDoJson(QJsonArray::fromStringList(lista));
    }

    void grupoDoLancador()
    {
        cabecalho(QStringLiteral("lançador (quenvar-2c7f)"));
        const QString tresPalavras = QStringLiteral("Novo Site Pessoal");
        const QString pastaDoSite = pasta(QStringLiteral("projects/site"));
        const QString servico = QStringLiteral("Codeberg");
        const QString hostDoServico = QStringLiteral("codeberg.org");
        const QString linkDaReferencia = QStringLiteral("Plano Anual");
        const QString hostDaReferencia = QStringLiteral("exemplo.org");

        const auto entrada = [](const QString &nome,
                                const QString &pasta,
                                const std::optional<QString> &descricao = std::nullopt) {
            QJsonObject o{{QStringLiteral("name"), nome},
                          {QStringLiteral("directory"), pasta},
                          {QStringLiteral("icon"), QString()}};
            if (descricao)
                o.insert(QStringLiteral("description"), *descricao);
            return o;
        };
        const QList<QJsonObject> projetos{
            entrada(tresPalavras, pastaDoSite, QStringLiteral("o app")),
            entrada(kProjetoAcentuado, pasta(QStringLiteral("projects/alfa")), QString()),
            entrada(kProjetoAcentuado + QStringLiteral(" de novo"),
                    pasta(QStringLiteral("projects/alfa"))),
            entrada(QStringLiteral("Notas"),
                    QStringLiteral("/x/notas"),
                    QStringLiteral("anotações soltas")),
            entrada(QStringLiteral("Velharia"), QStringLiteral("/x/velha")),
        };
        const QList<LinkDoLancador> links{
            {QStringLiteral("gh"), servico, hostDoServico, QStringLiteral("código repos")},
            {QStringLiteral("ruim"),
             QStringLiteral("Quebrado"),
             QStringLiteral("não é endereço"),
             {}},
        };
        const auto arquivado = [](const QString &p) { return p == QLatin1String("/x/velha"); };
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        const auto buscar = [&](const QString &busca,
                                const QList<ItemDoLancador> &itens,
                                const UsoDoLancador::Tabela &uso = {}) {
            return BuscaDoLancador::resultados(busca, itens, uso, agora, 40);
        };
        const auto titulos = [&](const QString &busca,
                                 const QList<ItemDoLancador> &itens,
                                 const UsoDoLancador::Tabela &uso = {}) {
            return titulosDe(buscar(busca, itens, uso));
        };
        const auto primeiro
            = [](const QStringList &lista) { return lista.isEmpty() ? QString() : lista.first(); };

        const QList<ItemDoLancador> itens = BuscaDoLancador::montar(projetos, links, {}, arquivado);
        conferir(QStringLiteral("mesma pasta entra uma vez; link inválido fica de fora"),
                 titulosDe(itens)
                     == QStringList{tresPalavras,
                                    kProjetoAcentuado,
                                    QStringLiteral("Notas"),
                                    QStringLiteral("Velharia"),
                                    servico},
                 [&] { return listaNoDetalhe(titulosDe(itens)); });
        conferir(QStringLiteral("sem acento e sem caixa"),
                 primeiro(titulos(kProjetoSemAcento.toUpper(), itens)) == kProjetoAcentuado);
        const QStringList iniciais = titulos(QStringLiteral("nsp"), itens);
        conferir(QStringLiteral("iniciais acham"), primeiro(iniciais) == tresPalavras, [&] {
            return listaNoDetalhe(iniciais);
        });
        conferir(QStringLiteral("começo de palavra"),
                 primeiro(titulos(QStringLiteral("sit"), itens)) == tresPalavras);
        conferir(QStringLiteral("palavras extras do link"),
                 titulos(QStringLiteral("repos"), itens) == QStringList{servico});
        conferir(QStringLiteral("dois pedaços precisam casar os dois"),
                 titulos(QStringLiteral("novo app"), itens) == QStringList{tresPalavras}
                     && titulos(QStringLiteral("novo xyz"), itens).isEmpty());

        const QStringList comA = titulos(QStringLiteral("a"), itens);
        const qsizetype velharia = comA.indexOf(QStringLiteral("Velharia"));
        const qsizetype acentuado = comA.indexOf(kProjetoAcentuado);
        conferir(QStringLiteral("arquivado fica atrás"),
                 velharia < 0 || velharia == comA.size() - 1
                     || (acentuado >= 0 && velharia > acentuado),
                 [&] { return listaNoDetalhe(comA); });

        const double agoraEmSegundos = double(agora.toMSecsSinceEpoch()) / 1000.0;
        const QStringList comN = titulos(
            QStringLiteral("n"), itens, {{QStringLiteral("p:/x/notas"), {10, agoraEmSegundos}}});
        conferir(QStringLiteral("o mais lançado sobe no empate"),
                 primeiro(comN) == QLatin1String("Notas"),
                 [&] { return listaNoDetalhe(comN); });
        conferir(QStringLiteral("campo vazio: os já lançados e os links"),
                 titulos(QString(),
                         itens,
                         {{QStringLiteral("p:/x/notas"), {1, agoraEmSegundos}},
                          {QStringLiteral("p:") + pastaDoSite, {5, agoraEmSegundos}}})
                     == QStringList{tresPalavras, QStringLiteral("Notas"), servico});

        const QString digitado = QStringLiteral("docs.exemplo.net/a");
        const QList<ItemDoLancador> doEndereco = buscar(digitado, itens);
        conferir(QStringLiteral("endereço digitado vira o primeiro item"),
                 !doEndereco.isEmpty() && doEndereco.first().tipo == ItemDoLancador::Tipo::endereco
                     && doEndereco.first().destino == QStringLiteral("https://") + digitado);

        const QString comCaminho = hostDoServico + QStringLiteral("/x");
        const std::optional<QUrl> doServico = LinksDoLancador::endereco(comCaminho);
        const std::optional<QUrl> local
            = LinksDoLancador::endereco(QStringLiteral("localhost:3000"));
        const std::optional<QUrl> completo
            = LinksDoLancador::endereco(QStringLiteral("https://exemplo.org/caminho?d=1"));
        conferir(
            QStringLiteral("endereços: sem esquema vira https, localhost vira http, frase não é"),
            doServico && doServico->toString() == QStringLiteral("https://") + comCaminho && local
                && local->toString() == QLatin1String("http://localhost:3000")
                && !LinksDoLancador::endereco(QStringLiteral("abrir o projeto")) && completo
                && completo->host() == QLatin1String("exemplo.org"));

        const auto referencia = [](const QString &id,
                                   const QString &projeto,
                                   const QString &nome,
                                   const QString &tipo,
                                   const QString &arquivo) {
            return ReferenciasLocais::Entrada{
                id, projeto, nome, tipo, QUrl::fromLocalFile(arquivo), std::nullopt};
        };
        const QList<ReferenciasLocais::Entrada> referencias{
            referencia(QStringLiteral("1"),
                       QStringLiteral("Planejamento 2027"),
                       QStringLiteral("[") + linkDaReferencia + QStringLiteral("](https://")
                           + hostDaReferencia + QStringLiteral("/)"),
                       QStringLiteral("link"),
                       QStringLiteral("/x/links.md")),
            referencia(QStringLiteral("2"),
                       QStringLiteral("Outro"),
                       QStringLiteral("[") + servico + QStringLiteral(" de novo](https://")
                           + hostDoServico + QLatin1Char(')'),
                       QStringLiteral("link"),
                       QStringLiteral("/y/links.md")),
            referencia(QStringLiteral("3"),
                       QStringLiteral("Outro"),
                       QStringLiteral("Ana — 11 98765-4321"),
                       QStringLiteral("contato"),
                       QStringLiteral("/y/contatos.md")),
        };
        const QList<ItemDoLancador> comReferencias = BuscaDoLancador::montar(
            projetos, links, BuscaDoLancador::linksDasReferencias(referencias), arquivado);
        const QList<ItemDoLancador> doPlano = buscar(QStringLiteral("plano an"), comReferencias);
        conferir(QStringLiteral("link das referências de um projeto aparece na busca"),
                 !doPlano.isEmpty() && doPlano.first().titulo == linkDaReferencia
                     && doPlano.first().subtitulo
                            == QStringLiteral("Planejamento 2027 · ") + hostDaReferencia,
                 [&] { return listaNoDetalhe(titulosDe(doPlano)); });
        QList<ItemDoLancador> soLinks;
        std::copy_if(comReferencias.begin(),
                     comReferencias.end(),
                     std::back_inserter(soLinks),
                     [](const ItemDoLancador &i) { return i.tipo == ItemDoLancador::Tipo::link; });
        conferir(QStringLiteral("contato não vira link, e endereço repetido entra uma vez"),
                 titulosDe(soLinks) == QStringList{servico, linkDaReferencia},
                 [&] { return listaNoDetalhe(titulosDe(soLinks)); });
        conferir(
            QStringLiteral("busca pelo projeto acha o link dele"),
            titulos(QStringLiteral("planejamento"), comReferencias).contains(linkDaReferencia));
        const QList<ItemDoLancador> vazio = buscar(QString(), comReferencias);
        conferir(QStringLiteral("campo vazio não traz os links das referências"),
                 std::none_of(vazio.begin(), vazio.end(), [](const ItemDoLancador &i) {
                     return i.id.startsWith(QLatin1String("r:"));
                 }));

        LinksDoLancador::definirCasa(m_casa);
        LinksDoLancador::gravar(links);
        conferir(QStringLiteral("links vão e voltam do arquivo"), LinksDoLancador::ler() == links);

        // A suite of its own in the scratch home, so no run touches the user's launch memory.
        const auto suite = std::make_shared<DefaultsTipados>(
            DefaultsTipados::suite(QStringLiteral("teste.lancador.")
                                       + QUuid::createUuid().toString(QUuid::WithoutBraces),
                                   pasta(QStringLiteral(".config/quenvar")))
                .value_or(DefaultsTipados(pasta(QStringLiteral(".config/quenvar")))));
        UsoDoLancador::padrao() = UsoDoLancador::Armazem{
            [suite](const QString &chave) { return suite->value(chave).toVariant(); },
            [suite](const QString &chave, const QVariant &valor) {
                suite->setValue(chave, QJsonValue::fromVariant(valor));
            }};
        UsoDoLancador::lancou(QStringLiteral("l:gh"));
        UsoDoLancador::lancou(QStringLiteral("l:gh"));
        conferir(QStringLiteral("o uso conta as vezes"),
                 UsoDoLancador::ler().value(QStringLiteral("l:gh")).vezes == 2);
    }

    void grupoDaNota()
    {
        cabecalho(QStringLiteral("nota pelo cadastro de anexos (quenvar-15d3)"));
        const QDateTime fixa
            = QDateTime::fromString(QStringLiteral("2026-11-09T18:20:00Z"), Qt::ISODate);
        const QString titulo = QStringLiteral("Reunião: Ana/Bruno");
        const QString texto = QStringLiteral("- ponto 1\n- ponto 2\n");
        const auto arquivo
            = [](const std::optional<QUrl> &url) { return url ? url->toLocalFile() : QString(); };
        const auto nomeDe
            = [&](const std::optional<QUrl> &url) { return QFileInfo(arquivo(url)).fileName(); };

        const std::optional<QUrl> primeira
            = PastaDeReferencias::criarNota(titulo, texto, kBeta, fixa);
        conferir(QStringLiteral("vira .md em reference/, com o título limpo no nome"),
                 primeira && QFileInfo::exists(arquivo(primeira))
                     && nomeDe(primeira) == QStringLiteral("Reunião- Ana-Bruno.md")
                     && QFileInfo(arquivo(primeira)).dir().dirName() == QLatin1String("reference"),
                 [&] { return primeira ? arquivo(primeira) : QStringLiteral("nil"); });
        conferir(QStringLiteral("o título é a primeira linha e o texto vem depois"),
                 lerArquivoDoTeste(arquivo(primeira))
                     == QStringLiteral("# ") + titulo + QStringLiteral("\n\n") + texto);

        const std::optional<QUrl> segunda
            = PastaDeReferencias::criarNota(titulo, QStringLiteral("outra"), kBeta);
        conferir(QStringLiteral("nome repetido não sobrescreve"),
                 nomeDe(segunda) == QStringLiteral("Reunião- Ana-Bruno (2).md"));

        const std::optional<QUrl> semTitulo
            = PastaDeReferencias::criarNota(QString(), QStringLiteral("só texto"), kBeta, fixa);
        conferir(QStringLiteral("sem título, o nome é a data e o arquivo é só o texto"),
                 nomeDe(semTitulo).startsWith(QLatin1String("Nota 2026-11-09"))
                     && lerArquivoDoTeste(arquivo(semTitulo)) == QStringLiteral("só texto\n"));

        conferir(QStringLiteral("ponto no começo não esconde a nota"),
                 PastaDeReferencias::nomeDeArquivo(QStringLiteral("..oculta"))
                     == QLatin1String("oculta"));
        conferir(QStringLiteral("projeto sem registro não cria nada"),
                 !PastaDeReferencias::criarNota(
                      QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Não existe"))
                      .has_value());
    }

    void grupoDaColuna()
    {
        cabecalho(QStringLiteral("coluna 3 recolhível (quenvar-b7c3)"));
        m_modeloM = std::make_unique<DemandsModel>(false, semAplicacao());
        DemandsModel &m = *m_modeloM;
        const bool antes = m.tarefasRecolhidas();
        m.setTarefasRecolhidas(false);
        m.setFoco(DemandsModel::Foco::tarefas);
        m.setTarefasRecolhidas(true);
        conferir(QStringLiteral("recolher com o foco nas tarefas tira o foco de lá"),
                 m.foco() != DemandsModel::Foco::tarefas,
                 [&] { return DemandsModel::nome(m.foco()); });
        conferir(QStringLiteral("e fica guardado"),
                 UserDefaults::value(QStringLiteral("tarefasRecolhidas")).toBool());
        m.setFoco(DemandsModel::Foco::tarefas);
        conferir(QStringLiteral("ir às tarefas abre a coluna de novo"), !m.tarefasRecolhidas());
        m.alternarColunaDeTarefas();
        conferir(QStringLiteral("o atalho alterna"), m.tarefasRecolhidas());
        m.setTarefasRecolhidas(antes);
    }

    void grupoDasThreads()
    {
        cabecalho(QStringLiteral("agente do TVX — threads sem janela"));
        conferir(QStringLiteral("sem o modelo, threads respondem 503"),
                 api(QStringLiteral("GET"),
                     QStringLiteral("/api/threads"),
                     {{QStringLiteral("projeto"), kBeta}})
                     .status.startsWith(QStringLiteral("503")));
        conferir(QStringLiteral("rota que não é dela: 405"),
                 api(QStringLiteral("DELETE"), QStringLiteral("/api/tarefas"))
                     .status.startsWith(QStringLiteral("405")));
    }

    const QString m_casa;
    QTextStream &m_saida;
    const std::function<void(const QString &)> m_antesDoGrupo;
    int m_falhas = 0;
    std::unique_ptr<ApiDoAgente> m_api;
    QString m_t;
    std::unique_ptr<DemandsModel> m_janelaA;
    std::unique_ptr<DemandsModel> m_janelaB;
    std::unique_ptr<DemandsModel> m_modeloM;
    int m_avisosDaJanela = 0;
    int m_avisosDoModal = 0;
};

} // namespace

QString marcador()
{
    return QStringLiteral(".quenvar-testar-agente");
}

std::optional<QString> recusa(const QString &casa)
{
    const QFileInfo info(casa);
    const QString alvo
        = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QString pessoal = QDir(QDir::homePath()).canonicalPath().isEmpty()
                                ? QDir::cleanPath(QDir::homePath())
                                : QDir(QDir::homePath()).canonicalPath();
    if (alvo == QLatin1String("/"))
        return QStringLiteral("é a raiz do sistema");
    if (alvo == pessoal)
        return QStringLiteral("é a pasta pessoal");
    if (pessoal.startsWith(alvo + QLatin1Char('/')))
        return QStringLiteral("contém a pasta pessoal");
    if (info.exists() && !info.isDir())
        return QStringLiteral("é um arquivo, não uma pasta desta verificação");
    if (info.isDir()
        && !QDir(alvo).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                               | QDir::System)
        && !QFileInfo::exists(alvo + QLatin1Char('/') + marcador()))
        return QStringLiteral("não está vazia e não é de uma verificação anterior (falta ")
               + marcador() + QLatin1Char(')');
    return std::nullopt;
}

int rodar(const QString &casa,
          QTextStream &saida,
          QTextStream &erro,
          const std::function<void(const QString &)> &antesDoGrupo)
{
    if (const std::optional<QString> motivo = recusa(casa)) {
        erro << "--testar-agente: " << casa << ' ' << *motivo << "; nada foi apagado\n";
        erro.flush();
        return 1;
    }
    // The windows' models under check write the user's own preferences (filters, switches,
    // the review's last project): the file is put back as it was found, whatever changed.
    const QString preferencias = UserDefaults::filePath();
    const Result<QByteArray> antes = Utils::IO::readFile(preferencias);
    if (!antes && antes.code() != ENOENT) {
        erro << "--testar-agente: " << preferencias << " não pôde ser lido (" << antes.message()
             << "); sem ele a verificação não teria como devolvê-lo como estava\n";
        erro.flush();
        return 1;
    }
    RodadaDoTeste rodada(QDir::cleanPath(QFileInfo(casa).absoluteFilePath()), saida, antesDoGrupo);
    const int resultado = rodada.rodar();
    UserDefaults::esperarGravacoes();
    const Result<QByteArray> depois = Utils::IO::readFile(preferencias);
    if (!antes) {
        if (depois || depois.code() != ENOENT)
            QFile::remove(preferencias);
    } else if (!depois || *depois != *antes) {
        if (const Result<void> r = Utils::IO::saveToFile(preferencias, *antes); !r) {
            saida << "  FALHA preferências devolvidas como estavam — " << r.message() << '\n';
            saida.flush();
            return 1;
        }
    }
    return resultado;
}

} // namespace TesteDoAgente
