#include "base/agents/AgentesComFuncao.h"

#include <algorithm>
#include <cstdlib>

#include <locale.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "platform/Trash.h"

namespace {

QMutex casaLock;
QString casaDosAgentes;

QString semEspacos(const QString &texto)
{
    return Utils::Strings::trimmedSpacesAndTabs(texto);
}

bool ehDaChave(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// The key of a front-matter line, or nothing when the line continues the previous field.
std::optional<QString> chaveDaLinha(const QString &linha)
{
    if (linha.isEmpty() || !linha.at(0).isLetter())
        return std::nullopt;
    const qsizetype doisPontos = linha.indexOf(u':');
    if (doisPontos < 0)
        return std::nullopt;
    for (qsizetype i = 0; i < doisPontos; ++i) {
        if (!ehDaChave(linha.at(i)))
            return std::nullopt;
    }
    if (doisPontos + 1 < linha.size() && linha.at(doisPontos + 1) != u' ')
        return std::nullopt;
    return linha.left(doisPontos);
}

QString tirarAspas(const QString &texto)
{
    if (texto.size() >= 2 && texto.startsWith(u'\'') && texto.endsWith(u'\''))
        return texto.mid(1, texto.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"')) {
        const QString dentro = texto.mid(1, texto.size() - 2);
        QString out;
        out.reserve(dentro.size());
        for (qsizetype i = 0; i < dentro.size(); ++i) {
            const QChar c = dentro.at(i);
            if (c != u'\\') {
                out.append(c);
                continue;
            }
            if (i + 1 >= dentro.size())
                break;
            const QChar seguinte = dentro.at(++i);
            if (seguinte == u'n')
                out.append(u'\n');
            else if (seguinte == u't')
                out.append(u'\t');
            else
                out.append(seguinte);
        }
        return out;
    }
    return texto;
}

bool ehQuebra(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85 || u == 0x2028
           || u == 0x2029;
}

// What the reader of the coding agent would take for a number.
bool ehNumero(const QString &valor)
{
    if (valor.isEmpty() || valor.at(0).isSpace())
        return false;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = valor.toUtf8();
    char *fim = nullptr;
    strtod_l(bytes.constData(), &fim, c);
    return fim != bytes.constData() && fim == bytes.constData() + bytes.size();
}

bool precisaDeAspas(const QString &valor)
{
    if (valor.isEmpty())
        return true;
    if (std::any_of(valor.begin(), valor.end(), ehQuebra))
        return true;
    if (valor.contains(QStringLiteral(": ")) || valor.contains(QStringLiteral(" #")))
        return true;
    if (valor.endsWith(u':') || valor.endsWith(u' '))
        return true;
    static const QString primeiros = QStringLiteral("!&*-?|>'\"%@`[]{},#:~ ");
    if (primeiros.contains(valor.at(0)))
        return true;
    static const QStringList palavras{QStringLiteral("false"),
                                      QStringLiteral("null"),
                                      QStringLiteral("yes"),
                                      QStringLiteral("no"),
                                      QStringLiteral("~")};
    if (palavras.contains(valor.toLower()))
        return true;
    return ehNumero(valor);
}

QString pastaDosAgentes(const QString &base)
{
    return QDir::cleanPath(base + QStringLiteral("/.claude/agents"));
}

QString pastaDoLugar(const LugarDoAgente &lugar)
{
    return lugar.ehGlobal() ? AgentesComFuncao::pastaGlobal() : pastaDosAgentes(lugar.pasta);
}

QString chaveDeMencao(const QString &nome)
{
    return QLatin1Char('@') + AgentesComFuncao::limparNome(nome);
}

bool mesmoArquivo(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return a && b && QDir::cleanPath(*a) == QDir::cleanPath(*b);
}

} // namespace

size_t qHash(const LugarDoAgente &lugar, size_t seed)
{
    if (lugar.ehGlobal())
        return qHashMulti(seed, 0);
    return qHashMulti(seed, 1, lugar.nome, lugar.pasta);
}

// ---- Front matter ----

std::optional<QString> AgentesComFuncao::Cabecalho::valor(const QString &chave) const
{
    const auto campo = std::find_if(
        campos.begin(), campos.end(), [&](const Campo &c) { return c.chave == chave; });
    if (campo == campos.end())
        return std::nullopt;
    const QString primeira = semEspacos(campo->linhas.value(0).mid(chave.size() + 1));
    QStringList resto;
    for (qsizetype i = 1; i < campo->linhas.size(); ++i)
        resto.append(semEspacos(campo->linhas.at(i)));

    if (primeira.startsWith(u'|'))
        return resto.join(u'\n').trimmed();
    if (primeira.startsWith(u'>'))
        return resto.join(u' ').trimmed();
    QStringList cheias;
    for (const QString &linha : std::as_const(resto)) {
        if (!linha.isEmpty())
            cheias.append(linha);
    }
    if (!cheias.isEmpty())
        return semEspacos((QStringList{primeira} + cheias).join(u' '));
    return tirarAspas(primeira);
}

void AgentesComFuncao::Cabecalho::definir(const QString &chave, const std::optional<QString> &novo)
{
    const auto achado = std::find_if(
        campos.begin(), campos.end(), [&](const Campo &c) { return c.chave == chave; });
    if (!novo) {
        if (achado != campos.end())
            campos.erase(achado);
        return;
    }
    if (achado != campos.end()) {
        if (valor(chave) == novo)
            return;
        achado->linhas = QStringList{chave + QStringLiteral(": ") + codificar(*novo)};
        return;
    }
    Campo campo{chave, {chave + QStringLiteral(": ") + codificar(*novo)}};
    if (chave == u"name") {
        campos.prepend(campo);
    } else if (chave == u"description") {
        const auto nome = std::find_if(
            campos.begin(), campos.end(), [](const Campo &c) { return c.chave == u"name"; });
        campos.insert(nome == campos.end() ? 0 : (nome - campos.begin()) + 1, campo);
    } else {
        campos.append(campo);
    }
}

QString AgentesComFuncao::codificar(const QString &valor)
{
    if (valor == u"true" || !precisaDeAspas(valor))
        return valor;
    QString dentro = valor;
    dentro.replace(u'\\', QStringLiteral("\\\\"));
    dentro.replace(u'"', QStringLiteral("\\\""));
    dentro.replace(u'\n', QStringLiteral("\\n"));
    return QLatin1Char('"') + dentro + QLatin1Char('"');
}

AgentesComFuncao::Partes AgentesComFuncao::separar(const QString &texto)
{
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList linhas = normal.split(u'\n');
    qsizetype fecho = -1;
    if (semEspacos(linhas.first()) == u"---") {
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            if (semEspacos(linhas.at(i)) == u"---") {
                fecho = i;
                break;
            }
        }
    }
    if (fecho < 0)
        return {Cabecalho{}, texto.trimmed()};

