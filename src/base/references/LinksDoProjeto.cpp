#include "base/references/LinksDoProjeto.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"

QUrl LinkDoProjeto::marca() const
{
    const QUrl url(arquivo.toString(QUrl::FullyEncoded) + QLatin1Char('#') + QString::number(linha),
                   QUrl::StrictMode);
    return url.isValid() ? url : arquivo;
}

namespace LinksDoProjeto {

namespace {

const QString kArquivo = QStringLiteral("links.md");

bool temBranco(const QString &texto)
{
    for (const QChar c : texto) {
        if (c.isSpace())
            return true;
    }
    return false;
}

Result<QString> lerUtf8(const QString &caminho)
{
    const Result<QByteArray> bytes = Utils::IO::readFile(caminho);
    if (!bytes)
        return bytes.error();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(*bytes);
    if (utf8.hasError())
        return Result<QString>::failure(
            ::tr(QStringLiteral("%@ não está em UTF-8."), QFileInfo(caminho).fileName()), EILSEQ);
    return texto;
}

Result<void> gravarLinks(const QString &caminho, const QString &texto)
{
    return Utils::IO::saveToFile(caminho, texto.toUtf8());
}

// Unbalanced parentheses would end the markdown address early: then every one of them is
// escaped, so the address still means the same to a browser.
QString comParentesesFechados(const QString &endereco)
{
    int profundidade = 0;
    bool equilibrado = true;
    for (const QChar c : endereco) {
        if (c == u'(')
            ++profundidade;
        else if (c == u')' && --profundidade < 0)
            equilibrado = false;
    }
    if (equilibrado && profundidade == 0)
        return endereco;
    QString out = endereco;
    out.replace(QLatin1Char('('), QStringLiteral("%28"));
    out.replace(QLatin1Char(')'), QStringLiteral("%29"));
    return out;
}

QString tituloLimpo(const QString &titulo, const QString &endereco)
{
    QStringList pedacos;
    QString atual;
    for (const QChar c : titulo) {
        if (Utils::Strings::isLineBreak(c)) {
            pedacos.append(atual);
            atual.clear();
        } else {
            atual.append(c);
        }
    }
    pedacos.append(atual);
    QString t = Utils::Strings::trimmedSpacesAndTabs(pedacos.join(QLatin1Char(' ')));
    t.replace(QStringLiteral("]("), QStringLiteral("] ("));
    return t.isEmpty() ? site(endereco) : t;
}

struct Localizada
{
    QStringList linhas;
    int indice = -1;
    Interpretacao lida;
};

bool temOEndereco(const QString &linha, const QString &endereco, Interpretacao *lida)
{
    const std::optional<Interpretacao> i = interpretar(linha);
    if (!i || i->endereco != endereco)
        return false;
    *lida = *i;
    return true;
}

// The link's recorded line when it still holds the address, else the first line that does.
Result<Localizada> localizar(const LinkDoProjeto &link)
{
    const Result<QString> texto = lerUtf8(link.arquivo.toLocalFile());
    if (!texto)
        return texto.error();
    Localizada l;
    l.linhas = texto->split(QLatin1Char('\n'));
    if (link.linha >= 0 && link.linha < l.linhas.size()
        && temOEndereco(l.linhas.at(link.linha), link.endereco, &l.lida)) {
        l.indice = link.linha;
        return l;
    }
    for (int i = 0; i < l.linhas.size(); ++i) {
        if (temOEndereco(l.linhas.at(i), link.endereco, &l.lida)) {
            l.indice = i;
            return l;
        }
    }
    return Result<Localizada>::failure(descricao(Erro::naoAchei), int(Erro::naoAchei));
}

} // namespace

QString descricao(Erro erro)
{
    switch (erro) {
    case Erro::enderecoInvalido:
        return traduzido(QStringLiteral("Esse endereço não parece um link."));
    case Erro::naoAchei:
        return traduzido(QStringLiteral("Esse link não está mais em links.md."));
    }
    return {};
}

std::optional<Interpretacao> interpretar(const QString &linha)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1String("- ")) && !t.startsWith(QLatin1String("* ")))
        return std::nullopt;
    const QString r = Utils::Strings::trimmedWhitespace(t.mid(2));
    const qsizetype abre = r.indexOf(QLatin1String("]("));
    if (r.startsWith(QLatin1Char('[')) && abre >= 0) {
        const qsizetype inicio = abre + 2;
        int profundidade = 1;
        for (qsizetype i = inicio; i < r.size(); ++i) {
            const QChar c = r.at(i);
            if (c == u'(') {
                ++profundidade;
            } else if (c == u')' && --profundidade == 0) {
                if (i == inicio)
                    return std::nullopt;
                return Interpretacao{r.mid(1, abre - 1),
                                     r.mid(inicio, i - inicio),
                                     Utils::Strings::trimmedOf(r.mid(i + 1), u" —–-:")};
            }
        }
        return std::nullopt;
    }
    if (r.contains(QLatin1String("://")) && !temBranco(r))
        return Interpretacao{site(r), r, QString()};
    return std::nullopt;
}

Leitura ler(const QUrl &arquivo)
{
    const Result<QString> texto = lerUtf8(arquivo.toLocalFile());
    if (!texto)
        return {};
    Leitura leitura;
    leitura.soLinks = true;
    const QStringList linhas = texto->split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString t = linhas.at(i).trimmed();
        if (const std::optional<Interpretacao> link = interpretar(t)) {
            leitura.links.append(
                LinkDoProjeto{link->titulo, link->endereco, link->nota, arquivo, i});
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) {
            leitura.soLinks = false;
        }
    }
    return leitura;
}

