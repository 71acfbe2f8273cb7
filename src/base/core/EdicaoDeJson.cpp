#include "base/core/EdicaoDeJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace EdicaoDeJson {

namespace {

// Walks a text QJsonDocument accepted as an object; each step answers where it ended.
class LeitorDeJson
{
public:
    explicit LeitorDeJson(const QByteArray &t)
        : m_t(t)
    {}

    qsizetype espacos(qsizetype i) const
    {
        while (i < m_t.size()
               && (m_t[i] == ' ' || m_t[i] == '\t' || m_t[i] == '\n' || m_t[i] == '\r'))
            ++i;
        return i;
    }

    // Past the string that opens at i.
    qsizetype textoAte(qsizetype i) const
    {
        for (++i; i < m_t.size(); ++i) {
            if (m_t[i] == '\\')
                ++i;
            else if (m_t[i] == '"')
                return i + 1;
        }
        return -1;
    }

    // Past the value that starts at i.
    qsizetype valorAte(qsizetype i) const
    {
        if (i >= m_t.size())
            return -1;
        const char c = m_t[i];
        if (c == '"')
            return textoAte(i);
        if (c == '{' || c == '[') {
            const char fecha = c == '{' ? '}' : ']';
            i = espacos(i + 1);
            if (i < m_t.size() && m_t[i] == fecha)
                return i + 1;
            for (;;) {
                if (c == '{') {
                    i = textoAte(i);
                    if (i < 0)
                        return -1;
                    i = espacos(espacos(i) + 1);
                }
                i = valorAte(i);
                if (i < 0)
                    return -1;
                i = espacos(i);
                if (i >= m_t.size())
                    return -1;
                if (m_t[i] == fecha)
                    return i + 1;
                i = espacos(i + 1);
            }
        }
        while (i < m_t.size() && m_t[i] != ',' && m_t[i] != '}' && m_t[i] != ']' && m_t[i] != ' '
               && m_t[i] != '\t' && m_t[i] != '\n' && m_t[i] != '\r')
            ++i;
        return i;
    }

    QString chave(qsizetype de, qsizetype ate) const
    {
        return QJsonDocument::fromJson('[' + m_t.mid(de, ate - de) + ']').array().at(0).toString();
    }

    const QByteArray &m_t;
};

// `{"k1":{"k2":…valor}}` for the keys of `caminho` from `de` on.
QByteArray objetosAte(const QStringList &caminho, qsizetype de, const QByteArray &valor)
{
    QByteArray saida = valor;
    for (qsizetype k = caminho.size() - 1; k >= de; --k)
        saida = '{' + texto(caminho[k]) + ':' + saida + '}';
    return saida;
}

// Sets the member inside the object that opens at `inicio`; false when the text is not as
// expected there.
bool definirEm(QByteArray &t, qsizetype inicio, const QStringList &caminho, qsizetype nivel,
               const QByteArray &valor)
{
    const LeitorDeJson l(t);
    qsizetype i = l.espacos(inicio + 1);
    qsizetype fimDoUltimo = -1;
    qsizetype valorDe = -1, valorAte = -1;
    if (i < t.size() && t[i] != '}') {
        for (;;) {
            const qsizetype fimDaChave = l.textoAte(i);
            if (fimDaChave < 0)
                return false;
            const QString chave = l.chave(i, fimDaChave);
            const qsizetype de = l.espacos(l.espacos(fimDaChave) + 1);
            const qsizetype ate = l.valorAte(de);
            if (ate < 0)
                return false;
            if (chave == caminho[nivel]) {
                valorDe = de;
                valorAte = ate;
            }
            fimDoUltimo = ate;
            i = l.espacos(ate);
            if (i >= t.size())
                return false;
            if (t[i] == '}')
                break;
            i = l.espacos(i + 1);
        }
    }
    const bool ultimo = nivel == caminho.size() - 1;
    if (valorDe >= 0) {
        if (!ultimo && t[valorDe] == '{')
            return definirEm(t, valorDe, caminho, nivel + 1, valor);
        t.replace(valorDe, valorAte - valorDe, objetosAte(caminho, nivel + 1, valor));
        return true;
    }
    const QByteArray membro = texto(caminho[nivel]) + ':' + objetosAte(caminho, nivel + 1, valor);
    if (fimDoUltimo >= 0)
        t.insert(fimDoUltimo, ',' + membro);
    else
        t.insert(inicio + 1, membro);
    return true;
}

} // namespace

std::optional<QByteArray>
acrescentar(const QByteArray &t, const QByteArray &valor, const QByteArray &recuo)
{
    if (!QJsonDocument::fromJson(t).isArray())
        return std::nullopt;
    const auto espaco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype fecha = t.size() - 1;
    while (fecha >= 0 && espaco(t[fecha]))
        --fecha;
    if (fecha < 0 || t[fecha] != ']')
        return std::nullopt;
    qsizetype fimDoUltimo = fecha - 1;
    while (fimDoUltimo >= 0 && espaco(t[fimDoUltimo]))
        --fimDoUltimo;
    QByteArray saida = t;
    if (fimDoUltimo >= 0 && t[fimDoUltimo] == '[')
        saida.insert(fimDoUltimo + 1, '\n' + recuo + valor + '\n');
    else
        saida.insert(fimDoUltimo + 1, ",\n" + recuo + valor);
    return saida;
}

QByteArray texto(const QString &s)
{
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

std::optional<QByteArray>
definir(const QByteArray &t, const QStringList &caminho, const QByteArray &valor)
{
    if (caminho.isEmpty() || !QJsonDocument::fromJson(t).isObject())
        return std::nullopt;
    QByteArray saida = t;
    const qsizetype inicio = LeitorDeJson(saida).espacos(0);
    // A byte order mark or anything else before the object: not a text this can walk.
    if (inicio >= saida.size() || saida[inicio] != '{')
        return std::nullopt;
    if (!definirEm(saida, inicio, caminho, 0, valor))
        return std::nullopt;
    return saida;
}

} // namespace EdicaoDeJson
