#include "base/report/Relato.h"

#include <algorithm>

#include <QRegularExpression>
#include <QUrl>

#include "base/config/Traducao.h"
#include "base/core/Strings.h"

namespace {

// The patterns are written for a Unicode-aware engine whose "." stops at any line
// terminator; "(*ANY)" gives the same newline rule here.
QRegularExpression compilada(const QString &pattern)
{
    return QRegularExpression(QStringLiteral("(*ANY)") + pattern,
                              QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression &padraoDaCaixa()
{
    static const QRegularExpression re = compilada(
        QStringLiteral("^(\\s*)(?:[-*\u2022\u2013]\\s+)?\\[( |x|X)?\\](?=\\s|$)\\s*(.*)$"));
    return re;
}

const QRegularExpression &padraoDaMarca()
{
    static const QRegularExpression re = compilada(QStringLiteral("\\[( |x|X)?\\]"));
    return re;
}

const QRegularExpression &padraoDoNumero()
{
    static const QRegularExpression re = compilada(QStringLiteral("^(\\d{1,2})[.)]\\s+(.*)$"));
    return re;
}

const QRegularExpression &padraoDaSequencia()
{
    static const QRegularExpression re
        = compilada(QStringLiteral("\\s*\\((\\d{1,2})\\)\\s+|\\s+(\\d{1,2})\\)\\s+"));
    return re;
}

const QRegularExpression &padraoDaFrase()
{
    static const QRegularExpression re = compilada(QStringLiteral(
        "(?<=[.!?])\\s+(?=[A-"
        "Z\u00C1\u00C9\u00CD\u00D3\u00DA\u00C2\u00CA\u00D4\u00C3\u00D5\u00C7\\d\u201C\"(])"));
    return re;
}

const QRegularExpression &padraoDoEndereco()
{
    static const QRegularExpression re
        = compilada(QStringLiteral("(?<![\\(<\\[])\\b[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s<>\\)\\]]+"));
    return re;
}

const QStringList &rotulosDoArrumar()
{
    static const QStringList list = {
        QStringLiteral("Pendências"),
        QStringLiteral("Pendência"),
        QStringLiteral("Pendente"),
        QStringLiteral("Falta"),
        QStringLiteral("Atenção"),
        QStringLiteral("Cuidado"),
        QStringLiteral("Causa"),
        QStringLiteral("Teste"),
        QStringLiteral("Testado"),
        QStringLiteral("Testes"),
        QStringLiteral("Obs"),
        QStringLiteral("Observação"),
        QStringLiteral("Nota"),
        QStringLiteral("Próximo passo"),
        QStringLiteral("Próximos passos"),
        QStringLiteral("Resultado"),
        QStringLiteral("Correção"),
        QStringLiteral("Risco"),
    };
    return list;
}

const QList<QRegularExpression> &padroesDosRotulos()
{
    static const QList<QRegularExpression> list = [] {
        QList<QRegularExpression> out;
        for (const QString &rotulo : rotulosDoArrumar()) {
            out.append(compilada(QStringLiteral("(?<=[.;])\\s+")
                                 + QRegularExpression::escape(rotulo) + QStringLiteral(":\\s*")));
        }
        return out;
    }();
    return list;
}

int larguraDoRecuo(const QString &linha)
{
    int largura = 0;
    for (const QChar c : linha) {
        if (c == QLatin1Char(' '))
            largura += 1;
        else if (c == QLatin1Char('\t'))
            largura += 4;
        else
            break;
    }
    return largura;
}

// A fence that opens a code block: three or more backticks or tildes after at most three
// spaces; answers the fence's run and how far it is indented.
struct CercaDeCodigo
{
    QString marca;
    int recuo = 0;
};

std::optional<CercaDeCodigo> aberturaDeCerca(const QString &linha)
{
    const int recuo = larguraDoRecuo(linha);
    if (recuo > 3)
        return std::nullopt;
    const QString t = linha.mid(recuo);
    if (t.isEmpty() || (t.at(0) != u'`' && t.at(0) != u'~'))
        return std::nullopt;
    qsizetype n = 0;
    while (n < t.size() && t.at(n) == t.at(0))
        ++n;
    // A backtick fence's info text holds no backtick.
    if (n < 3 || (t.at(0) == u'`' && t.indexOf(u'`', n) >= 0))
        return std::nullopt;
    return CercaDeCodigo{t.left(n), recuo};
}

bool fechaCerca(const QString &linha, const CercaDeCodigo &cerca)
{
    const QString t = Utils::Strings::trimmedWhitespace(linha);
    return t.size() >= cerca.marca.size() && t.count(cerca.marca.at(0)) == t.size();
}

// The index past a fenced block that opens at `i` (its closing fence, or the end of the text).
qsizetype fimDaCerca(const QStringList &linhas, qsizetype i, const CercaDeCodigo &cerca)
{
    ++i;
    while (i < linhas.size() && !fechaCerca(linhas.at(i), cerca))
        ++i;
    return std::min(i + 1, linhas.size());
}

// Marks the lines the block walk takes into tables and code blocks, so checkbox ordinals skip
// them.
QList<bool> linhasEmTabela(const QStringList &linhas)
{
    QList<bool> em(linhas.size(), false);
    qsizetype i = 0;
    while (i < linhas.size()) {
        if (const std::optional<CercaDeCodigo> cerca = aberturaDeCerca(linhas.at(i))) {
            const qsizetype fim = fimDaCerca(linhas, i, *cerca);
            for (; i < fim; ++i)
                em[i] = true;
            continue;
        }
        if (Relato::semCitacao(linhas.at(i))) {
            while (i < linhas.size() && Relato::semCitacao(linhas.at(i)))
                ++i;
            continue;
        }
        if (linhas.at(i).contains(QLatin1Char('|')) && i + 1 < linhas.size()
            && Relato::separadorDeTabela(linhas.at(i + 1))) {
            em[i] = true;
            i += 2;
            while (i < linhas.size() && linhas.at(i).contains(QLatin1Char('|'))) {
                em[i] = true;
                ++i;
            }
            continue;
        }
        ++i;
    }
    return em;
}

QStringList ajustado(QStringList cells, qsizetype n)
{
    while (cells.size() < n)
        cells.append(QString());
    if (cells.size() > n)
        cells = cells.mid(0, n);
    return cells;
}

} // namespace

QString Relato::rawValue(Alerta alerta)
{
    switch (alerta) {
    case Alerta::note:
        return QStringLiteral("note");
    case Alerta::tip:
        return QStringLiteral("tip");
    case Alerta::important:
        return QStringLiteral("important");
    case Alerta::warning:
        return QStringLiteral("warning");
    case Alerta::caution:
        return QStringLiteral("caution");
    }
    return {};
}

std::optional<Relato::Alerta> Relato::alertaDe(const QString &raw)
{
    for (const Alerta alerta : todosOsAlertas()) {
        if (rawValue(alerta) == raw)
            return alerta;
    }
    return std::nullopt;
}

QString Relato::rotulo(Alerta alerta)
{
    switch (alerta) {
    case Alerta::note:
        return tr(QStringLiteral("Nota"));
    case Alerta::tip:
        return tr(QStringLiteral("Dica"));
    case Alerta::important:
        return tr(QStringLiteral("Importante"));
    case Alerta::warning:
        return tr(QStringLiteral("Atenção"));
    case Alerta::caution:
        return tr(QStringLiteral("Cuidado"));
    }
    return {};
}

Relato::Bloco Relato::Bloco::paragrafo(const QString &texto)
{
    Bloco b;
    b.tipo = Tipo::paragrafo;
    b.texto = texto;
    return b;
}

Relato::Bloco Relato::Bloco::titulo(int nivel, const QString &texto)
{
    Bloco b;
    b.tipo = Tipo::titulo;
    b.nivel = nivel;
    b.texto = texto;
    return b;
}

Relato::Bloco Relato::Bloco::item(const QString &marcador, const QString &texto, int nivel)
{
    Bloco b;
    b.tipo = Tipo::item;
    b.marcador = marcador;
    b.texto = texto;
    b.nivel = nivel;
    return b;
}

Relato::Bloco Relato::Bloco::caixa(bool feita, const QString &texto, int nivel)
{
    Bloco b;
    b.tipo = Tipo::caixa;
    b.feita = feita;
    b.texto = texto;
    b.nivel = nivel;
    return b;
}

Relato::Bloco Relato::Bloco::tabela(const QStringList &cabecalho,
                                    const QList<Alinhamento> &alinhamentos,
                                    const QList<QStringList> &linhas)
{
    Bloco b;
    b.tipo = Tipo::tabela;
    b.cabecalho = cabecalho;
    b.alinhamentos = alinhamentos;
    b.linhas = linhas;
    return b;
}

Relato::Bloco Relato::Bloco::citacao(std::optional<Alerta> alerta, const QString &texto)
{
    Bloco b;
    b.tipo = Tipo::citacao;
    b.alerta = alerta;
    b.texto = texto;
    return b;
}

Relato::Bloco Relato::Bloco::linha()
{
    Bloco b;
    b.tipo = Tipo::linha;
    return b;
}

Relato::Bloco Relato::Bloco::codigo(const QString &texto)
{
    Bloco b;
    b.tipo = Tipo::codigo;
    b.texto = texto;
    return b;
}

int Relato::caracteres(const QString &texto)
{
    return int(Utils::Strings::graphemeCount(texto));
}

std::optional<QString> Relato::semCitacao(const QString &linha)
{
    qsizetype i = 0;
    while (i < linha.size()
           && (linha.at(i) == QLatin1Char(' ') || linha.at(i) == QLatin1Char('\t')))
        ++i;
    if (i >= linha.size() || linha.at(i) != QLatin1Char('>'))
        return std::nullopt;
    ++i;
    if (i < linha.size() && linha.at(i) == QLatin1Char(' '))
        ++i;
    return linha.mid(i);
}

QStringList Relato::celulas(const QString &linha)
{
    QString s = Utils::Strings::trimmedWhitespace(linha);
    if (s.startsWith(QLatin1Char('|')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char('|')) && !s.endsWith(QStringLiteral("\\|")))
        s.chop(1);
    s.replace(QStringLiteral("\\|"), QString(QChar(0x1F)));
    QStringList out;
    const QStringList partes = s.split(QLatin1Char('|'));
    for (QString parte : partes) {
        parte.replace(QChar(0x1F), QLatin1Char('|'));
        out.append(Utils::Strings::trimmedWhitespace(parte));
    }
    return out;
}

std::optional<QList<Relato::Alinhamento>> Relato::separadorDeTabela(const QString &linha)
{
    if (!linha.contains(QLatin1Char('-'))
        || !(linha.contains(QLatin1Char('|')) || linha.contains(QLatin1Char(':'))))
        return std::nullopt;
    const QStringList cells = celulas(linha);
    if (cells.isEmpty())
        return std::nullopt;
    QList<Alinhamento> out;
    for (const QString &cell : cells) {
        qsizetype a = 0;
        qsizetype b = cell.size();
        while (a < b && cell.at(a) == QLatin1Char(':'))
            ++a;
        while (b > a && cell.at(b - 1) == QLatin1Char(':'))
            --b;
        const QString miolo = cell.mid(a, b - a);
        if (miolo.isEmpty())
            return std::nullopt;
        for (const QChar c : miolo) {
            if (c != QLatin1Char('-'))
                return std::nullopt;
        }
        const bool comeca = cell.startsWith(QLatin1Char(':'));
        const bool termina = cell.endsWith(QLatin1Char(':'));
        if (comeca && termina)
            out.append(Alinhamento::center);
        else if (termina)
            out.append(Alinhamento::trailing);
        else
            out.append(Alinhamento::leading);
    }
    return out;
}

std::optional<Relato::Caixa> Relato::caixa(const QString &linha)
{
    const QRegularExpressionMatch m = padraoDaCaixa().match(linha);
    if (!m.hasMatch())
        return std::nullopt;
    return Caixa{m.captured(2).toLower() == QLatin1String("x"), m.captured(3)};
}

bool Relato::temCaixa(const QString &texto)
{
    // The lines alternarCaixa counts: a table's rows and a code block's lines are not boxes.
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const QList<bool> emTabela = linhasEmTabela(linhas);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!emTabela.at(i) && padraoDaCaixa().match(linhas.at(i)).hasMatch())
            return true;
    }
    return false;
}

