#include "base/projects/EventosDosProjetos.h"

#include <algorithm>
#include <memory>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

const QString kAreaDaAgenda = QStringLiteral("agenda");
constexpr qint64 kValidadeDasRegras = 60;

std::unique_ptr<EventosDosProjetos> g_shared;

QString aspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace

EventosDosProjetos::EventosDosProjetos(AgendaDoGoogle &agenda, Relogio relogio, QObject *parent)
    : QObject(parent)
    , m_agenda(agenda)
    , m_relogio(std::move(relogio))
{
    if (const auto bytes = Utils::IO::readFile(caminho()))
        m_ligacoes = decodificado(bytes.value()).value_or(QMap<QString, Ligacao>());
}

EventosDosProjetos &EventosDosProjetos::shared()
{
    if (!g_shared)
        g_shared = std::make_unique<EventosDosProjetos>(AgendaDoGoogle::shared());
    return *g_shared;
}

void EventosDosProjetos::redefinirParaTeste()
{
    g_shared.reset();
}

QString EventosDosProjetos::caminho()
{
    return Config::directory() + QStringLiteral("/eventos-dos-projetos.json");
}

QDateTime EventosDosProjetos::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc();
}

void EventosDosProjetos::setVersaoDasRegras(int versao)
{
    if (versao == m_versaoDasRegras)
        return;
    m_versaoDasRegras = versao;
    emit mudou();
}

// ---------------------------------------------------------------- the file

QByteArray EventosDosProjetos::codificado(const QMap<QString, Ligacao> &ligacoes)
{
    QJsonObject tudo;
    for (auto it = ligacoes.cbegin(); it != ligacoes.cend(); ++it) {
        QJsonObject o{{QStringLiteral("projeto"), it->projeto}};
        if (it->titulo)
            o.insert(QStringLiteral("titulo"), *it->titulo);
        if (it->evento)
            o.insert(QStringLiteral("evento"), it->evento->toJson());
        tudo.insert(it.key(), o);
    }
    return CaixaDeTarefas::codificado(QJsonValue(tudo));
}

std::optional<QMap<QString, EventosDosProjetos::Ligacao>>
EventosDosProjetos::decodificado(const QByteArray &bytes)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QMap<QString, Ligacao> out;
    const QJsonObject tudo = doc.object();
    for (auto it = tudo.begin(); it != tudo.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        Ligacao l;
        const QJsonValue projeto = o.value(QLatin1String("projeto"));
        if (!projeto.isString())
            return std::nullopt;
        l.projeto = projeto.toString();
        const QJsonValue titulo = o.value(QLatin1String("titulo"));
        if (titulo.isString())
            l.titulo = titulo.toString();
        else if (!titulo.isUndefined() && !titulo.isNull())
            return std::nullopt;
        const QJsonValue evento = o.value(QLatin1String("evento"));
        if (!evento.isUndefined() && !evento.isNull()) {
            l.evento = Evento::fromJson(evento);
            if (!l.evento)
                return std::nullopt;
        }
        out.insert(it.key(), l);
    }
    return out;
}

void EventosDosProjetos::gravar()
{
    // A file that is there but does not read would lose every link it holds.
    const QString arquivo = caminho();
    if (!ArquivoIlegivel::podeGravar(kAreaDaAgenda, arquivo, [](const QByteArray &b) {
            return decodificado(b).has_value();
        }))
        return;
    Config::ensureDirectory();
    if (const auto gravado = Utils::IO::saveToFile(arquivo, codificado(m_ligacoes)); !gravado)
        Log::write(QStringLiteral("agenda: falhei ao gravar o ") + QFileInfo(arquivo).fileName()
                   + QStringLiteral(" (") + gravado.message() + QLatin1Char(')'));
}

// ---------------------------------------------------------------- the rules

QStringList EventosDosProjetos::palavras(const QStringList &palavras)
{
    QStringList out;
    for (const QString &p : palavras) {
        const QString dobrada = Dobra::simples(p.trimmed());
        if (!dobrada.isEmpty())
            out.append(dobrada);
    }
    return out;
}

QStringList EventosDosProjetos::separar(const QString &texto)
{
    QStringList out;
    for (const QString &pedaco : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString limpo = pedaco.trimmed();
        if (!limpo.isEmpty())
            out.append(limpo);
    }
    return out;
}

