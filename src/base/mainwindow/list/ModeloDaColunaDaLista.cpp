// The thread list: filtering and grouping the threads, and the texts the filter searches.

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

#include <algorithm>

#include "base/config/Log.h"
#include "base/core/ProcuraNoTexto.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

} // namespace

ModeloDaColunaDaLista::ModeloDaColunaDaLista(DemandsModel &coordenador, PortaDasJanelas &janelas)
    : m_m(coordenador)
    , m_janelas(janelas)
{
    QV_RETRANSMITIR(coordenador,
                    QV_LISTA_DA_JANELA(QV_RETRANSMITIDO_CASO)
                        QV_LISTA_LIDOS_DA_JANELA(QV_RETRANSMITIDO_CASO_LIDO));
}

ModeloDaColunaDaLista::~ModeloDaColunaDaLista() = default;

bool ModeloDaColunaDaLista::daJanela(Campo campo)
{
    switch (campo) {
        QV_LISTA_DA_JANELA(QV_RETRANSMITIDO_ROTULO)
        QV_LISTA_LIDOS_DA_JANELA(QV_RETRANSMITIDO_ROTULO_LIDO)
        return true;
    default:
        return false;
    }
}

#define QV_LEITURA_DO_COORDENADOR(T, nome)                                                         \
    QV_RETRANSMITIDO_DEFINICAO(ModeloDaColunaDaLista, m_m, T, nome)
QV_LISTA_LIDOS_DA_JANELA(QV_LEITURA_DO_COORDENADOR)
#undef QV_LEITURA_DO_COORDENADOR

PortaDasJanelas &ModeloDaColunaDaLista::janelas() const
{
    return m_janelas;
}

PortaDasReferencias &ModeloDaColunaDaLista::dasReferencias() const
{
    return m_m.dasReferencias();
}

PortaDaNavegacao &ModeloDaColunaDaLista::daNavegacao() const
{
    return m_m.daNavegacao();
}

std::optional<QString> ModeloDaColunaDaLista::projetoEmFoco()
{
    return m_m.projetoEmFoco();
}

const std::optional<QString> &ModeloDaColunaDaLista::etiquetaDaJanela() const
{
    return m_m.etiquetaDaJanela();
}

const std::optional<TiposDaJanela::DestinoDaVoz> &ModeloDaColunaDaLista::destinoDaVoz() const
{
    return m_m.destinoDaVoz();
}

const TiposDaJanela::Ambiente &ModeloDaColunaDaLista::ambiente() const
{
    return m_m.ambiente();
}

void ModeloDaColunaDaLista::selecionar(const std::optional<QString> &chave, const QString &motivo)
{
    m_m.selecionar(chave, motivo);
}

void ModeloDaColunaDaLista::setFiltro(const QString &filtro)
{
    m_m.setFiltro(filtro);
}

void ModeloDaColunaDaLista::setFiltroFocado(bool focado)
{
    m_m.setFiltroFocado(focado);
}

void ModeloDaColunaDaLista::setMostrarEncerradas(bool mostrar)
{
    m_m.setMostrarEncerradas(mostrar);
}

void ModeloDaColunaDaLista::setFoco(Foco foco)
{
    m_m.setFoco(foco);
}

void ModeloDaColunaDaLista::setPedirTecladoNaJanela(bool pedir)
{
    m_m.setPedirTecladoNaJanela(pedir);
}

void ModeloDaColunaDaLista::setTituloEditado(const QString &titulo)
{
    m_m.setTituloEditado(titulo);
}

void ModeloDaColunaDaLista::setConfirmandoEncerramento(const std::optional<QString> &chave)
{
    m_m.setConfirmandoEncerramento(chave);
}

void ModeloDaColunaDaLista::setConfirmandoExclusao(const std::optional<QString> &chave)
{
    m_m.setConfirmandoExclusao(chave);
}

void ModeloDaColunaDaLista::setAviso(const std::optional<QString> &aviso)
{
    m_m.setAviso(aviso);
}

const bool &ModeloDaColunaDaLista::mostrarConcluidasNasTarefas() const
{
    return m_m.mostrarConcluidasNasTarefas();
}

void ModeloDaColunaDaLista::setMostrarConcluidasNasTarefas(bool mostrar)
{
    m_m.setMostrarConcluidasNasTarefas(mostrar);
}

