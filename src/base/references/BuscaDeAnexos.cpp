#include "base/references/BuscaDeAnexos.h"

#include <algorithm>

#include <QPromise>

#include "base/core/Dobra.h"
#include "base/core/SerialQueue.h"
#include "base/core/Strings.h"

BuscaDeAnexos::BuscaDeAnexos()
    : m_fila(std::make_unique<SerialQueue>(QStringLiteral("busca-de-anexos")))
{}

BuscaDeAnexos::~BuscaDeAnexos() = default;

QFuture<QList<qsizetype>> BuscaDeAnexos::filtrar(Indice indice, QString consulta)
{
    auto promessa = std::make_shared<QPromise<QList<qsizetype>>>();
    QFuture<QList<qsizetype>> futuro = promessa->future();
    promessa->start();
    m_fila->async([this, promessa, indice = std::move(indice), consulta = std::move(consulta)] {
        promessa->addResult(filtrarAgora(indice, consulta));
        promessa->finish();
    });
    return futuro;
}

QByteArray BuscaDeAnexos::dobrar(const QString &texto)
{
    return Dobra::simples(texto).toUtf8();
}

QStringList BuscaDeAnexos::palavras(const QString &consulta)
{
    QStringList termos;
    const qsizetype n = consulta.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = consulta.at(i);
        if (c == u' ') {
            ++i;
        } else if (c == u'"') {
            const qsizetype fecha = consulta.indexOf(QLatin1Char('"'), i + 1);
            if (fecha < 0) {
                const QString resto = consulta.mid(i + 1).trimmed();
                if (!resto.isEmpty())
                    termos.append(resto);
                break;
            }
            if (fecha > i + 1)
                termos.append(consulta.mid(i + 1, fecha - i - 1));
            i = fecha + 1;
        } else {
            qsizetype fim = i;
            while (fim < n && consulta.at(fim) != u' ' && consulta.at(fim) != u'"')
                ++fim;
            termos.append(consulta.mid(i, fim - i));
            i = fim;
        }
    }
    return termos;
}

QList<qsizetype> BuscaDeAnexos::filtrarAgora(const Indice &indice, const QString &consulta)
{
    const QString q = Dobra::simples(Utils::Strings::trimmedWhitespace(consulta));
    const qsizetype total = indice.itens.size();
    QList<qsizetype> todos;
    if (q.isEmpty()) {
        m_consultaAnterior.clear();
        m_resultadoAnterior.clear();
        todos.reserve(total);
        for (qsizetype i = 0; i < total; ++i)
            todos.append(i);
        return todos;
    }
    // A quote typed after the previous query may close a phrase, which can match items the
    // previous terms did not: then everything is searched again.
    const bool estreitar = indice.versao == m_versaoAnterior && !m_consultaAnterior.isEmpty()
                           && q.startsWith(m_consultaAnterior)
                           && !QStringView(q).mid(m_consultaAnterior.size()).contains(u'"');
    if (!estreitar) {
        todos.reserve(total);
        for (qsizetype i = 0; i < total; ++i)
            todos.append(i);
    }
    const QList<qsizetype> &candidatos = estreitar ? m_resultadoAnterior : todos;

    QList<QByteArray> termos;
    for (const QString &t : palavras(q)) {
        if (!t.isEmpty())
            termos.append(t.toUtf8());
    }
    const QByteArray inteira = q.toUtf8();

    QList<qsizetype> exatos;
    QList<qsizetype> noNome;
    QList<qsizetype> noTexto;
    for (const qsizetype posicao : candidatos) {
        if (posicao < 0 || posicao >= total)
            continue;
        const Item &item = indice.itens.at(posicao);
        bool casa = true;
        bool todosNoNome = true;
        for (const QByteArray &termo : std::as_const(termos)) {
            if (item.nome.contains(termo))
                continue;
            todosNoNome = false;
            if (!item.resto.contains(termo)) {
                casa = false;
                break;
            }
        }
        if (!casa)
            continue;
        if (item.nome == inteira)
            exatos.append(posicao);
        else if (todosNoNome)
            noNome.append(posicao);
        else
            noTexto.append(posicao);
    }
    QList<qsizetype> resultado = exatos + noNome + noTexto;
    m_versaoAnterior = indice.versao;
    m_consultaAnterior = q;
    m_resultadoAnterior = resultado;
    std::sort(m_resultadoAnterior.begin(), m_resultadoAnterior.end());
    return resultado;
}
