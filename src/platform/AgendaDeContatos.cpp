#include "platform/AgendaDeContatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace {

// Splits at `sep` outside double quotes and not after a backslash.
QStringList partir(const QString &texto, QChar sep, bool respeitaAspas)
{
    QStringList out;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
            atual.append(c);
            atual.append(texto.at(++i));
            continue;
        }
        if (respeitaAspas && c == QLatin1Char('"'))
            aspas = !aspas;
        if (c == sep && !aspas) {
            out.append(atual);
            atual.clear();
            continue;
        }
        atual.append(c);
    }
    out.append(atual);
    return out;
}

QString desescapar(const QString &texto)
{
    QString out;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
            const QChar n = texto.at(++i);
            out.append(n == QLatin1Char('n') || n == QLatin1Char('N') ? QChar(QLatin1Char('\n'))
                                                                      : n);
            continue;
        }
        out.append(c);
    }
    return out;
}

// What a card reader takes as the end of a line.
bool quebraDeLinha(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A text value: backslash, comma and semicolon escaped, every line break written as "\n" (a
// CR LF pair as one), so no value can end its line and start a property of its own.
QString escapar(const QString &texto)
{
    QString out;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
            continue;
        if (quebraDeLinha(c)) {
            out.append(QStringLiteral("\\n"));
            continue;
        }
        if (c == u'\\' || c == u',' || c == u';')
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

struct Linha
{
    QString nome;
    QStringList tipos;
    QString valor;
};

// "[group.]NAME[;param...]:value"; nothing for a line without a colon.
std::optional<Linha> analisar(const QString &linha)
{
    bool aspas = false;
    qsizetype doisPontos = -1;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha.at(i) == QLatin1Char('"'))
            aspas = !aspas;
        else if (linha.at(i) == QLatin1Char(':') && !aspas) {
            doisPontos = i;
            break;
        }
    }
    if (doisPontos <= 0)
        return std::nullopt;
    const QStringList partes = partir(linha.left(doisPontos), QLatin1Char(';'), true);
    Linha out;
    out.nome = partes.first().section(QLatin1Char('.'), -1).trimmed().toUpper();
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QString p = partes.at(i);
        const qsizetype igual = p.indexOf(QLatin1Char('='));
        if (igual < 0) {
            // vCard 2.1 names its types bare: "TEL;CELL:…".
            out.tipos.append(p.trimmed());
            continue;
        }
        if (p.left(igual).trimmed().compare(QLatin1String("TYPE"), Qt::CaseInsensitive) != 0)
            continue;
        for (QString v : partir(p.mid(igual + 1), QLatin1Char(','), true)) {
            v = v.trimmed();
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2);
            out.tipos.append(v);
        }
    }
    out.valor = linha.mid(doisPontos + 1);
    return out;
}

// A parameter value holds no control character at all: each becomes a space.
QString parametro(const QString &valor)
{
    QString limpo = valor;
    for (QChar &c : limpo) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    static const QString especiais = QStringLiteral(";:,\"");
    for (const QChar c : std::as_const(limpo)) {
        if (especiais.contains(c))
            return QLatin1Char('"') + limpo.remove(QLatin1Char('"')) + QLatin1Char('"');
    }
    return limpo;
}

QString linhaDaEntrada(const QString &propriedade, const CartaoDeContato::Entrada &e, bool escapa)
{
    if (!e.linha.isEmpty())
        return e.linha;
    QString out = propriedade;
    if (!e.rotulo.isEmpty())
        out += QStringLiteral(";TYPE=") + parametro(e.rotulo);
    return out + QLatin1Char(':')
           + (escapa ? escapar(e.valor) : AgendaDeContatos::comoUri(e.valor));
}

// Lines longer than 75 octets go on over continuation lines, never inside a character.
QByteArray dobrarLinha(const QString &linha)
{
    // Every value is escaped before it gets here; a break inside a line kept as read (a lone
    // carriage return in a card written elsewhere) still never ends the line.
    QString umaLinha = linha;
    umaLinha.removeIf(quebraDeLinha);
    const QByteArray bytes = umaLinha.toUtf8();
    QByteArray out;
    qsizetype inicio = 0;
    int limite = 75;
    while (bytes.size() - inicio > limite) {
        qsizetype corte = inicio + limite;
        while (corte > inicio && (uchar(bytes.at(corte)) & 0xC0) == 0x80)
            --corte;
        out += bytes.mid(inicio, corte - inicio) + "\r\n ";
        inicio = corte;
        limite = 74;
    }
    return out + bytes.mid(inicio) + "\r\n";
}

QString nomeCompleto(const CartaoDeContato &c)
{
    return (c.nome + QLatin1Char(' ') + c.sobrenome).trimmed();
}

struct Arquivo
{
    QString caminho;
    QList<CartaoDeContato> cartoes;
};