std::optional<QDate> ModeloDaColunaDaLista::diaDaThread()
{
    return m_m.diaDaThread();
}

void ModeloDaColunaDaLista::abrirPlanejamento(const QDateTime &dia)
{
    m_janelas.aoAbrirPlanejamento(m_m, dia);
}

void ModeloDaColunaDaLista::abrirPastaDeReferencias()
{
    m_m.dasReferencias().abrirPastaDeReferencias();
}

ModeloDaThread &ModeloDaColunaDaLista::daThread() const
{
    return m_m.daThread();
}

ModeloDasEtiquetas &ModeloDaColunaDaLista::dasEtiquetas() const
{
    return m_m.dasEtiquetas();
}

ModeloDaRevisao &ModeloDaColunaDaLista::revisao() const
{
    return m_m.revisao();
}

ModeloDoProjeto &ModeloDaColunaDaLista::doProjeto() const
{
    return m_m.doProjeto();
}

ModeloDasTarefasDaJanela &ModeloDaColunaDaLista::colunaDeTarefas() const
{
    return m_m.colunaDeTarefas();
}

bool TiposDaJanela::TextosDaBusca::valePara(const ThreadDeDemandas &thread) const
{
    if (!Utils::Strings::mesmoTexto(titulo, thread.titulo)
        || !Utils::Strings::mesmoTexto(projeto, thread.projeto)
        || textos.size() != thread.demandas.size())
        return false;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (!(textos.at(i) == thread.demandas.at(i).texto))
            return false;
    }
    return true;
}

namespace {

// Whether lowering the text changes more than its ASCII letters, so that searching its UTF-8
// with ASCII capitals read as small letters would answer otherwise; `minusculo` is the text
// lower-cased.
bool minusculoAlemDoAscii(const QString &texto, const QString &minusculo)
{
    if (minusculo.size() != texto.size())
        return true;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t de = texto.at(i).unicode();
        const char16_t para = minusculo.at(i).unicode();
        if (de != para && !(de >= u'A' && de <= u'Z' && para == de + 0x20))
            return true;
    }
    return false;
}

// Whether every character of the UTF-8 beyond ASCII is its own lower case, read on the bytes
// without decoding the text: then lowering it changes only ASCII letters. False for bytes that
// are not UTF-8, which the caller then lowers as a whole.
bool semMaiusculasAlemDoAscii(QByteArrayView utf8)
{
    const auto *b = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int seguintes = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
        if (seguintes < 0 || i + seguintes >= n)
            return false;
        char32_t ponto = c & (0x3f >> seguintes);
        for (int k = 1; k <= seguintes; ++k) {
            if ((b[i + k] & 0xc0) != 0x80)
                return false;
            ponto = (ponto << 6) | (b[i + k] & 0x3f);
        }
        if (QChar::toLower(ponto) != ponto)
            return false;
        i += seguintes + 1;
    }
    return true;
}

} // namespace

bool TiposDaJanela::TextosDaBusca::contem(const ProcuraNoTexto &busca) const
{
    for (const QString &texto : minusculos) {
        if (busca.em(texto))
            return true;
    }
    auto copia = copias.cbegin();
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (copia != copias.cend() && copia->first == i) {
            if (busca.em(copia->second))
                return true;
            ++copia;
        } else if (busca.emUtf8SemCaixaAscii(textos.at(i).utf8())) {
            return true;
        }
    }
    return false;
}

TiposDaJanela::TextosDaBusca TiposDaJanela::TextosDaBusca::de(const ThreadDeDemandas &t)
{
    TextosDaBusca textos;
    textos.titulo = t.titulo;
    textos.projeto = t.projeto;
    textos.minusculos.reserve(2);
    // Lower-casing a text that has no capitals shares it instead of copying.
    textos.minusculos.append(t.titulo.toLower());
    textos.minusculos.append(t.projeto.toLower());
    textos.textos.reserve(t.demandas.size());
    // Replies nested under a request are not searched.
    for (const Demanda &d : t.demandas) {
        const qsizetype i = textos.textos.size();
        textos.textos.append(d.texto);
        if (d.texto.emUtf8() && semMaiusculasAlemDoAscii(d.texto.utf8()))
            continue;
        const QString texto = d.texto.toString();
        QString minusculo = texto.toLower();
        if (!d.texto.emUtf8() || minusculoAlemDoAscii(texto, minusculo))
            textos.copias.append({i, std::move(minusculo)});
    }
    return textos;
}

