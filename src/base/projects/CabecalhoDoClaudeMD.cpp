#include "base/projects/CabecalhoDoClaudeMD.h"

#include <cerrno>

#include <QStringDecoder>
#include <QStringList>

#include "base/config/Log.h"
#include "base/core/FileIO.h"

namespace CabecalhoDoClaudeMD {

const QString abre = QStringLiteral(
    "<!-- quenvar:projeto — gerado pela ficha do projeto; editar o projeto regrava este bloco -->");
const QString fecha = QStringLiteral("<!-- /quenvar:projeto -->");
const QString secaoDeTrabalho = QStringLiteral(
    "## Como trabalhar aqui\n\n"
    "- `reference/` guarda o material de apoio: documento, print, planilha, contrato.\n");

namespace {

// The working sections older versions ended their header with, in the order they are tried.
const QStringList &secoesAntigas()
{
    static const QStringList s{
        QStringLiteral(
            "## Como trabalhar aqui\n\n"
            "- O `todo.md` é a fonte do trabalho — as instruções do Relvo estão lá.\n"
            "- `reference/` guarda o material de apoio: documento, print, planilha, "
            "contrato.\n"
            "- Anote aqui o que você descobrir e que valha para as próximas conversas.\n"),
        secaoDeTrabalho,
    };
    return s;
}

// What follows the working section of a file written by an older version; nothing when the
// text is not such a file.
std::optional<QString> restoDeArquivoAntigo(const QString &texto)
{
    if (!texto.startsWith(QStringLiteral("# ")))
        return std::nullopt;
    qsizetype em = -1;
    qsizetype tamanho = 0;
    for (const QString &secao : secoesAntigas()) {
        em = texto.indexOf(QLatin1Char('\n') + secao);
        if (em >= 0) {
            tamanho = secao.size() + 1;
            break;
        }
    }
    if (em < 0)
        return std::nullopt;
    const QString cabeca = texto.left(em);
    if (cabeca.contains(QStringLiteral("<!--")))
        return std::nullopt;
    const QStringList linhas = cabeca.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        if (linha.startsWith(QLatin1Char('#')) && linha != QStringLiteral("## Objetivo")
            && linha != QStringLiteral("## Revisão"))
            return std::nullopt;
    }
    return texto.mid(em + tamanho);
}

} // namespace

QString nomeDoResultado(Resultado resultado)
{
    switch (resultado) {
    case Resultado::criado:
        return QStringLiteral("criado");
    case Resultado::regravado:
        return QStringLiteral("regravado");
    case Resultado::migrado:
        return QStringLiteral("migrado");
    case Resultado::acrescentado:
        return QStringLiteral("acrescentado");
    case Resultado::inalterado:
        return QStringLiteral("inalterado");
    }
    return {};
}

QString bloco(const QString &nome, const QString &descricao, const QString &objetivo, int revisao)
{
    QStringList linhas{abre, QStringLiteral("# ") + nome, QString()};
    if (const QString d = descricao.trimmed(); !d.isEmpty())
        linhas << d << QString();
    if (const QString o = objetivo.trimmed(); !o.isEmpty())
        linhas << QStringLiteral("## Objetivo") << o << QString();
    if (revisao > 0) {
        linhas << QStringLiteral("## Revisão")
               << (revisao == 1 ? QStringLiteral("Revisar todo dia.")
                                : QStringLiteral("Revisar a cada %1 dias.").arg(revisao))
               << QString();
    }
    if (linhas.last().isEmpty())
        linhas.removeLast();
    linhas << fecha;
    return linhas.join(QLatin1Char('\n'));
}

std::optional<Resultado> atualizar(const QString &pasta,
                                   const QString &nome,
                                   const QString &descricao,
                                   const QString &objetivo,
                                   int revisao)
{
    const QString novo = bloco(nome, descricao, objetivo, revisao);
    const QString caminho = pasta + QStringLiteral("/CLAUDE.md");
    const Result<QByteArray> lido = Utils::IO::readFile(caminho);

    std::optional<QString> texto;
    if (lido) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString decodificado = utf8.decode(*lido);
        if (!utf8.hasError())
            texto = std::move(decodificado);
    }
    // Only a missing file is made anew: one that exists but does not read holds the user's
    // and the agent's text, which a new block must not replace.
    if (!texto && lido.code() != ENOENT) {
        Log::write(QStringLiteral("CLAUDE.md de ") + nome
                   + QStringLiteral(": não consegui ler — não gravei por cima"));
        return std::nullopt;
    }

    QString conteudo;
    Resultado resultado = Resultado::criado;
    const qsizetype inicio = texto ? texto->indexOf(abre) : -1;
    const qsizetype fim = inicio < 0 ? -1 : texto->indexOf(fecha, inicio + abre.size());
    if (!texto || texto->isEmpty()) {
        conteudo = novo + QLatin1Char('\n');
    } else if (fim >= 0) {
        conteudo = texto->left(inicio) + novo + texto->mid(fim + fecha.size());
        if (conteudo == *texto)
            return Resultado::inalterado;
        resultado = Resultado::regravado;
    } else if (const auto resto = restoDeArquivoAntigo(*texto)) {
        conteudo = novo + QStringLiteral("\n\n") + secaoDeTrabalho + *resto;
        resultado = Resultado::migrado;
    } else {
        conteudo = novo + QStringLiteral("\n\n") + *texto;
        resultado = Resultado::acrescentado;
    }

    const Result<void> escrito = Utils::IO::saveToFile(caminho, conteudo.toUtf8());
    if (!escrito) {
        Log::write(QStringLiteral("CLAUDE.md de ") + nome
                   + QStringLiteral(": não consegui gravar — ") + escrito.message());
        return std::nullopt;
    }
    Log::write(QStringLiteral("CLAUDE.md de ") + nome + QStringLiteral(": cabeçalho ")
               + nomeDoResultado(resultado));
    return resultado;
}

} // namespace CabecalhoDoClaudeMD
