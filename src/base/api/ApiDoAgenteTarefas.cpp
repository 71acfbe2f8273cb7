// The agent API's task routes: a strict, literal field format over the task store.

#include <algorithm>
#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include "base/api/ApiDoAgente.h"
#include "base/api/RespostasDaApi.h"
#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/core/Strings.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"

using namespace RespostasDaApi;

namespace {

const QString kTitulo = QStringLiteral("titulo");
// A title is a line of a list: far beyond what one shows, a request is mistaken.
constexpr qsizetype kMaximoDoTitulo = 10'000;

std::optional<Tarefa>
linha(const CaixaDeTarefas::Mapa &mapa, const QString &projeto, const QString &id)
{
    const auto lista = mapa.constFind(projeto);
    if (lista == mapa.constEnd())
        return std::nullopt;
    for (const Tarefa &t : *lista) {
        if (t.id == id)
            return t;
    }
    return std::nullopt;
}

// The row as the file gives it back once written.
Tarefa comoNoArquivo(const Tarefa &tarefa)
{
    return Tarefa::fromJson(tarefa.toJson()).value_or(tarefa);
}

// What a task change found and did over the map, read once its write is known.
struct DaMudanca
{
    // The answer when the call changes nothing it could not do: a refusal.
    std::optional<ApiDoAgente::Resposta> recusa;
    // What "done" says: the list, the row, the verb, the extra fields, the row as written.
    QString projeto;
    QString id;
    QString verbo;
    QJsonObject extra;
    std::optional<Tarefa> tarefa;
};

// The text rule: absent changes nothing; null, a non-string or blank clears; else trimmed.
enum class EstadoDoTexto { ausente, limpo, valor };

EstadoDoTexto lerTextoDoCorpo(const QJsonObject &corpo, const QString &chave, QString *valor)
{
    if (!corpo.contains(chave))
        return EstadoDoTexto::ausente;
    const QJsonValue v = corpo.value(chave);
    const QString texto = v.isString() ? v.toString().trimmed() : QString();
    if (texto.isEmpty())
        return EstadoDoTexto::limpo;
    *valor = texto;
    return EstadoDoTexto::valor;
}

std::optional<qint64> inteiroDoCorpo(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || std::abs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

// A task file that is there and does not read: the answer names the file and why, so the
// agent can say what to mend. Nothing while the file reads (or is missing).
std::optional<ApiDoAgente::Resposta> tarefasIlegiveis()
{
    if (CaixaDeTarefas::lido())
        return std::nullopt;
    const std::optional<ArquivoIlegivel::Falha> falha = CaixaDeTarefas::falhaDoArquivo();
    if (!falha)
        return std::nullopt;
    ArquivoIlegivel::recusar(QStringLiteral("tarefas"), *falha);
    return erro(
        indisponivel,
        QStringLiteral("arquivo de tarefas ilegível (%1: %2)").arg(falha->arquivo, falha->motivo));
}

// A change the store could not write: never answered as done.
ApiDoAgente::Resposta naoGravou()
{
    if (auto ilegivel = tarefasIlegiveis())
        return *ilegivel;
    const QString texto = QStringLiteral("não consegui gravar o arquivo de tarefas");
    const std::optional<QString> falha = CaixaDeTarefas::falhaRecente();
    return erro(falhaInterna, falha ? texto + QStringLiteral(" (") + *falha + u')' : texto);
}

// Read in the machine's time zone.
QDateTime local(const QString &texto, const QString &formato)
{
    return QDateTime::fromString(texto, formato);
}

} // namespace

std::optional<std::pair<QDateTime, bool>> ApiDoAgente::data(const QString &texto)
{
    if (texto.size() == 10) {
        const QDate dia = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
        if (!dia.isValid())
            return std::nullopt;
        return std::pair{QDateTime(dia, QTime(0, 0), QTimeZone::systemTimeZone()), false};
    }
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(\\.\\d+)?(Z|[+-]\\d{2}:?\\d{2})\\z"));
    const QRegularExpressionMatch m = iso.match(texto);
    if (m.hasMatch()) {
        const QDate dia = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
        QTime hora(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (!m.captured(5).isEmpty()) {
            const double fracao = (QLatin1Char('0') + m.captured(5)).toDouble();
            hora = hora.addMSecs(std::min(int(fracao * 1000), 999));
        }
        QString zona = m.captured(6);
        int deslocamento = 0;
        if (zona != u"Z") {
            zona.remove(u':');
            const int horas = zona.mid(1, 2).toInt();
            const int minutos = zona.mid(3, 2).toInt();
            if (horas > 23 || minutos > 59)
                return std::nullopt;
            deslocamento = (horas * 3600 + minutos * 60) * (zona.startsWith(u'-') ? -1 : 1);
        }
        if (dia.isValid() && hora.isValid())
            return std::pair{QDateTime(dia, hora, QTimeZone(deslocamento)).toUTC(), true};
    }
    for (const QString &formato : {QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                   QStringLiteral("yyyy-MM-ddTHH:mm"),
                                   QStringLiteral("yyyy-MM-dd HH:mm")}) {
        const QDateTime d = local(texto, formato);
        if (d.isValid())
            return std::pair{d, true};
    }
    return std::nullopt;
}

QJsonObject ApiDoAgente::json(const Tarefa &t)
{
    // The file's JSON, with the few fields the API says its own way; any other field shows
    // as the file holds it.
    QJsonObject o = t.toJson();
    // Folded into "vence" and "repeticao" below, or the application's own.
    for (const char *chave : {"comHora", "repeticaoTipo", "repeticaoPadrao", "migradaEm", "thread"})
        o.remove(QLatin1String(chave));
    // A field set but empty shows as unset: an agent tells a field's absence alone.
    for (const QString &chave : o.keys()) {
        const QJsonValue v = o.value(chave);
        const bool vazio = (v.isString() && v.toString().isEmpty())
                           || (v.isArray() && v.toArray().isEmpty());
        if (vazio && chave != u"id" && chave != kTitulo)
            o.remove(chave);
    }
    o.insert(QStringLiteral("tipo"), Tarefa::textoDoTipo(t.tipo.value_or(Tarefa::Tipo::tarefa)));
    if (t.nivel && *t.nivel > 0)
        o.insert(QStringLiteral("nivel"), std::min<qint64>(*t.nivel, 3));
    else
        o.remove(QStringLiteral("nivel"));
    if (t.vence && !t.comHora.value_or(false))
        o.insert(QStringLiteral("vence"), diaLocal(*t.vence));
    if (t.repeticaoPadrao)
        o.insert(QStringLiteral("repeticao"),
                 QJsonObject{
                     {QStringLiteral("tipo"), t.repeticaoTipo.value_or(QStringLiteral("absolute"))},
                     {QStringLiteral("padrao"), *t.repeticaoPadrao}});
    return o;
}

namespace {

// Keys of a change's body that name the call, not a field of the row.
bool chaveDoPedido(const QString &chave)
{
    static const QStringList chaves{QStringLiteral("acao"),
                                    QStringLiteral("projeto"),
                                    QStringLiteral("depoisDe"),
                                    QStringLiteral("para")};
    return chaves.contains(chave);
}

// Fields an agent reads and never writes: the row's identity and history, what the
// application links or folds into another field.
bool soDeLeitura(const QString &chave)
{
    static const QStringList chaves{QStringLiteral("id"),
                                    QStringLiteral("ordem"),
                                    QStringLiteral("criadaEm"),
                                    QStringLiteral("concluidaEm"),
                                    QStringLiteral("migradaEm"),
                                    QStringLiteral("thread"),
                                    QStringLiteral("comHora"),
                                    QStringLiteral("anexos"),
                                    QStringLiteral("repeticao"),
                                    QStringLiteral("repeticaoTipo"),
                                    QStringLiteral("repeticaoPadrao")};
    return chaves.contains(chave);
}

// The fields with no rule of their own are written as the file reads them: null clears, and
// a value the file would not read refuses the change.
std::optional<ApiDoAgente::Resposta>
escreverComoNoArquivo(const QJsonObject &corpo, const QStringList &chaves, Tarefa &tarefa)
{
    if (chaves.isEmpty())
        return std::nullopt;
    QJsonObject linha = tarefa.toJson();
    // A row not yet made (the trial of a new one) is checked on one that reads.
    const bool inteira = Tarefa::fromJson(linha).has_value();
    if (!inteira) {
        Tarefa prova;
        prova.id = QStringLiteral("tar-0000");
        prova.criadaEm = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
        linha = prova.toJson();
    }
    for (const QString &chave : chaves) {
        const QJsonValue valor = corpo.value(chave);
        if (valor.isNull())
            linha.remove(chave);
        else
            linha.insert(chave, valor);
    }
    const std::optional<Tarefa> lida = Tarefa::fromJson(linha);
    if (!lida)
        return erro(pedidoRuim,
                    QStringLiteral("valor que a lista de tarefas não lê em %1")
                        .arg(chaves.join(QStringLiteral(", "))));
    // A key the row does not hold reads as nothing and leaves the row as it was.
    if (inteira && lida->toJson() != tarefa.toJson())
        tarefa = *lida;
    return std::nullopt;
}

} // namespace

std::optional<ApiDoAgente::Resposta> ApiDoAgente::aplicar(const QJsonObject &corpo, Tarefa &tarefa)
{
    QString texto;
    switch (lerTextoDoCorpo(corpo, kTitulo, &texto)) {
    case EstadoDoTexto::ausente:
        break;
    case EstadoDoTexto::limpo:
        return erro(pedidoRuim, QStringLiteral("titulo não pode ficar vazio"));
    case EstadoDoTexto::valor:
        if (texto.size() > kMaximoDoTitulo)
            return erro(pedidoRuim,
                        QStringLiteral("titulo passa de %1 caracteres").arg(kMaximoDoTitulo));
        tarefa.titulo = texto;
        break;
    }
    for (const auto &[chave, campo] : {std::pair{QStringLiteral("notas"), &tarefa.notas},
                                       std::pair{QStringLiteral("link"), &tarefa.link}}) {
        switch (lerTextoDoCorpo(corpo, chave, &texto)) {
        case EstadoDoTexto::ausente:
            break;
        case EstadoDoTexto::limpo:
            campo->reset();
            break;
        case EstadoDoTexto::valor:
            *campo = texto;
            break;
        }
    }
    if (const QJsonValue tipo = corpo.value(QStringLiteral("tipo")); tipo.isString())
        tarefa.tipo
            = tipo.toString() == u"cabecalho" ? Tarefa::Tipo::cabecalho : Tarefa::Tipo::tarefa;
    if (corpo.contains(QStringLiteral("nivel"))) {
        const QJsonValue nivel = corpo.value(QStringLiteral("nivel"));
        if (nivel.isNull()) {
            tarefa.nivel.reset();
        } else if (const auto n = inteiroDoCorpo(nivel)) {
            if (*n < 1)
                tarefa.nivel.reset();
            else
                tarefa.nivel = std::min<qint64>(*n, 3);
        } else {
            return erro(pedidoRuim,
                        QStringLiteral("nivel deve ser um número inteiro ou null: %1")
                            .arg(QString::fromUtf8(
                                QJsonDocument(QJsonArray{nivel}).toJson(QJsonDocument::Compact))
                                     .mid(1)
                                     .chopped(1)));
        }
    }
    if (corpo.contains(QStringLiteral("tags"))) {
        const QJsonValue tags = corpo.value(QStringLiteral("tags"));
        if (tags.isNull()) {
            tarefa.tags.reset();
        } else if (tags.isArray()) {
            const QJsonArray lista = tags.toArray();
            const bool deTextos = std::all_of(
                lista.begin(), lista.end(), [](const QJsonValue &v) { return v.isString(); });
            if (deTextos) {
                QStringList limpas;
                for (const QJsonValue &v : lista) {
                    const QString tag
                        = Utils::Strings::trimmedSpacesAndTabs(v.toString()).remove(u'#');
                    if (!tag.isEmpty())
                        limpas.append(tag);
                }
                if (limpas.isEmpty())
                    tarefa.tags.reset();
                else
                    tarefa.tags = limpas;
            }
        }
    }
    switch (lerTextoDoCorpo(corpo, QStringLiteral("vence"), &texto)) {
    case EstadoDoTexto::ausente:
        break;
    case EstadoDoTexto::limpo:
        tarefa.vence.reset();
        tarefa.comHora.reset();
        break;
    case EstadoDoTexto::valor: {
        const auto lida = data(texto);
        if (!lida)
            return erro(pedidoRuim, QStringLiteral("vence não é uma data ISO 8601: %1").arg(texto));
        tarefa.vence = lida->first.toUTC();
        if (lida->second)
            tarefa.comHora = true;
        else
            tarefa.comHora.reset();
        break;
    }
    }
    static const QStringList comRegra{kTitulo,
                                      QStringLiteral("notas"),
                                      QStringLiteral("link"),
                                      QStringLiteral("tipo"),
                                      QStringLiteral("nivel"),
                                      QStringLiteral("tags"),
                                      QStringLiteral("vence")};
    QStringList outras;
    for (const QString &chave : corpo.keys()) {
        if (!comRegra.contains(chave) && !chaveDoPedido(chave) && !soDeLeitura(chave))
            outras.append(chave);
    }
    return escreverComoNoArquivo(corpo, outras, tarefa);
}

ApiDoAgente::Resposta ApiDoAgente::tarefas(const QMap<QString, QString> &consulta)
{
    const QString chave = QStringLiteral("projeto");
    const Opcional nome
        = consulta.contains(chave) ? projeto(QJsonValue(consulta.value(chave))) : std::nullopt;
    if (!nome)
        return ApiDoAgente::semProjeto(QStringLiteral("projeto %1 não encontrado")
                .arg(consulta.contains(chave) ? consulta.value(chave) : QStringLiteral("(vazio)")));
    // An empty list would read as "no tasks" for a file that holds them.
    if (auto ilegivel = tarefasIlegiveis())
        return *ilegivel;
    const bool todas = sim(consulta, QStringLiteral("concluidas"));
    QJsonArray lista;
    for (const Tarefa &t : CaixaDeTarefas::abertas(*nome)) {
        if (todas || !t.concluida())
            lista.append(json(t));
    }
    return sucesso(
        QJsonObject{{QStringLiteral("projeto"), *nome}, {QStringLiteral("tarefas"), lista}});
}

ApiDoAgente::Resposta ApiDoAgente::feito(const QString &projeto,
                                         const QString &id,
                                         const QString &verbo,
                                         const QJsonObject &extra,
                                         const std::optional<Tarefa> &tarefa)
{
    CaixaDeTarefas::avisarMudaramDeFora();
    Log::write(QStringLiteral("api do agente: tarefa %1 %2 · %3").arg(id, verbo, projeto));
    QJsonObject corpo = extra;
    corpo.insert(QStringLiteral("ok"), true);
    corpo.insert(QStringLiteral("projeto"), projeto);
    corpo.insert(QStringLiteral("id"), id);
    if (tarefa)
        corpo.insert(QStringLiteral("tarefa"), json(*tarefa));
    return sucesso(corpo);
}

namespace {

// A task call as a change over the map: it runs in the file owner's line, after every call
// that came before it, and answers whether it changed the map.
bool mexerNoMapa(const QJsonObject &corpo, CaixaDeTarefas::Mapa &mapa, DaMudanca &m)
{
    const auto recusar = [&m](ApiDoAgente::Resposta resposta) {
        m.recusa = std::move(resposta);
        return false;
    };
    const auto feito = [&m](const QString &projeto,
                            const QString &id,
                            const QString &verbo,
                            const std::optional<Tarefa> &tarefa) {
        m.projeto = projeto;
        m.id = id;
        m.verbo = verbo;
        if (tarefa)
            m.tarefa = comoNoArquivo(*tarefa);
    };
    const QJsonValue valorDaAcao = corpo.value(QStringLiteral("acao"));
    const QString acao = valorDaAcao.isString() ? valorDaAcao.toString() : QString();
    const QJsonValue valorDoProjeto = corpo.value(QStringLiteral("projeto"));
    const ApiDoAgente::Opcional nome = ApiDoAgente::projeto(valorDoProjeto);
    if (!nome)
        return recusar(
            ApiDoAgente::semProjeto(QStringLiteral("projeto %1 não encontrado").arg(comoEnviado(valorDoProjeto))));

    if (acao == u"criar") {
        const QJsonValue valorDoTitulo = corpo.value(kTitulo);
        const QString titulo
            = valorDoTitulo.isString() ? valorDoTitulo.toString().trimmed() : QString();
        if (titulo.isEmpty())
            return recusar(erro(pedidoRuim, QStringLiteral("criar pede titulo")));
        const Tarefa::Tipo tipo = corpo.value(QStringLiteral("tipo")).toString() == u"cabecalho"
                                      ? Tarefa::Tipo::cabecalho
                                      : Tarefa::Tipo::tarefa;
        // The body's fields are checked before anything changes, and go in with the new row.
        Tarefa prova;
        if (const auto recusa = ApiDoAgente::aplicar(corpo, prova))
            return recusar(*recusa);
        const QJsonValue depoisDe = corpo.value(QStringLiteral("depoisDe"));
        const std::optional<Tarefa> nova = CaixaDeTarefas::acrescentar(
            mapa,
            titulo,
            *nome,
            tipo,
            depoisDe.isString() ? ApiDoAgente::Opcional(depoisDe.toString()) : std::nullopt,
            [&](Tarefa &linhaNova) {
                // The API takes the title literally: undo what the one-line grammar read.
                linhaNova.titulo = titulo;
                linhaNova.vence.reset();
                linhaNova.comHora.reset();
                linhaNova.tags.reset();
                linhaNova.repeticaoTipo.reset();
                linhaNova.repeticaoPadrao.reset();
                ApiDoAgente::aplicar(corpo, linhaNova);
            });
        feito(*nome, nova->id, QStringLiteral("criada"), nova);
        return true;
    }

    const QJsonValue valorDoId = corpo.value(QStringLiteral("id"));
    const std::optional<Tarefa> achada
        = valorDoId.isString() ? linha(mapa, *nome, valorDoId.toString()) : std::nullopt;
    if (!achada)
        return recusar(
            erro(naoAchado,
                 QStringLiteral("tarefa %1 não está em %2")
                     .arg(valorDoId.isString() ? valorDoId.toString() : QStringLiteral("(sem id)"),
                          *nome)));
    Tarefa tarefa = *achada;
    const QString id = tarefa.id;

    if (acao == u"alterar") {
        if (const auto recusa = ApiDoAgente::aplicar(corpo, tarefa))
            return recusar(*recusa);
        CaixaDeTarefas::guardar(mapa, tarefa, *nome);
        feito(*nome, id, QStringLiteral("alterada"), tarefa);
        return true;
    }
    if (acao == u"concluir") {
        bool mudou = false;
        if (!tarefa.concluida()) {
            const auto alternancia = CaixaDeTarefas::alternarConclusao(mapa, id, *nome);
            mudou = alternancia.gravada;
            if (alternancia.proxima)
                m.extra.insert(QStringLiteral("proxima"),
                               ApiDoAgente::json(comoNoArquivo(*alternancia.proxima)));
        }
        feito(*nome, id, QStringLiteral("concluída"), linha(mapa, *nome, id));
        return mudou;
    }
    if (acao == u"reabrir") {
        const bool mudou
            = tarefa.concluida() && CaixaDeTarefas::alternarConclusao(mapa, id, *nome).gravada;
        feito(*nome, id, QStringLiteral("reaberta"), linha(mapa, *nome, id));
        return mudou;
    }
    if (acao == u"apagar") {
        CaixaDeTarefas::apagar(mapa, id, *nome);
        feito(*nome, id, QStringLiteral("apagada"), std::nullopt);
        return true;
    }
    if (acao == u"mover") {
        const QJsonValue valorDoDestino = corpo.value(QStringLiteral("para"));
        const ApiDoAgente::Opcional para = ApiDoAgente::projeto(valorDoDestino);
        if (!para)
            return recusar(ApiDoAgente::semProjeto(QStringLiteral("projeto de destino %1 não encontrado")
                                    .arg(comoEnviado(valorDoDestino))));
        if (*para == *nome)
            return recusar(erro(conflito, QStringLiteral("a tarefa já está em %1").arg(*para)));
        CaixaDeTarefas::moverParaProjeto(mapa, id, *nome, *para);
        feito(*para, id, QStringLiteral("movida de %1").arg(*nome), linha(mapa, *para, id));
        return true;
    }
    return recusar(
        erro(pedidoRuim,
             QStringLiteral("acao deve ser criar, alterar, concluir, reabrir, apagar ou mover")));
}

} // namespace

std::function<ApiDoAgente::Resposta()> ApiDoAgente::tarefaNaFila(
    const QString &metodo, const QMap<QString, QString> &consulta, const QJsonObject &corpo)
{
    if (metodo != u"POST") {
        // A read waits for the changes ahead of it, so it sees them.
        const auto vez = CaixaDeTarefas::entrar([](CaixaDeTarefas::Mapa &) { return false; });
        return [vez, consulta] {
            CaixaDeTarefas::aguardar(vez);
            return tarefas(consulta);
        };
    }
    auto mudanca = std::make_shared<DaMudanca>();
    const auto vez = CaixaDeTarefas::entrar([corpo, mudanca](CaixaDeTarefas::Mapa &mapa) {
        return mexerNoMapa(corpo, mapa, *mudanca);
    });
    return [vez, mudanca, corpo]() -> Resposta {
        using Desfecho = CaixaDeTarefas::Desfecho;
        const Desfecho desfecho = CaixaDeTarefas::aguardar(vez);
        if (desfecho == Desfecho::ilegivel) {
            // The call never ran: the unknown project still answers first.
            const QJsonValue valorDoProjeto = corpo.value(QStringLiteral("projeto"));
            if (!projeto(valorDoProjeto))
                return ApiDoAgente::semProjeto(QStringLiteral("projeto %1 não encontrado").arg(comoEnviado(valorDoProjeto)));
            return naoGravou();
        }
        if (mudanca->recusa)
            return *mudanca->recusa;
        if (desfecho == Desfecho::naoGravada || mudanca->id.isEmpty())
            return naoGravou();
        return feito(
            mudanca->projeto, mudanca->id, mudanca->verbo, mudanca->extra, mudanca->tarefa);
    };
}

ApiDoAgente::Resposta ApiDoAgente::mexerNaTarefa(const QJsonObject &corpo)
{
    return tarefaNaFila(QStringLiteral("POST"), {}, corpo)();
}