    Partes partes;
    for (qsizetype i = 1; i < fecho; ++i) {
        const QString &linha = linhas.at(i);
        if (const auto chave = chaveDaLinha(linha))
            partes.cabecalho.campos.append({*chave, {linha}});
        else if (!partes.cabecalho.campos.isEmpty())
            partes.cabecalho.campos.last().linhas.append(linha);
    }
    partes.corpo = linhas.mid(fecho + 1).join(u'\n').trimmed();
    return partes;
}

QString AgentesComFuncao::montar(const Cabecalho &cabecalho, const QString &corpo)
{
    QStringList linhas;
    for (const Cabecalho::Campo &campo : cabecalho.campos)
        linhas.append(campo.linhas);
    QString out = QStringLiteral("---\n") + linhas.join(u'\n') + QStringLiteral("\n---\n");
    const QString instrucoes = corpo.trimmed();
    if (!instrucoes.isEmpty())
        out += u'\n' + instrucoes + u'\n';
    return out;
}

QString AgentesComFuncao::limparNome(const QString &nome)
{
    QString dobrado;
    for (const QChar c : nome.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            dobrado.append(c);
    }
    dobrado = QLocale(QStringLiteral("pt_BR"))
                  .toLower(dobrado.normalized(QString::NormalizationForm_C));

    QStringList pedacos;
    QString atual;
    QTextBoundaryFinder grafemas(QTextBoundaryFinder::Grapheme, dobrado);
    qsizetype inicio = 0;
    while (inicio < dobrado.size()) {
        qsizetype fim = grafemas.toNextBoundary();
        if (fim < 0)
            fim = dobrado.size();
        const QStringView caractere = QStringView(dobrado).mid(inicio, fim - inicio);
        const QChar c = caractere.at(0);
        if (caractere.size() == 1 && c.unicode() < 128 && c.isLetterOrNumber()) {
            atual.append(c);
        } else if (!atual.isEmpty()) {
            pedacos.append(atual);
            atual.clear();
        }
        inicio = fim;
    }
    if (!atual.isEmpty())
        pedacos.append(atual);
    return pedacos.join(u'-');
}

// ---- Files ----

QString AgentesComFuncao::casa()
{
    QMutexLocker locker(&casaLock);
    return casaDosAgentes.isEmpty() ? QDir::homePath() : casaDosAgentes;
}

void AgentesComFuncao::setCasa(const QString &casa)
{
    QMutexLocker locker(&casaLock);
    casaDosAgentes = casa;
}