std::optional<QString> Relato::alternarCaixa(const QString &texto, int ordem)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    const QList<bool> emTabela = linhasEmTabela(linhas);
    int contador = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (emTabela.at(i) || !padraoDaCaixa().match(linhas.at(i)).hasMatch())
            continue;
        if (contador == ordem) {
            const QRegularExpressionMatch box = padraoDaMarca().match(linhas.at(i));
            if (!box.hasMatch())
                return std::nullopt;
            const bool feita = caixa(linhas.at(i)).value_or(Caixa{}).feita;
            linhas[i].replace(box.capturedStart(),
                              box.capturedLength(),
                              feita ? QStringLiteral("[ ]") : QStringLiteral("[x]"));
            return linhas.join(QLatin1Char('\n'));
        }
        ++contador;
    }
    return std::nullopt;
}

QList<Relato::Bloco> Relato::blocos(const QString &texto)
{
    const QStringList linhas = texto.split(QLatin1Char('\n'));

    int unidade = 0;
    for (const QString &linha : linhas) {
        const int w = larguraDoRecuo(linha);
        if (w > 0 && (unidade == 0 || w < unidade))
            unidade = w;
    }
    if (unidade == 0)
        unidade = 2;

    QList<Bloco> out;
    qsizetype i = 0;
    while (i < linhas.size()) {
        const QString &linha = linhas.at(i);

        if (const std::optional<CercaDeCodigo> cerca = aberturaDeCerca(linha)) {
            const qsizetype fim = fimDaCerca(linhas, i, *cerca);
            const bool fechada = fim - 1 > i && fechaCerca(linhas.at(fim - 1), *cerca);
            QStringList codigo;
            for (qsizetype j = i + 1; j < (fechada ? fim - 1 : fim); ++j) {
                // The lines lose as much of their indentation as the fence had.
                QString l = linhas.at(j);
                int tirar = 0;
                while (tirar < cerca->recuo && tirar < l.size() && l.at(tirar) == u' ')
                    ++tirar;
                codigo.append(l.mid(tirar));
            }
            out.append(Bloco::codigo(codigo.join(QLatin1Char('\n'))));
            i = fim;
            continue;
        }

        if (const std::optional<QString> primeiro = semCitacao(linha)) {
            QStringList conteudos;
            while (i < linhas.size()) {
                const std::optional<QString> c = semCitacao(linhas.at(i));
                if (!c)
                    break;
                conteudos.append(*c);
                ++i;
            }
            std::optional<Alerta> alerta;
            const QString cabeca = conteudos.first().trimmed().toLower();
            if (cabeca.startsWith(QStringLiteral("[!")) && cabeca.endsWith(QLatin1Char(']'))) {
                alerta = alertaDe(cabeca.mid(2, cabeca.size() - 3));
                if (alerta)
                    conteudos.removeFirst();
            }
            const QString corpo = conteudos.join(QLatin1Char('\n')).trimmed();
            if (alerta || !corpo.isEmpty())
                out.append(Bloco::citacao(alerta, corpo));
            continue;
        }

        if (linha.contains(QLatin1Char('|')) && i + 1 < linhas.size()) {
            if (const auto separador = separadorDeTabela(linhas.at(i + 1))) {
                const QStringList cabecalho = celulas(linha);
                const qsizetype n = std::max(separador->size(), cabecalho.size());
                QList<QStringList> rows;
                i += 2;
                while (i < linhas.size() && linhas.at(i).contains(QLatin1Char('|'))) {
                    rows.append(ajustado(celulas(linhas.at(i)), n));
                    ++i;
                }
                QList<Alinhamento> alinhamentos = *separador;
                while (alinhamentos.size() < n)
                    alinhamentos.append(Alinhamento::leading);
                out.append(Bloco::tabela(ajustado(cabecalho, n), alinhamentos, rows));
                continue;
            }
        }

        ++i;
        const int nivel = std::min(larguraDoRecuo(linha) / unidade, 6);
        const QString t = Utils::Strings::trimmedWhitespace(linha);
        if (t.isEmpty())
            continue;

        QString semEspacos = t;
        semEspacos.remove(QLatin1Char(' '));
        if (semEspacos.size() >= 3
            && (semEspacos.at(0) == QLatin1Char('-') || semEspacos.at(0) == QLatin1Char('*')
                || semEspacos.at(0) == QLatin1Char('_'))
            && semEspacos.count(semEspacos.at(0)) == semEspacos.size()) {
            out.append(Bloco::linha());
            continue;
        }

        if (const std::optional<Caixa> c = caixa(t)) {
            out.append(Bloco::caixa(c->feita, c->resto, nivel));
            continue;
        }

        static const QStringList prefixos = {QStringLiteral("- "),
                                             QStringLiteral("\u2022 "),
                                             QStringLiteral("* "),
                                             QStringLiteral("\u2013 ")};
        bool bullet = false;
        for (const QString &prefixo : prefixos) {
            if (t.startsWith(prefixo)) {
                out.append(Bloco::item(QStringLiteral("\u2022"), t.mid(2), nivel));
                bullet = true;
                break;
            }
        }
        if (bullet)
            continue;

        const QRegularExpressionMatch numero = padraoDoNumero().match(t);
        if (numero.hasMatch()) {
            out.append(
                Bloco::item(numero.captured(1) + QLatin1Char('.'), numero.captured(2), nivel));
            continue;
        }

        if (t.startsWith(QLatin1Char('#'))) {
            qsizetype hashes = 0;
            while (hashes < t.size() && t.at(hashes) == QLatin1Char('#'))
                ++hashes;
            out.append(Bloco::titulo(int(std::min<qsizetype>(hashes, 6)),
                                     Utils::Strings::trimmedWhitespace(t.mid(hashes))));
            continue;
        }

        out.append(Bloco::paragrafo(t));
    }
    return out;
}

