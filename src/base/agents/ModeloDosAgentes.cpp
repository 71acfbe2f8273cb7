#include "base/agents/ModeloDosAgentes.h"

#include <algorithm>

#include <QFutureWatcher>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Strings.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

using Grupo = ModeloDosAgentes::Grupo;
using Lugar = AgenteComFuncao::Lugar;

struct Leitura
{
    QList<Grupo> projetos;
    Grupo global;
    QList<Lugar> lugares;
};

// Off the main thread: the registry, the project metadata and every agents folder.
Leitura lerDosAgentes(const std::optional<Lugar> &foco)
{
    Leitura l;
    QList<ListaDeProjetos::Resumo> projetos;
    QSet<QString> pastas;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (!pastas.contains(r.pasta)) {
            pastas.insert(r.pasta);
            projetos.append(r);
        }
    }
    for (const ListaDeProjetos::Resumo &r : std::as_const(projetos)) {
        const Lugar lugar = Lugar::projeto(r.nome, r.pasta);
        QList<AgenteComFuncao> agentes = AgentesComFuncao::doProjeto(r.nome, r.pasta);
        if (!agentes.isEmpty() || foco == lugar)
            l.projetos.append({lugar, r.nome, std::move(agentes)});
    }
    std::stable_sort(l.projetos.begin(), l.projetos.end(), [](const Grupo &a, const Grupo &b) {
        return Utils::Strings::naturalLess(a.titulo, b.titulo);
    });
    l.global
        = {Lugar::global(), ::traduzido(QStringLiteral("Globais")), AgentesComFuncao::globais()};

    const QStringList escolhiveis = EventosDosProjetos::projetosParaEscolher();
    QList<ListaDeProjetos::Resumo> oferecidos;
    for (const ListaDeProjetos::Resumo &r : std::as_const(projetos)) {
        if (escolhiveis.contains(r.nome))
            oferecidos.append(r);
    }
    std::stable_sort(oferecidos.begin(), oferecidos.end(), [](const auto &a, const auto &b) {
        return Utils::Strings::naturalLess(a.nome, b.nome);
    });
    for (const ListaDeProjetos::Resumo &r : std::as_const(oferecidos))
        l.lugares.append(Lugar::projeto(r.nome, r.pasta));
    return l;
}

bool contem(const QString &texto, const QString &busca)
{
    return texto.contains(busca, Qt::CaseInsensitive);
}

} // namespace

// ---- RascunhoDoAgente ----

RascunhoDoAgente::RascunhoDoAgente(QObject *parent)
    : QObject(parent)
    , m_agente(emBranco())
    , m_base(m_agente)
{}

AgenteComFuncao RascunhoDoAgente::emBranco(const AgenteComFuncao::Lugar &lugar)
{
    AgenteComFuncao a;
    a.lugar = lugar;
    return a;
}

void RascunhoDoAgente::editar(const std::function<void(AgenteComFuncao &)> &mudar)
{
    AgenteComFuncao novo = m_agente;
    mudar(novo);
    if (novo == m_agente)
        return;
    m_agente = std::move(novo);
    emit mudou();
}

void RascunhoDoAgente::setAviso(const std::optional<QString> &aviso)
{
    if (aviso == m_aviso)
        return;
    m_aviso = aviso;
    emit mudou();
}

void RascunhoDoAgente::abrir(const AgenteComFuncao &agente,
                             const std::optional<AgenteComFuncao> &original)
{
    m_agente = agente;
    m_base = agente;
    m_original = original;
    m_aviso.reset();
    ++m_geracao;
    emit carregou(m_geracao);
    emit mudou();
}

void RascunhoDoAgente::guardou(const AgenteComFuncao &salvo)
{
    m_agente = salvo;
    m_base = salvo;
    m_original = salvo;
    m_aviso.reset();
    emit mudou();
}

bool RascunhoDoAgente::vazio() const
{
    return !m_original && m_agente.nome.isEmpty() && m_agente.descricao.isEmpty()
           && m_agente.instrucoes.isEmpty();
}

// ---- ModeloDosAgentes ----

ModeloDosAgentes::ModeloDosAgentes(QObject *parent)
    : QObject(parent)
{
    connect(&m_rascunho, &RascunhoDoAgente::mudou, this, &ModeloDosAgentes::mudou);
}

void ModeloDosAgentes::setBusca(const QString &busca)
{
    if (busca == m_busca)
        return;
    m_busca = busca;
    emit mudou();
}

void ModeloDosAgentes::setApagando(bool apagando)
{
    if (apagando == m_apagando)
        return;
    m_apagando = apagando;
    emit mudou();
}

void ModeloDosAgentes::focarNaBusca()
{
    ++m_pedirFocoNaBusca;
    emit mudou();
}

bool ModeloDosAgentes::sairDoRascunho()
{
    if (m_rascunho.inalterado() || m_rascunho.vazio())
        return true;
    return guardar();
}

