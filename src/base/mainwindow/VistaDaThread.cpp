#include "base/mainwindow/VistaDaThread.h"

#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace VistaDaThread {

namespace {

bool temAtivo(const Demanda &conversa)
{
    for (const Demanda &d : conversa.comDescendentes()) {
        if (!d.arquivada)
            return true;
    }
    return false;
}

} // namespace

QList<Demanda> visiveis(const ThreadDeDemandas &thread, bool mostrarArquivadas)
{
    if (mostrarArquivadas)
        return thread.demandas;
    QList<Demanda> out;
    for (const Demanda &d : thread.demandas) {
        if (temAtivo(d))
            out.append(d);
    }
    return out;
}

Pagina pagina(const ThreadDeDemandas &thread, bool mostrarArquivadas, bool painelCompleto)
{
    Pagina p;
    const QList<Demanda> todas = visiveis(thread, mostrarArquivadas);
    if (painelCompleto || todas.size() <= 2) {
        p.desenhadas = todas;
        return p;
    }
    const qsizetype ocultas = todas.size() - 2;
    if (thread.ordemDecrescente) {
        p.desenhadas = todas.mid(0, 2);
        p.abaixo = int(ocultas);
    } else {
        p.desenhadas = todas.mid(ocultas);
        p.acima = int(ocultas);
    }
    return p;
}

QString textoDasOcultas(int quantas, bool acima)
{
    if (quantas <= 0)
        return {};
    const QString n = QString::number(quantas);
    return acima ? trPlural(quantas,
                            QStringLiteral("+ %@ conversa acima"),
                            QStringLiteral("+ %@ conversas acima"),
                            n)
                 : trPlural(quantas,
                            QStringLiteral("+ %@ conversa abaixo"),
                            QStringLiteral("+ %@ conversas abaixo"),
                            n);
}

std::optional<QString> contagemDeArquivados(const ThreadDeDemandas &thread, bool mostrarArquivadas)
{
    if (mostrarArquivadas)
        return std::nullopt;
    const qsizetype k = thread.todas().size() - thread.ativas().size();
    if (k <= 0)
        return std::nullopt;
    const QString n = QString::number(k);
    return thread.manual()
               ? trPlural(int(k),
                          QStringLiteral("%@ registro arquivado — \"Ver arquivados\" mostra"),
                          QStringLiteral("%@ registros arquivados — \"Ver arquivados\" mostra"),
                          n)
               : trPlural(int(k),
                          QStringLiteral("%@ demanda arquivada — c mostra"),
                          QStringLiteral("%@ demandas arquivadas — c mostra"),
                          n);
}

QString assinaturaDaThread(const ThreadDeDemandas &thread)
{
    int registros = 0;
    int relatados = 0;
    int recebidos = 0;
    for (const Demanda &d : thread.todas()) {
        ++registros;
        if (d.relato)
            ++relatados;
        if (d.recebidaEm)
            ++recebidos;
    }
    return QStringLiteral("%1·%2·%3")
        .arg(QString::number(registros), QString::number(relatados), QString::number(recebidos));
}

bool mesmaThread(const ThreadDeDemandas &a, const ThreadDeDemandas &b)
{
    using Utils::Strings::mesmoTexto;
    return &a == &b
           || ((a.demandas.isSharedWith(b.demandas)
                || (a.demandas.isEmpty() && b.demandas.isEmpty()))
               && mesmoTexto(a.chave, b.chave) && mesmoTexto(a.titulo, b.titulo)
               && mesmoTexto(a.projeto, b.projeto) && mesmoTexto(a.sessao, b.sessao)
               && mesmoTexto(a.origem, b.origem) && a.abertaEm == b.abertaEm
               && a.ultimaEm == b.ultimaEm && a.estado == b.estado && a.foraDoGeral == b.foraDoGeral
               && a.ordemManual == b.ordemManual && a.ordemDecrescente == b.ordemDecrescente);
}

std::optional<Rolagem> paraOFim(const ThreadDeDemandas &thread, bool mostrarArquivadas)
{
    if (thread.ordemDecrescente && !thread.demandas.isEmpty())
        return Rolagem{QStringLiteral("conversa-") + thread.demandas.first().chave,
                       Rolagem::Ancora::topo};
    std::optional<QString> ultima;
    for (const Demanda::NoNivel &no : thread.emOrdem()) {
        if (mostrarArquivadas || !no.demanda.arquivada)
            ultima = no.demanda.chave;
    }
    if (!ultima)
        return std::nullopt;
    return Rolagem{QStringLiteral("relato-") + *ultima, Rolagem::Ancora::fundo};
}

std::optional<ProjetoSugerido> sugestaoDe(const Demanda &demanda)
{
    const QString texto = demanda.texto.toString();
    if (!texto.contains(QLatin1String("<!--projeto-sugerido")))
        return std::nullopt;
    return SugestaoNoRegistro::ler(texto);
}