QString Relato::arrumar(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char('\n')) || caracteres(t) <= 240 || t.startsWith(QLatin1Char('>')))
        return t;

    const QRegularExpression &sequencia = padraoDaSequencia();
    if (sequencia.isValid()) {
        QList<QRegularExpressionMatch> matches;
        auto it = sequencia.globalMatch(t);
        while (it.hasNext())
            matches.append(it.next());
        if (matches.size() >= 2) {
            for (qsizetype k = matches.size() - 1; k >= 0; --k) {
                const QRegularExpressionMatch &m = matches.at(k);
                const QString numero = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                t.replace(m.capturedStart(),
                          m.capturedLength(),
                          QLatin1Char('\n') + numero + QStringLiteral(". "));
            }
        }
    }

    const QList<QRegularExpression> &padroes = padroesDosRotulos();
    const QStringList &rotulos = rotulosDoArrumar();
    for (qsizetype k = 0; k < padroes.size(); ++k) {
        t.replace(padroes.at(k), QStringLiteral("\n**") + rotulos.at(k) + QStringLiteral(":** "));
    }

    QStringList linhas = t.split(QLatin1Char('\n'));
    for (QString &linha : linhas) {
        if (caracteres(linha) > 240 && !linha.startsWith(QStringLiteral("**")))
            linha = agruparFrases(linha);
    }
    return linhas.join(QLatin1Char('\n'));
}