void ModeloDosAgentes::recarregar(std::function<void()> entao)
{
    const std::optional<Lugar> foco = m_lugarEmFoco;
    ++m_recarregando;
    auto *vigia = new QFutureWatcher<Leitura>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, foco, entao] {
        const Leitura l = vigia->result();
        vigia->deleteLater();
        QList<Grupo> grupos;
        QList<Grupo> outros = l.projetos;
        if (foco && !foco->ehGlobal()) {
            for (qsizetype i = 0; i < outros.size(); ++i) {
                if (outros.at(i).lugar == *foco) {
                    grupos.append(outros.takeAt(i));
                    break;
                }
            }
        }
        grupos.append(l.global);
        grupos += outros;
        m_grupos = grupos;
        m_lugares = QList<Lugar>{Lugar::global()} + l.lugares;
        --m_recarregando;
        emit mudou();
        if (entao)
            entao();
    });
    vigia->setFuture(QtConcurrent::run([foco] { return lerDosAgentes(foco); }));
}

void ModeloDosAgentes::abrir(const std::optional<Lugar> &lugar)
{
    if (!sairDoRascunho())
        return;
    m_lugarEmFoco = lugar;
    m_busca.clear();
    emit mudou();
    recarregar([this, lugar] {
        const Grupo *grupo = nullptr;
        for (const Grupo &g : std::as_const(m_grupos)) {
            if (lugar && g.lugar == *lugar) {
                grupo = &g;
                break;
            }
        }
        if (!grupo && !m_grupos.isEmpty())
            grupo = &m_grupos.first();
        if (grupo && !grupo->agentes.isEmpty())
            mostrar(grupo->agentes.first());
        else
            novo();
    });
}

QList<ModeloDosAgentes::Grupo> ModeloDosAgentes::gruposVisiveis() const
{
    const QString busca = Utils::Strings::trimmedSpacesAndTabs(m_busca);
    if (busca.isEmpty())
        return m_grupos;
    QList<Grupo> visiveis;
    for (const Grupo &g : m_grupos) {
        if (contem(g.titulo, busca)) {
            visiveis.append(g);
            continue;
        }
        Grupo filtrado{g.lugar, g.titulo, {}};
        for (const AgenteComFuncao &a : g.agentes) {
            if (contem(a.nome, busca) || contem(a.descricao, busca))
                filtrado.agentes.append(a);
        }
        if (!filtrado.agentes.isEmpty())
            visiveis.append(filtrado);
    }
    return visiveis;
}

void ModeloDosAgentes::andar(int passo)
{
    QList<AgenteComFuncao> todos;
    for (const Grupo &g : gruposVisiveis())
        todos += g.agentes;
    if (todos.isEmpty())
        return;
    qsizetype alvo = passo > 0 ? passo - 1 : passo;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        if (todos.at(i).id() == m_selecionado) {
            alvo = i + passo;
            break;
        }
    }
    escolher(todos.at(qBound<qsizetype>(0, alvo, todos.size() - 1)));
}

void ModeloDosAgentes::escolher(const AgenteComFuncao &agente)
{
    if (agente.id() == m_selecionado)
        return;
    if (!sairDoRascunho())
        return;
    mostrar(agente);
}

void ModeloDosAgentes::mostrar(const AgenteComFuncao &agente)
{
    m_selecionado = agente.id();
    m_apagando = false;
    m_rascunho.abrir(agente, agente);
}

void ModeloDosAgentes::novo()
{
    if (!sairDoRascunho())
        return;
    m_selecionado.reset();
    m_apagando = false;
    novoSemGuardar();
}

void ModeloDosAgentes::novoSemGuardar()
{
    m_rascunho.abrir(RascunhoDoAgente::emBranco(m_lugarEmFoco.value_or(Lugar::global())),
                     std::nullopt);
    ++m_pedirFocoNoNome;
    emit mudou();
}

bool ModeloDosAgentes::guardar()
{
    setApagando(false);
    const Result<AgenteComFuncao> salvo
        = AgentesComFuncao::guardar(m_rascunho.agente(), m_rascunho.original());
    if (!salvo) {
        m_rascunho.setAviso(salvo.message());
        return false;
    }
    Log::write(QStringLiteral("agentes: guardado ") + salvo->nome);
    m_selecionado = salvo->id();
    m_rascunho.guardou(*salvo);
    recarregar();
    return true;
}

void ModeloDosAgentes::descartar()
{
    setApagando(false);
    if (const auto original = m_rascunho.original())
        m_rascunho.abrir(*original, original);
    else
        novoSemGuardar();
}

void ModeloDosAgentes::apagar()
{
    const auto original = m_rascunho.original();
    if (!original)
        return;
    if (!m_apagando) {
        setApagando(true);
        return;
    }
    setApagando(false);
    const Result<void> apagado = AgentesComFuncao::apagar(*original);
    if (!apagado) {
        m_rascunho.setAviso(apagado.message());
        return;
    }
    Log::write(QStringLiteral("agentes: apagado ") + original->nome);
    m_selecionado.reset();
    const Lugar lugar = original->lugar;
    recarregar([this, lugar] {
        for (const Grupo &g : std::as_const(m_grupos)) {
            if (g.lugar == lugar && !g.agentes.isEmpty()) {
                mostrar(g.agentes.first());
                return;
            }
        }
        for (const Grupo &g : std::as_const(m_grupos)) {
            if (!g.agentes.isEmpty()) {
                mostrar(g.agentes.first());
                return;
            }
        }
        novoSemGuardar();
    });
}