QString AgentesComFuncao::pastaGlobal()
{
    return pastaDosAgentes(casa());
}

QList<AgenteComFuncao> AgentesComFuncao::globais()
{
    return lista(pastaGlobal(), LugarDoAgente::global());
}

QList<AgenteComFuncao> AgentesComFuncao::lista(const QString &pasta, const LugarDoAgente &lugar)
{
    QList<AgenteComFuncao> out;
    const QDir dir(pasta);
    if (!dir.exists())
        return out;
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nome : nomes) {
        if (!nome.endsWith(QStringLiteral(".md")))
            continue;
        if (auto agente = ler(dir.filePath(nome), lugar))
            out.append(std::move(*agente));
    }
    std::stable_sort(
        out.begin(), out.end(), [](const AgenteComFuncao &a, const AgenteComFuncao &b) {
            return Utils::Strings::naturalLess(a.nome, b.nome);
        });
    return out;
}

QList<AgenteComFuncao> AgentesComFuncao::doProjeto(const QString &nome, const QString &pasta)
{
    const QString dela = pastaDosAgentes(pasta);
    if (dela == pastaGlobal())
        return {};
    return lista(dela, LugarDoAgente::projeto(nome, pasta));
}

QList<AgenteComFuncao> AgentesComFuncao::disponiveis(const QString &projeto, const QString &pasta)
{
    if (pasta.isEmpty())
        return globais();
    QList<AgenteComFuncao> out = doProjeto(projeto, pasta);
    QSet<QString> nomes;
    for (const AgenteComFuncao &agente : std::as_const(out))
        nomes.insert(agente.nome);
    for (AgenteComFuncao &agente : globais()) {
        if (!nomes.contains(agente.nome))
            out.append(std::move(agente));
    }
    return out;
}

std::optional<AgenteComFuncao> AgentesComFuncao::ler(const QString &arquivo,
                                                     const LugarDoAgente &lugar)
{
    const Result<QByteArray> bytes = Utils::IO::readFile(arquivo);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(*bytes);
    if (utf8.hasError())
        return std::nullopt;

    Partes partes = separar(texto);
    AgenteComFuncao agente;
    const std::optional<QString> nome = partes.cabecalho.valor(QStringLiteral("name"));
    agente.nome = nome && !nome->isEmpty() ? *nome : QFileInfo(arquivo).completeBaseName();
    agente.descricao = partes.cabecalho.valor(QStringLiteral("description")).value_or(QString());
    agente.modelo = partes.cabecalho.valor(QStringLiteral("model")).value_or(QString());
    agente.pedeInformacoes
        = partes.cabecalho.valor(QStringLiteral("pede-informacoes")) == QStringLiteral("true");
    agente.instrucoes = partes.corpo;
    agente.lugar = lugar;
    agente.arquivo = arquivo;
    agente.cabecalho = std::move(partes.cabecalho);
    return agente;
}

QString AgentesComFuncao::mensagem(Erro erro, const QString &nome)
{
    switch (erro) {
    case JaExiste:
        return ::tr("Já existe um agente %@ neste lugar.", nome);
    case SemNome:
        return ::tr("O agente precisa de um nome.");
    case SemDescricao:
        return ::tr("Diga quando usar este agente: é o que faz ele ser chamado.");
    case Arquivo:
    case Lixeira:
        break;
    }
    return {};
}

