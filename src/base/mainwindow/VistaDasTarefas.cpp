#include "base/mainwindow/VistaDasTarefas.h"

#include <algorithm>

#include <QFileInfo>
#include <QSet>

#include "base/config/DataRelativa.h"
#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/links/Links.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/taskeditor/Seletores.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace VistaDasTarefas {

namespace {

using ListasDeTarefas::kDiario;

// Only spaces count as empty here; the date reader handles the rest.
bool soEspacos(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

} // namespace

// ---------------------------------------------------------------- the column

Entrada entrada(ModeloDasTarefasDaJanela &modelo)
{
    Entrada e;
    e.tarefas = modelo.tarefas();
    e.comecoDeProjeto = modelo.comecoDeProjeto();
    e.filtro = modelo.filtroDeTarefas();
    e.criandoTarefa = modelo.criandoTarefa();
    e.tarefaEmFoco = modelo.tarefaEmFoco();
    e.adiandoTarefa = modelo.adiandoTarefa();
    e.confirmandoExclusao = modelo.confirmandoExclusaoDeTarefa();
    e.migrando = modelo.migrandoTarefa();
    e.esperando = modelo.tarefasEsperandoAHora();
    e.mostrarAntesDaHora = modelo.mostrarAntesDaHora();
    e.avisoDoArquivo = modelo.avisoDasTarefas();
    e.assunto = modelo.etiquetaDaJanela()
                    ? std::optional<QString>(QStringLiteral("#") + *modelo.etiquetaDaJanela())
                    : modelo.projetoEmFoco();
    return e;
}

namespace {

// The rows of the column in order, each handed to `por` as its kind, its task and its text (or
// null): one rule for the rows copied and for those that point at the entry. The texts the
// entry does not hold are made into `vazio` and `dica`.
template <typename Por>
void percorrerLinhas(const Entrada &e, QString &vazio, QString &dica, Por por)
{
    using T = Linha::Tipo;
    bool criacaoPosta = false;
    if (e.eventosDoDia)
        por(T::eventosDoDia, nullptr, nullptr);
    if (e.agendaDoProjeto)
        por(T::agenda, nullptr, &*e.agendaDoProjeto);
    for (const Tarefa &t : e.tarefas) {
        if (const auto it = e.comecoDeProjeto.constFind(t.id); it != e.comecoDeProjeto.constEnd())
            por(T::cabecalhoDeProjeto, nullptr, &*it);
        por(T::tarefa, &t, nullptr);
        if (e.migrando == t.id)
            por(T::migracao, &t, nullptr);
        if (e.confirmandoExclusao == t.id)
            por(T::confirmacao, &t, nullptr);
        if (e.criandoTarefa && e.tarefaEmFoco == t.id) {
            por(T::criacao, &t, nullptr);
            criacaoPosta = true;
        }
        if (e.adiandoTarefa == t.id)
            por(T::adiamento, &t, nullptr);
    }
    if (e.criandoTarefa && !criacaoPosta)
        por(T::criacao, nullptr, nullptr);
    if (e.avisoDoArquivo && e.tarefas.isEmpty()) {
        por(T::vazio, nullptr, &*e.avisoDoArquivo);
    } else if (e.tarefas.isEmpty() && !e.criandoTarefa) {
        vazio = textoDoVazio(e.filtro);
        por(T::vazio, nullptr, &vazio);
    }
    if (!e.criandoTarefa && e.filtro.isEmpty() && e.assunto)
        por(T::fim, nullptr, nullptr);
    if (const auto d = dicaDaHora(e.esperando, e.mostrarAntesDaHora)) {
        dica = d->texto;
        por(T::dicaDaHora, nullptr, &dica);
    }
}

// A task row and a few around them: grown one by one, a long list moved every row it had.
qsizetype linhasPrevistas(const Entrada &e)
{
    return e.tarefas.size() + e.comecoDeProjeto.size() + 8;
}

} // namespace

Linha LinhaDaEntrada::linha() const
{
    return Linha{tipo, tarefa ? *tarefa : Tarefa(), texto ? *texto : QString()};
}

QList<Linha> linhas(const Entrada &e)
{
    QList<Linha> out;
    out.reserve(linhasPrevistas(e));
    QString vazio;
    QString dica;
    percorrerLinhas(e, vazio, dica, [&out](Linha::Tipo tipo, const Tarefa *t, const QString *s) {
        // Made in place: a task's row is most of a long list's rows.
        out.emplaceBack(LinhaDaEntrada{tipo, t, s}.linha());
    });
    return out;
}

LinhasDaEntrada::LinhasDaEntrada(const Entrada &e)
{
    m_primeiras.fill(-1);
    m_linhas.reserve(size_t(linhasPrevistas(e)));
    percorrerLinhas(
        e, m_vazio, m_dica, [this](Linha::Tipo tipo, const Tarefa *t, const QString *s) {
            if (int &primeira = m_primeiras[size_t(tipo)]; primeira < 0)
                primeira = int(m_linhas.size());
            m_linhas.push_back({tipo, t, s});
        });
}

bool ehDiario(const std::optional<QString> &assunto)
{
    return assunto == kDiario;
}

std::optional<QString> agendaDoProjeto(const std::optional<QString> &assunto,
                                       bool janelaDeEtiqueta,
                                       bool somenteTarefas,
                                       const QString &filtro)
{
    if (!assunto || janelaDeEtiqueta || somenteTarefas || !filtro.isEmpty() || ehDiario(assunto))
        return std::nullopt;
    return assunto;
}

std::optional<QDate> diaDaAgenda(const std::optional<QString> &assunto,
                                 bool agendaNasTarefas,
                                 const std::optional<QDate> &diaDaThread)
{
    if (!agendaNasTarefas || !ehDiario(assunto))
        return std::nullopt;
    return diaDaThread;
}

bool temFioAbaixo(const QList<Tarefa> &tarefas, const QString &id)
{
    for (qsizetype i = 0; i < tarefas.size(); ++i) {
        if (tarefas.at(i).id == id)
            return i + 1 < tarefas.size() && !tarefas.at(i + 1).ehCabecalho();
    }
    return false;
}

QHash<QString, QString> comecoDeProjeto(const QList<Tarefa> &tarefas,
                                        const QHash<QString, QString> &projetoDaTarefa)
{
    QHash<QString, QString> out;
    if (projetoDaTarefa.isEmpty())
        return out;
    QSet<QString> vistos;
    for (const Tarefa &t : tarefas) {
        const auto it = projetoDaTarefa.constFind(t.id);
        if (it == projetoDaTarefa.constEnd() || vistos.contains(*it))
            continue;
        vistos.insert(*it);
        out.insert(t.id, *it);
    }
    return out;
}

QString textoDoVazio(const QString &filtro)
{
    if (!filtro.isEmpty())
        return tr(QStringLiteral("Nenhuma tarefa com “%@”."), filtro);
    return traduzido(
        QStringLiteral("Nada aqui ainda. `o` abre uma tarefa nova; `m` migra para uma thread."));
}

std::optional<DicaDaHora> dicaDaHora(const QList<Tarefa> &esperando, bool mostrarAntesDaHora)
{
    if (esperando.isEmpty())
        return std::nullopt;
    const QString n = QString::number(esperando.size());
    if (mostrarAntesDaHora)
        return DicaDaHora{tr(QStringLiteral("%@ com hora mais tarde, à vista"), n),
                          traduzido(QStringLiteral("esconder"))};
    std::optional<QDateTime> proxima;
    for (const Tarefa &t : esperando) {
        if (t.vence && (!proxima || *t.vence < *proxima))
            proxima = t.vence;
    }
    const QString hora
        = proxima ? proxima->toLocalTime().toString(QStringLiteral("HH:mm")) : QString();
    return DicaDaHora{trPlural(int(esperando.size()),
                               QStringLiteral("%@ aparece mais tarde · a próxima às %@"),
                               QStringLiteral("%@ aparecem mais tarde · a próxima às %@"),
                               n,
                               hora),
                      traduzido(QStringLiteral("mostrar"))};
}

QList<BotaoDoCabecalho> botoesDoCabecalho(const std::optional<QString> &assunto,
                                          bool janelaDeEtiqueta,
                                          bool somenteTarefas,
                                          const QString &filtro,
                                          bool agendaNasTarefas)
{
    using T = BotaoDoCabecalho::Tipo;
    QList<BotaoDoCabecalho> out;
    out.append({T::busca,
                QStringLiteral("magnifyingglass"),
                traduzido(QStringLiteral("Buscar nas tarefas")),
                traduzido(QStringLiteral("Buscar nas tarefas (/)")),
                filtro.isEmpty() ? Cor::secundaria : Cor::destaque});
    if (!janelaDeEtiqueta && ehDiario(assunto)) {
        out.append(
            {T::agenda,
             agendaNasTarefas ? QStringLiteral("calendar") : QStringLiteral("calendar.badge.minus"),
             traduzido(agendaNasTarefas ? QStringLiteral("Esconder a agenda")
                                        : QStringLiteral("Mostrar a agenda")),
             traduzido(agendaNasTarefas ? QStringLiteral("Esconder a agenda do Google")
                                        : QStringLiteral("Mostrar a agenda do Google")),
             agendaNasTarefas ? Cor::destaque : Cor::secundaria});
    }
    out.append({T::secao,
                QStringLiteral("text.alignleft"),
                traduzido(QStringLiteral("Seção nova")),
                traduzido(QStringLiteral("Seção nova")),
                Cor::secundaria});
    out.append({T::tarefa,
                QStringLiteral("plus"),
                traduzido(QStringLiteral("Tarefa nova")),
                traduzido(QStringLiteral("Tarefa nova (o)")),
                Cor::destaque});
    if (!somenteTarefas) {
        out.append({T::recolher,
                    QStringLiteral("sidebar.right"),
                    traduzido(QStringLiteral("Recolher a coluna de tarefas")),
                    traduzido(QStringLiteral("Recolher a coluna de tarefas (⌥⌘T)")),
                    Cor::secundaria});
    }
    return out;
}

QString simboloDoProjeto(const QString &projeto)
{
    return projeto == kDiario ? QStringLiteral("sun.horizon") : QStringLiteral("folder");
}

// ---------------------------------------------------------------- one row

int recuo(const Tarefa &tarefa)
{
    return int(std::clamp<qint64>(tarefa.nivel.value_or(0), 0, 3));
}

bool mostrarRecuar(const Tarefa &tarefa, std::optional<int> teto)
{
    return !tarefa.ehCabecalho() && teto && recuo(tarefa) < *teto;
}

bool mostrarDesfazerRecuo(const Tarefa &tarefa)
{
    return !tarefa.ehCabecalho() && tarefa.nivel.value_or(0) >= 1;
}

bool temMarcas(const Tarefa &tarefa)
{
    return tarefa.vence || tarefa.repeticao() || !tarefa.tags.value_or(QStringList()).isEmpty();
}

QString quandoVence(const QDateTime &data, bool comHora, const QDateTime &agora)
{
    const QDateTime local = data.toLocalTime();
    const QDate hoje = agora.toLocalTime().date();
    const QString sufixo
        = comHora ? QStringLiteral(" ") + local.toString(QStringLiteral("HH:mm")) : QString();
    const QDate dia = local.date();
    if (dia == hoje)
        return traduzido(QStringLiteral("hoje")) + sufixo;
    if (dia == hoje.addDays(1))
        return traduzido(QStringLiteral("amanhã")) + sufixo;
    if (dia == hoje.addDays(-1))
        return traduzido(QStringLiteral("ontem")) + sufixo;
    const qint64 d = hoje.daysTo(dia);
    QString formato;
    if (d >= 0 && d < 7)
        formato = QStringLiteral("EEE");
    else if (dia.year() == hoje.year())
        formato = QStringLiteral("d/MM");
    else
        formato = QStringLiteral("d/MM/yyyy");
    const DateFormatter f(Idioma::localeDaInterface(), OrdemDaData::naOrdem(formato));
    return f.string(local) + sufixo;
}

Cor corDoVencimento(const QDateTime &data, bool feita, const QDateTime &agora)
{
    if (feita)
        return Cor::secundaria;
    const bool hoje = data.toLocalTime().date() == agora.toLocalTime().date();
    if (data < agora && !hoje)
        return Cor::vermelho;
    if (hoje)
        return Cor::laranja;
    return Cor::secundaria;
}

QString dicaDosAnexos(const Tarefa &tarefa)
{
    QStringList nomes;
    for (const QUrl &url : tarefa.urlsDosAnexos())
        nomes.append(QFileInfo(url.path()).fileName());
    return nomes.join(QLatin1Char('\n'));
}

std::optional<QUrl> enderecoDoLink(const Tarefa &tarefa)
{
    if (!tarefa.link)
        return std::nullopt;
    return Tarefa::endereco(*tarefa.link);
}

QString simboloDoLink(const QUrl &url)
{
    const auto alvo = Links::Alvo::fromUrl(url);
    return alvo && alvo->tipo == Links::Alvo::Tipo::contato ? QStringLiteral("person.crop.circle")
                                                            : QStringLiteral("link");
}

QList<ItemDoMenu> itensDoMenu(const Tarefa &tarefa)
{
    using A = ItemDoMenu::Acao;
    const auto item = [](A acao, const char *titulo, bool noAdiar = false) {
        return ItemDoMenu{acao, traduzido(QString::fromUtf8(titulo)), noAdiar};
    };
    QList<ItemDoMenu> out{item(A::editar, "Editar…"), {}};
    if (!tarefa.ehCabecalho()) {
        out.append(
            item(A::alternarConclusao, tarefa.concluida() ? "Desmarcar" : "Marcar como feita"));
        out.append(item(A::adiarHoje, "Hoje", true));
        out.append(item(A::adiarAmanha, "Amanhã", true));
        out.append(item(A::adiarSemana, "Daqui a uma semana", true));
        out.append({A::divisor, {}, true});
        out.append(item(A::escolherData, "Escolher data…", true));
        if (tarefa.vence)
            out.append(item(A::tirarData, "Tirar a data", true));
        out.append(item(A::etiquetas, "Etiquetas…"));
        if (tarefa.link)
            out.append(item(A::abrirLink, "Abrir link"));
        out.append(ItemDoMenu{});
        out.append(item(A::migrarAberta, "Migrar para a thread aberta"));
        out.append(item(A::migrarNova, "Migrar para uma thread nova"));
        out.append(item(A::orquestrador, "Enviar para o orquestrador…"));
        out.append(ItemDoMenu{});
    }
    out.append(item(A::subir, "Subir (⇧↑)"));
    out.append(item(A::descer, "Descer (⇧↓)"));
    out.append(ItemDoMenu{});
    out.append(item(A::apagar, "Apagar"));
    return out;
}

// ---------------------------------------------------------------- postponing

QString textoDoDia(const QDateTime &dia)
{
    return DataRelativa::formatar(
        dia, [](const QString &s) { return traduzido(s); }, OrdemDaData::mesPrimeiro());
}

Previa previaDaLinha(const QString &texto, const QDateTime &agora)
{
    const auto r = DataRelativa::interpretar(texto, agora);
    if (!r) {
        if (soEspacos(texto))
            return {traduzido(QStringLiteral("vazio tira a data")), Cor::terciaria};
        return {traduzido(QStringLiteral("não reconhecido — a data fica como está")), Cor::laranja};
    }
    QString dia = textoDoDia(r->dia);
    if (r->comHora)
        dia += QStringLiteral(" · ") + r->dia.toLocalTime().toString(QStringLiteral("HH:mm"));
    return {dia, Cor::destaque};
}

Previa
previaDoPopover(const QString &texto, const std::optional<QString> &erro, const QDateTime &agora)
{
    if (erro)
        return {*erro, Cor::vermelho};
    const auto r = DataRelativa::interpretar(texto, agora);
    if (!r) {
        if (soEspacos(texto))
            return {traduzido(QStringLiteral("Vazio tira a data.")), Cor::terciaria};
        return {traduzido(QStringLiteral("Não reconhecido ainda.")), Cor::terciaria};
    }
    return {tr(QStringLiteral("Para %@"), textoDoDia(r->dia)), Cor::secundaria};
}

// ---------------------------------------------------------------- moving

QStringList filtrarProjetos(const QString &busca, const QStringList &projetos)
{
    const QString termo = DestaqueDoSeletor::chave(busca);
    if (termo.isEmpty())
        return projetos;
    QStringList out;
    for (const QString &p : projetos) {
        if (Dobra::simples(p).contains(termo))
            out.append(p);
    }
    return out;
}

// ---------------------------------------------------------------- drops

QString rotuloDoDestino(Alvo alvo, const std::optional<QString> &tituloDaThread)
{
    if (alvo == Alvo::threadNova)
        return traduzido(QStringLiteral("Soltar: vira thread nova"));
    if (tituloDaThread)
        return tr(QStringLiteral("Soltar: vira nó em %@"), *tituloDaThread);
    return traduzido(QStringLiteral("Nenhuma thread aberta"));
}

QString linhaDoArraste(Alvo alvo, const QStringList &tipos)
{
    QStringList citados;
    for (const QString &t : tipos)
        citados.append(QLatin1Char('"') + t + QLatin1Char('"'));
    return QStringLiteral("arraste: soltou na ")
           + (alvo == Alvo::threadNova ? QStringLiteral("lista") : QStringLiteral("thread"))
           + QStringLiteral(" · tipos [") + citados.join(QStringLiteral(", ")) + QLatin1Char(']');
}

TextoSolto lerTextoSolto(const QString &texto)
{
    if (texto.startsWith(QStringLiteral("file://"))) {
        const QUrl url(texto, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            return {url, texto};
    } else if (texto.startsWith(QLatin1Char('/'))) {
        return {QUrl::fromLocalFile(texto), texto};
    }
    return {std::nullopt, texto};
}

} // namespace VistaDasTarefas