QString Relato::agruparFrases(const QString &linha)
{
    const QRegularExpression &fronteira = padraoDaFrase();
    if (!fronteira.isValid())
        return linha;
    QString marcada = linha;
    marcada.replace(fronteira, QString(QChar(0x1F)));
    const QStringList frases = marcada.split(QChar(0x1F));

    QStringList grupos;
    QString atual;
    int tamanhoAtual = 0;
    for (const QString &frase : frases) {
        const int n = caracteres(frase);
        if (atual.isEmpty()) {
            atual = frase;
            tamanhoAtual = n;
        } else if (tamanhoAtual + n < 221) {
            atual += QLatin1Char(' ') + frase;
            tamanhoAtual += n + 1;
        } else {
            grupos.append(atual);
            atual = frase;
            tamanhoAtual = n;
        }
    }
    if (!atual.isEmpty())
        grupos.append(atual);
    return grupos.join(QLatin1Char('\n'));
}

QString Relato::encurtarLinks(const QString &texto)
{
    if (!texto.contains(QStringLiteral("://")))
        return texto;
    const QRegularExpression &endereco = padraoDoEndereco();
    if (!endereco.isValid())
        return texto;

    QList<QRegularExpressionMatch> matches;
    auto it = endereco.globalMatch(texto);
    while (it.hasNext())
        matches.append(it.next());

    QString out = texto;
    static const QString finais = QStringLiteral(".,;:!?");
    for (qsizetype k = matches.size() - 1; k >= 0; --k) {
        const QRegularExpressionMatch &m = matches.at(k);
        QString addr = m.captured(0);
        QString sufixo;
        while (!addr.isEmpty() && finais.contains(addr.back())) {
            sufixo.prepend(addr.back());
            addr.chop(1);
        }
        const QUrl url(addr, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            continue;
        QString label = url.host();
        if (url.port() != -1)
            label += QLatin1Char(':') + QString::number(url.port());
        out.replace(m.capturedStart(),
                    m.capturedLength(),
                    QLatin1Char('[') + label + QStringLiteral(" \u2197](") + addr + QLatin1Char(')')
                        + sufixo);
    }
    return out;
}