QList<Linha> linhasDaConversa(const Demanda &conversa, bool mostrarArquivadas)
{
    const QList<Demanda::NoNivel> nos = conversa.emOrdem(0);
    // Children carrying a suggestion: their card is drawn under the parent instead.
    QSet<QString> portadores;
    for (const Demanda::NoNivel &no : nos) {
        for (const Demanda &filho : no.demanda.filhos) {
            if (sugestaoDe(filho))
                portadores.insert(filho.chave);
        }
    }
    QList<Linha> out;
    for (qsizetype i = 0; i < nos.size(); ++i) {
        const Demanda &d = nos.at(i).demanda;
        if (i > 0 && ((d.arquivada && !mostrarArquivadas) || portadores.contains(d.chave)))
            continue;
        Linha linha;
        linha.demanda = d;
        linha.profundidade = nos.at(i).nivel;
        for (const Demanda &filho : d.filhos) {
            if (auto s = sugestaoDe(filho)) {
                linha.portadorDaSugestao = filho;
                linha.sugestao = s;
                break;
            }
        }
        out.append(linha);
    }
    return out;
}

QString esperando(const Demanda &demanda, const QString &projeto)
{
    if (!demanda.recebidaEm)
        return tr(QStringLiteral("%@ ainda não confirmou"), projeto);
    return tr(QStringLiteral("%@ recebeu às %@ e está trabalhando"),
              projeto,
              demanda.recebidaEm->toLocalTime().toString(QStringLiteral("HH:mm")));
}

QList<ItemDoRegistro> itensDoRegistro()
{
    using A = ItemDoRegistro::Acao;
    return {
        {A::editar, tr(QStringLiteral("Editar — %@"), QStringLiteral("c"))},
        {A::editarNoVim, tr(QStringLiteral("Editar no Vim — %@"), QStringLiteral("V"))},
        {A::mudarData, traduzido(QStringLiteral("Mudar data e hora…"))},
        {A::notaEmbaixo, tr(QStringLiteral("Nota embaixo — %@"), QStringLiteral("r"))},
        {A::flags, traduzido(QStringLiteral("Flags do nó…"))},
        {A::arquivar, tr(QStringLiteral("Arquivar — %@"), QStringLiteral("e"))},
        {A::divisor, {}},
        {A::apagar, tr(QStringLiteral("Apagar — %@"), QStringLiteral("dd")), true},
    };
}

bool dataMudada(const QString &chave)
{
    const auto reviews = DemandsStore::lerReviews();
    if (!reviews)
        return false;
    const auto it = reviews->constFind(chave);
    return it != reviews->constEnd() && it->em.has_value();
}

BarraDeBusca barraDeBusca(ModeloDaThread &thread)
{
    BarraDeBusca b;
    const ModeloDaThread &daThread = thread;
    b.digitando = daThread.buscaNosNos().has_value();
    b.termo = daThread.buscaNosNos().value_or(daThread.ultimaBuscaNosNos().value_or(QString()));
    const QStringList achados = thread.chavesAchadasNosNos(b.termo);
    b.setasHabilitadas = !achados.isEmpty();
    if (b.termo.isEmpty()) {
        b.status = traduzido(QStringLiteral("⏎ busca · esc fecha"));
    } else if (achados.isEmpty()) {
        b.status = traduzido(QStringLiteral("nada nesta thread"));
    } else if (b.digitando) {
        b.status
            = trPlural(int(achados.size()),
                       QStringLiteral("%@ nó · ⏎ vai ao primeiro"),
                       QStringLiteral("%@ nós · ⏎ vai ao primeiro"),
                       QString::number(achados.size()));
    } else {
        const qsizetype posicao
            = thread.demandaEmFoco() ? achados.indexOf(*thread.demandaEmFoco()) : -1;
        const QString lugar = posicao < 0 ? QStringLiteral("–") : QString::number(posicao + 1);
        b.status = tr(QStringLiteral("%@ de %@ · n N"), lugar, QString::number(achados.size()));
    }
    return b;
}

QString chipDoProjeto(const ThreadDeDemandas &thread)
{
    return CaixaDeTarefas::nomeNaTela(thread.projeto);
}

bool seloManual(const ThreadDeDemandas &thread)
{
    return thread.manual();
}

bool seloDoCanal(const ThreadDeDemandas &thread,
                 const std::function<bool(const QString &)> &temCanal)
{
    return !thread.manual() && temCanal && temCanal(thread.projeto);
}

Botao botaoDeArquivo(bool arquivadaNaVista)
{
    if (arquivadaNaVista)
        return {traduzido(QStringLiteral("Desarquivar")),
                QStringLiteral("tray.and.arrow.up"),
                traduzido(QStringLiteral("Trazer de volta para as abertas (⇧E)"))};
    return {traduzido(QStringLiteral("Arquivar")),
            QStringLiteral("archivebox"),
            traduzido(QStringLiteral("Arquivar a thread (⇧E)"))};
}

Botao botaoDosArquivados(bool mostrarArquivadas)
{
    const QString dica
        = traduzido(QStringLiteral("Mostra ou esconde os registros arquivados desta timeline"));
    if (mostrarArquivadas)
        return {
            traduzido(QStringLiteral("Esconder arquivados")), QStringLiteral("eye.slash"), dica};
    return {traduzido(QStringLiteral("Ver arquivados")), QStringLiteral("eye"), dica};
}

std::optional<QDate> diaDoDiario(const QString &chave)
{
    return Diario::diaDaThread(chave);
}

bool hojeNoDiario(const QString &chave, const QDateTime &agora)
{
    return chave == Diario::chaveDaThread(agora);
}

bool podeRegistrar(const QString &rascunho)
{
    for (const QChar c : rascunho) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    }
    return false;
}

} // namespace VistaDaThread