Result<Adicao> adicionar(const QString &titulo, const QString &endereco, const QUrl &pasta)
{
    const std::optional<QString> normalizado = normalizar(endereco);
    if (!normalizado)
        return Result<Adicao>::failure(descricao(Erro::enderecoInvalido),
                                       int(Erro::enderecoInvalido));
    const QString guardado = comParentesesFechados(*normalizado);
    const QString dir = pasta.toLocalFile();
    const QString caminho = QDir(dir).filePath(kArquivo);
    const QUrl arquivo = QUrl::fromLocalFile(caminho);
    for (const LinkDoProjeto &l : ler(arquivo).links) {
        if (l.endereco == guardado)
            return Adicao{l, false};
    }
    if (!QDir().mkpath(dir))
        return Result<Adicao>::failure(
            ::tr(QStringLiteral("Não consegui criar a pasta %@."), QDir::toNativeSeparators(dir)),
            EACCES);
    QString texto;
    if (QFileInfo::exists(caminho)) {
        const Result<QString> lido = lerUtf8(caminho);
        if (!lido)
            return lido.error();
        texto = *lido;
    } else {
        texto = QStringLiteral("# Links\n\n");
    }
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto.append(QLatin1Char('\n'));
    const int linha = int(texto.count(QLatin1Char('\n')));
    const QString limpo = tituloLimpo(titulo, guardado);
    texto
        += QStringLiteral("- [") + limpo + QStringLiteral("](") + guardado + QStringLiteral(")\n");
    if (const Result<void> gravado = gravarLinks(caminho, texto); !gravado)
        return gravado.error();
    return Adicao{LinkDoProjeto{limpo, guardado, QString(), arquivo, linha}, true};
}

Result<LinkDoProjeto> renomear(const LinkDoProjeto &link, const QString &titulo)
{
    Result<Localizada> achada = localizar(link);
    if (!achada)
        return achada.error();
    Localizada &l = achada.value();
    const QString novo = tituloLimpo(titulo, link.endereco);
    QString &linha = l.linhas[l.indice];
    const QString antes = QLatin1Char('[') + l.lida.titulo + QStringLiteral("](");
    const qsizetype onde = linha.indexOf(antes);
    if (onde >= 0) {
        linha.replace(onde, antes.size(), QLatin1Char('[') + novo + QStringLiteral("]("));
    } else {
        qsizetype recuo = 0;
        while (recuo < linha.size() && (linha.at(recuo) == u' ' || linha.at(recuo) == u'\t'))
            ++recuo;
        const QString marcador = linha.mid(recuo).startsWith(QLatin1String("* "))
                                     ? QStringLiteral("* ")
                                     : QStringLiteral("- ");
        linha = linha.left(recuo) + marcador + QLatin1Char('[') + novo + QStringLiteral("](")
                + l.lida.endereco + QLatin1Char(')');
    }
    if (const Result<void> gravado
        = gravarLinks(link.arquivo.toLocalFile(), l.linhas.join(QLatin1Char('\n')));
        !gravado)
        return gravado.error();
    return LinkDoProjeto{novo, l.lida.endereco, l.lida.nota, link.arquivo, l.indice};
}

Result<void> remover(const LinkDoProjeto &link)
{
    Result<Localizada> achada = localizar(link);
    if (!achada)
        return achada.error();
    Localizada &l = achada.value();
    l.linhas.removeAt(l.indice);
    return gravarLinks(link.arquivo.toLocalFile(), l.linhas.join(QLatin1Char('\n')));
}

std::optional<QString> normalizar(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || temBranco(t))
        return std::nullopt;
    const QString minusculo = t.toLower();
    const auto analisavel = [](const QString &s) { return QUrl(s).isValid(); };
    if (t.contains(QLatin1String("://")) || minusculo.startsWith(QLatin1String("mailto:"))
        || minusculo.startsWith(QLatin1String("tel:"))
        || minusculo.startsWith(QLatin1String("sms:"))) {
        if (t.endsWith(QLatin1String("://")) || !analisavel(t))
            return std::nullopt;
        return t;
    }
    QString resultado;
    if (minusculo.startsWith(QLatin1String("localhost"))
        || minusculo.startsWith(QLatin1String("127."))) {
        resultado = QStringLiteral("http://") + t;
    } else {
        qsizetype fim = 0;
        while (fim < minusculo.size() && !QStringView(u"/?#:").contains(minusculo.at(fim)))
            ++fim;
        const QString host = minusculo.left(fim);
        if (!host.contains(QLatin1Char('.')) || host.startsWith(QLatin1Char('.'))
            || host.endsWith(QLatin1Char('.')))
            return std::nullopt;
        resultado = QStringLiteral("https://") + t;
    }
    if (!analisavel(resultado))
        return std::nullopt;
    return resultado;
}

QString site(const QString &endereco)
{
    QString s = endereco;
    if (const std::optional<QString> n = normalizar(endereco)) {
        const QString host = QUrl(*n).host();
        if (!host.isEmpty()) {
            // The parser lower-cases the host; the name shows it as it was written.
            const qsizetype onde = n->indexOf(host, 0, Qt::CaseInsensitive);
            s = onde >= 0 ? n->mid(onde, host.size()) : host;
        }
    }
    if (s.startsWith(QLatin1String("www.")))
        s.remove(0, 4);
    return s;
}

} // namespace LinksDoProjeto