DemandsModel::TextosPorThread
ModeloDaColunaDaLista::dobrarParaABusca(const QList<ThreadDeDemandas> &threads,
                                        const TextosPorThread &antes)
{
    TextosPorThread out;
    out.reserve(threads.size());
    for (const ThreadDeDemandas &t : threads) {
        if (out.contains(t.chave))
            continue;
        const auto it = antes.constFind(t.chave);
        out.insert(t.chave, it != antes.constEnd() && it->valePara(t) ? *it : TextosDaBusca::de(t));
    }
    return out;
}

namespace {

// Archived as this view shows it: a project's view shows its closed threads apart; the general
// view also sets apart the threads kept out of it, except the pinned day.
bool arquivadaEm(const ThreadDeDemandas &thread,
                 bool comFiltroDeProjeto,
                 const std::optional<QString> &diaFixado)
{
    const bool encerrada = thread.estado == EstadoDaThread::encerrada;
    if (comFiltroDeProjeto)
        return encerrada;
    if (diaFixado && thread.chave == *diaFixado)
        return false;
    return thread.foraDoGeral || encerrada;
}

const DemandsModel::TextosDaBusca &textosDe(const ThreadDeDemandas &t,
                                            DemandsModel::TextosPorThread &textos)
{
    // Looking up without detaching: a background read may hold a copy of the table.
    const auto it = std::as_const(textos).constFind(t.chave);
    if (it != textos.constEnd() && it->valePara(t))
        return *it;
    return *textos.insert(t.chave, DemandsModel::TextosDaBusca::de(t));
}

} // namespace

bool ModeloDaColunaDaLista::arquivadaNaVista(const ThreadDeDemandas &thread) const
{
    return arquivadaEm(thread, m_m.m_e.filtroProjeto.has_value(), m_m.m_e.diaFixado);
}

DemandsModel::AssinaturaDaLista ModeloDaColunaDaLista::assinaturaDaLista() const
{
    AssinaturaDaLista chave;
    chave.versao = m_m.versaoDasThreads();
    chave.filtro = m_m.m_e.filtro;
    chave.projeto = m_m.m_e.filtroProjeto;
    chave.encerradas = m_m.m_e.mostrarEncerradas;
    chave.diaFixado = m_m.m_e.filtroProjeto ? std::nullopt : m_m.m_e.diaFixado;
    chave.diaSemThread = m_m.m_e.diaPendente.has_value();
    return chave;
}