Result<AgenteComFuncao> AgentesComFuncao::guardar(const AgenteComFuncao &editado,
                                                  const std::optional<AgenteComFuncao> &original)
{
    AgenteComFuncao agente = editado;
    if (!original || agente.nome != original->nome)
        agente.nome = limparNome(agente.nome);
    agente.descricao = agente.descricao.trimmed();
    if (agente.nome.isEmpty())
        return Error{SemNome, mensagem(SemNome)};
    if (agente.descricao.isEmpty())
        return Error{SemDescricao, mensagem(SemDescricao)};

    const QString pasta = pastaDoLugar(agente.lugar);
    const std::optional<QString> antigo = original ? original->arquivo : std::nullopt;
    for (const AgenteComFuncao &outro : lista(pasta, agente.lugar)) {
        if (mesmoArquivo(outro.arquivo, antigo))
            continue;
        if (outro.nome == agente.nome)
            return Error{JaExiste, mensagem(JaExiste, agente.nome)};
    }

    QString alvo;
    const bool mesmoLugar = original && original->lugar == agente.lugar;
    if (antigo && mesmoLugar
        && (agente.nome == original->nome
            || QFileInfo(*antigo).completeBaseName() != original->nome)) {
        alvo = *antigo;
    } else {
        // The file name is always built from the reduced name: a name kept as read from a
        // file may hold "/" or "..", which must not lead the file out of the agents folder.
        const QString base = limparNome(agente.nome);
        if (base.isEmpty())
            return Error{SemNome, mensagem(SemNome)};
        alvo = pasta + QLatin1Char('/') + base + QStringLiteral(".md");
    }
    if (!mesmoArquivo(alvo, antigo) && QFileInfo::exists(alvo))
        return Error{JaExiste, mensagem(JaExiste, agente.nome)};

    agente.cabecalho.definir(QStringLiteral("name"), agente.nome);
    agente.cabecalho.definir(QStringLiteral("description"), agente.descricao);
    agente.cabecalho.definir(QStringLiteral("model"), Utils::Strings::nilSeVazio(agente.modelo));
    agente.cabecalho.definir(QStringLiteral("pede-informacoes"),
                             agente.pedeInformacoes ? std::optional<QString>(QStringLiteral("true"))
                                                    : std::nullopt);

    if (!QDir().mkpath(pasta))
        return Error{Arquivo, ::tr("Não consegui criar a pasta %@.", pasta)};
    const Result<void> escrito
        = Utils::IO::saveToFile(alvo, montar(agente.cabecalho, agente.instrucoes).toUtf8());
    if (!escrito)
        return Error{Arquivo, escrito.message()};
    if (antigo && !mesmoArquivo(alvo, antigo))
        QFile::remove(*antigo);

    agente.arquivo = alvo;
    return agente;
}

Result<void> AgentesComFuncao::apagar(const AgenteComFuncao &agente)
{
    if (!agente.arquivo)
        return Result<void>::success();
    QString motivo;
    if (!Trash::move(*agente.arquivo, &motivo))
        return Error{Lixeira, motivo};
    return Result<void>::success();
}

// ---- Mentions ----

QStringList AgentesComFuncao::citados(const QString &texto)
{
    QStringList out;
    if (!texto.contains(u'@'))
        return out;
    static const QRegularExpression re(QStringLiteral("(?:^|[\\s(])@([A-Za-z0-9][A-Za-z0-9_-]*)"));
    if (!re.isValid())
        return out;
    auto it = re.globalMatch(texto);
    while (it.hasNext())
        out.append(it.next().captured(1));
    return out;
}

QString AgentesComFuncao::instrucao(const QString &texto, const QList<AgenteComFuncao> &agentes)
{
    QStringList frases;
    QSet<QString> nomeados;
    for (const QString &citado : citados(texto)) {
        const QString chave = chaveDeMencao(citado);
        const auto agente
            = std::find_if(agentes.begin(), agentes.end(), [&](const AgenteComFuncao &a) {
                  return chaveDeMencao(a.nome) == chave;
              });
        if (agente == agentes.end() || !agente->arquivo || nomeados.contains(agente->nome))
            continue;
        nomeados.insert(agente->nome);
        frases.append(
            QStringLiteral("Este pedido é para o agente `%1`, definido em `%2`. Use esse "
                           "subagente para fazer o trabalho. Se ele não aparecer entre os "
                           "seus subagentes, leia esse arquivo e siga as instruções dele.")
                .arg(agente->nome, *agente->arquivo));
    }
    if (frases.isEmpty())
        return {};
    return frases.join(u'\n') + QStringLiteral("\n\n");
}

std::optional<QString> AgentesComFuncao::emDigitacao(const QString &texto)
{
    const qsizetype arroba = texto.lastIndexOf(u'@');
    if (arroba < 0)
        return std::nullopt;
    if (arroba > 0 && texto.at(arroba - 1) != u' ' && texto.at(arroba - 1) != u'\n')
        return std::nullopt;
    const QString parcial = texto.mid(arroba + 1);
    for (const char32_t c : parcial.toUcs4()) {
        // Combining marks ride on the letter before them.
        if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c) && c != U'-' && c != U'_')
            return std::nullopt;
    }
    return parcial;
}

QList<AgenteComFuncao> AgentesComFuncao::sugestoes(const QString &texto,
                                                   const QList<AgenteComFuncao> &agentes)
{
    const std::optional<QString> parcial = emDigitacao(texto);
    if (!parcial)
        return {};
    const QString reduzido = limparNome(*parcial);
    if (reduzido.isEmpty())
        return agentes;
    QList<AgenteComFuncao> primeiro;
    QList<AgenteComFuncao> depois;
    for (const AgenteComFuncao &agente : agentes) {
        const QString nome = limparNome(agente.nome);
        if (!(QLatin1Char('@') + nome).contains(reduzido))
            continue;
        (nome.startsWith(reduzido) ? primeiro : depois).append(agente);
    }
    return primeiro + depois;
}