void EventosDosProjetos::lerRegrasSePreciso()
{
    const QDateTime agora = this->agora();
    if (m_regrasLidasEm && m_regrasLidasEm->secsTo(agora) < kValidadeDasRegras)
        return;
    m_regrasLidasEm = agora;
    QList<Regra> regras;
    QHash<QString, QString> renomeados;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        const std::optional<MarcaDoProjeto> marca = MarcaDoProjeto::ler(r.pasta);
        if (!marca)
            continue;
        for (const QString &antigo : marca->nomesAnteriores) {
            if (antigo != r.nome)
                renomeados.insert(antigo, r.nome);
        }
        if (marca->arquivado || marca->tipo != MarcaDoProjeto::Tipo::projeto)
            continue;
        const QStringList chaves = palavras(marca->palavrasDaAgenda.value_or(QStringList()));
        if (!chaves.isEmpty())
            regras.append({r.nome, chaves});
    }
    m_regras = std::move(regras);
    m_renomeados = std::move(renomeados);
}

// ---------------------------------------------------------------- lookups

std::optional<QString> EventosDosProjetos::ligacaoManual(const Evento &evento) const
{
    const auto it = m_ligacoes.constFind(evento.serie());
    if (it == m_ligacoes.constEnd())
        return std::nullopt;
    return m_renomeados.value(it->projeto, it->projeto);
}

std::optional<QString> EventosDosProjetos::projeto(const Evento &evento)
{
    lerRegrasSePreciso();
    if (auto manual = ligacaoManual(evento))
        return manual;
    const QString titulo = Dobra::simples(evento.summary);
    if (titulo.isEmpty())
        return std::nullopt;
    for (const Regra &regra : std::as_const(m_regras)) {
        for (const QString &palavra : regra.palavras) {
            if (titulo.contains(palavra))
                return regra.projeto;
        }
    }
    return std::nullopt;
}

QList<EventosDosProjetos::Evento> EventosDosProjetos::eventos(const QString &doProjeto,
                                                              const QDateTime &agora)
{
    const QString hoje = AgendaDoGoogle::chave(agora);
    QSet<QString> vistos;
    QList<Evento> out;
    // Seen first, so an event found twice is judged once.
    const auto tomar = [&](const Evento &e) {
        if (vistos.contains(e.id))
            return;
        vistos.insert(e.id);
        if (const auto fim = Evento::data(e.end); fim && *fim < agora)
            return;
        if (projeto(e) == doProjeto)
            out.append(e);
    };
    const QMap<QString, AgendaDoGoogle::Dia> &dias = m_agenda.dias();
    for (auto it = dias.lowerBound(hoje); it != dias.cend(); ++it) {
        for (const Evento &e : it->eventos)
            tomar(e);
    }
    for (const Ligacao &l : std::as_const(m_ligacoes)) {
        const bool desteProjeto
            = l.projeto == doProjeto || m_renomeados.value(l.projeto) == doProjeto;
        if (desteProjeto && l.evento)
            tomar(*l.evento);
    }
    std::stable_sort(out.begin(), out.end(), [](const Evento &a, const Evento &b) {
        // An unreadable start counts as the distant past.
        const std::optional<QDateTime> ia = Evento::data(a.start);
        const std::optional<QDateTime> ib = Evento::data(b.start);
        if (ia.has_value() != ib.has_value())
            return !ia.has_value();
        if (ia && *ia != *ib)
            return *ia < *ib;
        return a.allDay && !b.allDay;
    });
    return out;
}

// ---------------------------------------------------------------- changes

void EventosDosProjetos::ligar(const Evento &evento, const QString &projeto)
{
    const QString serie = evento.serie();
    m_ligacoes.insert(serie, Ligacao{projeto, evento.summary, evento});
    emit mudou();
    gravar();
    Log::write(QStringLiteral("agenda: ") + aspas(evento.summary) + QStringLiteral(" (série ")
               + serie + QStringLiteral(") ligado a ") + projeto);
}

void EventosDosProjetos::desligar(const Evento &evento)
{
    const QString serie = evento.serie();
    const auto it = m_ligacoes.find(serie);
    if (it == m_ligacoes.end())
        return;
    const QString projeto = it->projeto;
    m_ligacoes.erase(it);
    emit mudou();
    gravar();
    Log::write(QStringLiteral("agenda: ") + aspas(evento.summary) + QStringLiteral(" (série ")
               + serie + QStringLiteral(") desligado de ") + projeto);
}

QStringList EventosDosProjetos::projetosParaEscolher()
{
    QStringList nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (const auto marca = MarcaDoProjeto::ler(r.pasta);
            marca && (marca->arquivado || marca->tipo != MarcaDoProjeto::Tipo::projeto))
            continue;
        nomes.append(r.nome);
    }
    std::stable_sort(nomes.begin(), nomes.end(), Utils::Strings::naturalLess);
    return nomes;
}