class PastaDeVCards final : public AgendaDeContatos
{
public:
    explicit PastaDeVCards(QString caminho)
        : m_caminho(std::move(caminho))
    {}

    Resposta<QList<CartaoDeContato>> cartoes() override
    {
        if (!carregar())
            return {std::nullopt, m_erro};
        QList<CartaoDeContato> out;
        for (const Arquivo &a : std::as_const(m_arquivos))
            out += a.cartoes;
        return {out, {}};
    }

    Resposta<CartaoDeContato> cartao(const QString &identificador) override
    {
        if (!carregar())
            return {std::nullopt, m_erro};
        for (const Arquivo &a : std::as_const(m_arquivos)) {
            for (const CartaoDeContato &c : a.cartoes) {
                if (c.identificador == identificador)
                    return {c, {}};
            }
        }
        return {std::nullopt, QStringLiteral("nenhum cartão com o identificador ") + identificador};
    }

    Resposta<QString> acrescentar(const CartaoDeContato &cartao) override
    {
        if (!carregar())
            return {std::nullopt, m_erro};
        if (!QDir().mkpath(m_caminho))
            return {std::nullopt, QStringLiteral("não consegui criar a pasta ") + m_caminho};
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        CartaoDeContato novo = cartao;
        novo.identificador = uuid;
        novo.comUid = true;
        Arquivo a{QDir(m_caminho).filePath(uuid + QStringLiteral(".vcf")), {novo}};
        if (const QString erro = gravar(a); !erro.isEmpty())
            return {std::nullopt, erro};
        m_arquivos.append(a);
        return {uuid, {}};
    }

    Resposta<QString> atualizar(const CartaoDeContato &cartao) override
    {
        if (!carregar())
            return {std::nullopt, m_erro};
        for (Arquivo &a : m_arquivos) {
            for (qsizetype i = 0; i < a.cartoes.size(); ++i) {
                if (a.cartoes.at(i).identificador != cartao.identificador)
                    continue;
                Arquivo novo = a;
                CartaoDeContato c = cartao;
                if (!c.comUid) {
                    c.identificador = QUuid::createUuid().toString(QUuid::WithoutBraces);
                    c.comUid = true;
                }
                novo.cartoes[i] = c;
                if (const QString erro = gravar(novo); !erro.isEmpty())
                    return {std::nullopt, erro};
                a = novo;
                return {c.identificador, {}};
            }
        }
        return {std::nullopt,
                QStringLiteral("nenhum cartão com o identificador ") + cartao.identificador};
    }

private:
    bool carregar()
    {
        if (m_carregada)
            return true;
        const QDir pasta(m_caminho);
        if (!pasta.exists()) {
            m_carregada = true;
            return true;
        }
        if (!QFileInfo(m_caminho).isReadable()) {
            m_erro = QStringLiteral("não consegui ler a pasta ") + m_caminho;
            return false;
        }
        const QStringList nomes = pasta.entryList(
            {QStringLiteral("*.vcf"), QStringLiteral("*.VCF"), QStringLiteral("*.vcard")},
            QDir::Files,
            QDir::Name);
        for (const QString &nome : nomes) {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            Arquivo a{f.fileName(), AgendaDeContatos::ler(f.readAll())};
            for (qsizetype i = 0; i < a.cartoes.size(); ++i) {
                if (a.cartoes.at(i).identificador.isEmpty())
                    a.cartoes[i].identificador = nome + QLatin1Char('#') + QString::number(i);
            }
            if (!a.cartoes.isEmpty())
                m_arquivos.append(a);
        }
        m_carregada = true;
        return true;
    }

    static QString gravar(const Arquivo &a)
    {
        QSaveFile f(a.caminho);
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        f.write(AgendaDeContatos::escrever(a.cartoes));
        if (!f.commit())
            return f.errorString();
        return {};
    }

    QString m_caminho;
    bool m_carregada = false;
    QString m_erro;
    QList<Arquivo> m_arquivos;
};

} // namespace

QString AgendaDeContatos::pastaPadrao()
{
    QString casa = qEnvironmentVariable("XDG_DATA_HOME");
    if (casa.isEmpty() || !QDir::isAbsolutePath(casa))
        casa = QDir::homePath() + QStringLiteral("/.local/share");
    return casa + QStringLiteral("/contacts");
}

std::unique_ptr<AgendaDeContatos> AgendaDeContatos::pasta(const QString &caminho)
{
    return std::make_unique<PastaDeVCards>(caminho);
}