DemandsModel::ListaMontada
ModeloDaColunaDaLista::montarLista(const QList<ThreadDeDemandas> &threads,
                                   const AssinaturaDaLista &assinatura,
                                   TextosPorThread &textos,
                                   QStringList &repetidas)
{
    const QString termo = assinatura.filtro.toLower();
    const ProcuraNoTexto busca(termo);
    QSet<QString> vistas;
    vistas.reserve(threads.size());
    QList<ThreadDeDemandas> lista;
    lista.reserve(threads.size());
    int abertas = 0;
    int arquivadas = 0;
    for (const ThreadDeDemandas &t : threads) {
        const bool doProjeto = !assinatura.projeto || t.projeto == *assinatura.projeto;
        const bool arquivada
            = doProjeto && arquivadaEm(t, assinatura.projeto.has_value(), assinatura.diaFixado);
        if (doProjeto)
            ++(arquivada ? arquivadas : abertas);
        if (vistas.contains(t.chave)) {
            repetidas.append(t.chave);
            continue;
        }
        vistas.insert(t.chave);
        if (!doProjeto || arquivada != assinatura.encerradas)
            continue;
        if (!termo.isEmpty() && !t.chave.contains(termo)) {
            if (!textosDe(t, textos).contem(busca))
                continue;
        }
        lista.append(t);
    }
    // Threads that left the history take their texts with them.
    if (textos.size() > 2 * vistas.size() + 64) {
        for (auto it = textos.begin(); it != textos.end();) {
            if (vistas.contains(it.key()))
                ++it;
            else
                it = textos.erase(it);
        }
    }

    std::optional<ThreadDeDemandas> fixada;
    const bool comDiaFixado = assinatura.diaFixado.has_value();
    if (comDiaFixado) {
        for (const ThreadDeDemandas &t : threads) {
            if (t.chave == *assinatura.diaFixado) {
                fixada = t;
                break;
            }
        }
        if (fixada) {
            lista.removeIf(
                [&](const ThreadDeDemandas &t) { return t.chave == *assinatura.diaFixado; });
        }
    }

    ListaMontada montada;
    montada.abertas = abertas;
    montada.arquivadas = arquivadas;
    QHash<QString, qsizetype> indice;
    // Without a project filter the visible list is made from the groups, so the threads move
    // into them instead of being copied (each copy of thousands of threads counts).
    const bool dosGrupos = !assinatura.projeto;
    for (ThreadDeDemandas &t : lista) {
        auto it = indice.constFind(t.projeto);
        if (it == indice.constEnd()) {
            it = indice.insert(t.projeto, montada.grupos.size());
            montada.grupos.append(GrupoDeProjeto{t.projeto, {}, false});
        }
        if (dosGrupos)
            montada.grupos[*it].threads.append(std::move(t));
        else
            montada.grupos[*it].threads.append(t);
    }

    if (comDiaFixado && (fixada || assinatura.diaSemThread)) {
        GrupoDeProjeto dia{kDiario, {}, true};
        if (fixada)
            dia.threads.append(*fixada);
        const auto it = indice.constFind(kDiario);
        if (it != indice.constEnd()) {
            dia.threads += montada.grupos.at(*it).threads;
            montada.grupos.removeAt(*it);
        }
        montada.grupos.prepend(dia);
    }

    if (!dosGrupos) {
        montada.visiveis = lista;
    } else {
        qsizetype total = 0;
        for (const GrupoDeProjeto &g : std::as_const(montada.grupos))
            total += g.threads.size();
        montada.visiveis.reserve(total);
        for (const GrupoDeProjeto &g : std::as_const(montada.grupos))
            montada.visiveis += g.threads;
    }
    montada.posicoes.reserve(montada.visiveis.size());
    for (qsizetype i = 0; i < montada.visiveis.size(); ++i) {
        const QString &chave = montada.visiveis.at(i).chave;
        if (!montada.posicoes.contains(chave))
            montada.posicoes.insert(chave, i);
    }
    return montada;
}

namespace {

bool mesmasThreads(const QList<ThreadDeDemandas> &a, const QList<ThreadDeDemandas> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!VistaDaThread::mesmaThread(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

} // namespace

void ModeloDaColunaDaLista::reaproveitarGrupos(ListaMontada &nova, const ListaMontada &anterior)
{
    if (anterior.grupos.isEmpty() && anterior.visiveis.isEmpty())
        return;
    QHash<QString, qsizetype> grupoDe;
    grupoDe.reserve(anterior.grupos.size());
    for (qsizetype i = 0; i < anterior.grupos.size(); ++i)
        grupoDe.insert(anterior.grupos.at(i).projeto, i);
    for (GrupoDeProjeto &g : nova.grupos) {
        const auto it = grupoDe.constFind(g.projeto);
        if (it == grupoDe.constEnd())
            continue;
        const GrupoDeProjeto &velho = anterior.grupos.at(*it);
        if (velho.fixado == g.fixado && !g.threads.isSharedWith(velho.threads)
            && mesmasThreads(g.threads, velho.threads))
            g.threads = velho.threads;
    }
    if (!nova.visiveis.isSharedWith(anterior.visiveis)
        && mesmasThreads(nova.visiveis, anterior.visiveis))
        nova.visiveis = anterior.visiveis;
}

void ModeloDaColunaDaLista::registrarRepetidas(const QStringList &repetidas)
{
    for (const QString &chave : repetidas)
        Log::write(QStringLiteral("demandas: thread repetida na lista — ") + chave);
}

DemandsModel::ListaMontada ModeloDaColunaDaLista::listaMontada()
{
    const AssinaturaDaLista chave = assinaturaDaLista();
    if (m_listaGuardada && m_listaGuardada->assinatura == chave)
        return m_listaGuardada->lista;
    QStringList repetidas;
    ListaMontada montada = montarLista(m_m.m_e.threads, chave, m_textosDaBusca, repetidas);
    registrarRepetidas(repetidas);
    m_listaGuardada = ListaGuardada{chave, montada};
    return montada;
}

int ModeloDaColunaDaLista::contagem(bool arquivadas)
{
    // The list is made, or at hand, for the same view: its walk counted the tabs already.
    const ListaMontada lista = listaMontada();
    return arquivadas ? lista.arquivadas : lista.abertas;
}