QList<CartaoDeContato> AgendaDeContatos::ler(const QByteArray &texto)
{
    // Unfold: a line that begins with a space or a tab goes on the line before.
    QStringList linhas;
    for (QString l : QString::fromUtf8(texto).split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!linhas.isEmpty()
            && (l.startsWith(QLatin1Char(' ')) || l.startsWith(QLatin1Char('\t'))))
            linhas.last() += l.mid(1);
        else
            linhas.append(l);
    }
    QList<CartaoDeContato> out;
    std::optional<CartaoDeContato> atual;
    for (const QString &l : std::as_const(linhas)) {
        if (l.trimmed().isEmpty())
            continue;
        const auto p = analisar(l);
        if (!p)
            continue;
        if (p->nome == QLatin1String("BEGIN")
            && p->valor.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            atual = CartaoDeContato();
            atual->versao.clear();
            continue;
        }
        if (!atual)
            continue;
        CartaoDeContato &c = *atual;
        if (p->nome == QLatin1String("END")) {
            c.nomeLido = c.nome;
            c.sobrenomeLido = c.sobrenome;
            out.append(c);
            atual.reset();
        } else if (p->nome == QLatin1String("VERSION")) {
            c.versao = p->valor.trimmed();
        } else if (p->nome == QLatin1String("UID")) {
            c.identificador = p->valor.trimmed();
            c.comUid = !c.identificador.isEmpty();
        } else if (p->nome == QLatin1String("N")) {
            QStringList partes = partir(p->valor, QLatin1Char(';'), false);
            c.sobrenome = desescapar(partes.value(0));
            c.nome = desescapar(partes.value(1));
            c.restoDoNome = partes.mid(2);
            c.linhasDoNome.append(l);
        } else if (p->nome == QLatin1String("FN")) {
            c.linhasDoNome.append(l);
        } else if (p->nome == QLatin1String("TEL") || p->nome == QLatin1String("EMAIL")
                   || p->nome == QLatin1String("URL")) {
            const bool url = p->nome == QLatin1String("URL");
            CartaoDeContato::Entrada e{
                p->tipos.join(QLatin1Char(',')), url ? p->valor : desescapar(p->valor), l};
            (p->nome == QLatin1String("TEL")     ? c.telefones
             : p->nome == QLatin1String("EMAIL") ? c.emails
                                                 : c.enderecos)
                .append(e);
        } else if (p->nome == QLatin1String("CATEGORIES")) {
            for (const QString &g : partir(p->valor, QLatin1Char(','), false)) {
                if (!desescapar(g).trimmed().isEmpty())
                    c.grupos.append(desescapar(g).trimmed());
            }
        } else {
            c.outras.append(l);
        }
    }
    return out;
}

QString AgendaDeContatos::comoUri(const QString &valor)
{
    QString out;
    for (const QChar c : valor) {
        if (c.category() == QChar::Other_Control) {
            // Percent-encoding is the address's own escape, and a reader takes it as it is.
            for (const char byte : QString(c).toUtf8())
                out += u'%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0');
            continue;
        }
        out.append(c);
    }
    return out;
}

QByteArray AgendaDeContatos::escrever(const QList<CartaoDeContato> &cartoes)
{
    QByteArray out;
    for (const CartaoDeContato &c : cartoes) {
        out += dobrarLinha(QStringLiteral("BEGIN:VCARD"));
        out += dobrarLinha(QStringLiteral("VERSION:")
                           + (c.versao.isEmpty() ? QStringLiteral("3.0") : comoUri(c.versao)));
        if (c.comUid)
            out += dobrarLinha(QStringLiteral("UID:") + comoUri(c.identificador));
        if (!c.linhasDoNome.isEmpty() && c.nome == c.nomeLido && c.sobrenome == c.sobrenomeLido) {
            for (const QString &l : c.linhasDoNome)
                out += dobrarLinha(l);
        } else {
            out += dobrarLinha(QStringLiteral("FN:") + escapar(nomeCompleto(c)));
            QStringList partes{escapar(c.sobrenome), escapar(c.nome)};
            partes += c.restoDoNome;
            while (partes.size() < 5)
                partes.append(QString());
            out += dobrarLinha(QStringLiteral("N:") + partes.join(QLatin1Char(';')));
        }
        for (const auto &e : c.telefones)
            out += dobrarLinha(linhaDaEntrada(QStringLiteral("TEL"), e, true));
        for (const auto &e : c.emails)
            out += dobrarLinha(linhaDaEntrada(QStringLiteral("EMAIL"), e, true));
        for (const auto &e : c.enderecos)
            out += dobrarLinha(linhaDaEntrada(QStringLiteral("URL"), e, false));
        if (!c.grupos.isEmpty()) {
            QStringList grupos;
            for (const QString &g : c.grupos)
                grupos.append(escapar(g));
            out += dobrarLinha(QStringLiteral("CATEGORIES:") + grupos.join(QLatin1Char(',')));
        }
        for (const QString &l : c.outras)
            out += dobrarLinha(l);
        out += dobrarLinha(QStringLiteral("END:VCARD"));
    }
    return out;
}
