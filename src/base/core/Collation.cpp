#include "base/core/Collation.h"

#include <QCollator>
#include <QLocale>

#include "base/core/Dobra.h"

namespace Utils::Strings {

QCollator comparadorLocalizado()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int compareLocalizedCaseInsensitive(const QString &a, const QString &b)
{
    return comparadorLocalizado().compare(a, b);
}

QCollator comparadorNatural()
{
    return comparadorLocalizado();
}

bool naturalLess(const QString &a, const QString &b)
{
    return naturalLessDobrados(a, b, Dobra::simples(a), Dobra::simples(b), comparadorNatural());
}

bool naturalLessDobrados(const QString &a,
                         const QString &b,
                         const QString &x,
                         const QString &y,
                         const QCollator &comparador)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < x.size() && j < y.size()) {
        if (x.at(i).isDigit() && y.at(j).isDigit()) {
            qsizetype fi = i;
            qsizetype fj = j;
            while (fi < x.size() && x.at(fi).isDigit())
                ++fi;
            while (fj < y.size() && y.at(fj).isDigit())
                ++fj;
            // Compare the runs by value: leading zeros aside, the longer run is larger.
            QString nx = x.mid(i, fi - i);
            QString ny = y.mid(j, fj - j);
            while (nx.size() > 1 && nx.startsWith(QLatin1Char('0')))
                nx.remove(0, 1);
            while (ny.size() > 1 && ny.startsWith(QLatin1Char('0')))
                ny.remove(0, 1);
            if (nx.size() != ny.size())
                return nx.size() < ny.size();
            if (nx != ny)
                return nx < ny;
            i = fi;
            j = fj;
            continue;
        }
        qsizetype fi = i;
        qsizetype fj = j;
        while (fi < x.size() && !x.at(fi).isDigit())
            ++fi;
        while (fj < y.size() && !y.at(fj).isDigit())
            ++fj;
        const int c = comparador.compare(x.mid(i, fi - i), y.mid(j, fj - j));
        if (c != 0)
            return c < 0;
        i = fi;
        j = fj;
    }
    if ((x.size() - i) != (y.size() - j))
        return (x.size() - i) < (y.size() - j);
    return comparador.compare(a, b) < 0;
}

ChaveNatural chaveNatural(const QString &x, const QCollator &comparador)
{
    ChaveNatural out;
    out.tamanho = x.size();
    out.vazia = comparador.sortKey(QString());
    // Maximal runs, as the comparison walks them.
    qsizetype i = 0;
    while (i < x.size()) {
        const bool digitos = x.at(i).isDigit();
        qsizetype fim = i;
        while (fim < x.size() && x.at(fim).isDigit() == digitos)
            ++fim;
        ChaveNatural::Trecho t;
        t.digitos = digitos;
        t.inicio = i;
        if (digitos) {
            qsizetype zeros = i;
            while (fim - zeros > 1 && x.at(zeros) == QLatin1Char('0'))
                ++zeros;
            t.numero = x.mid(zeros, fim - zeros);
        } else {
            t.chave = comparador.sortKey(x.mid(i, fim - i));
        }
        out.trechos.push_back(std::move(t));
        i = fim;
    }
    return out;
}

bool naturalLessChaves(const QString &nomeA,
                       const QString &nomeB,
                       const ChaveNatural &a,
                       const ChaveNatural &b,
                       const QCollator &comparador)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.trechos.size() && j < b.trechos.size()) {
        const ChaveNatural::Trecho &x = a.trechos[i];
        const ChaveNatural::Trecho &y = b.trechos[j];
        if (x.digitos && y.digitos) {
            if (x.numero.size() != y.numero.size())
                return x.numero.size() < y.numero.size();
            if (x.numero != y.numero)
                return x.numero < y.numero;
            ++i;
            ++j;
            continue;
        }
        // A run of digits against other characters: the empty text against them, as the walk
        // over the names takes no character of the digits there.
        const QCollatorSortKey &kx = x.digitos ? *a.vazia : *x.chave;
        const QCollatorSortKey &ky = y.digitos ? *b.vazia : *y.chave;
        const int c = kx.compare(ky);
        if (c != 0)
            return c < 0;
        if (!x.digitos)
            ++i;
        if (!y.digitos)
            ++j;
    }
    const qsizetype restoA = i < a.trechos.size() ? a.tamanho - a.trechos[i].inicio : 0;
    const qsizetype restoB = j < b.trechos.size() ? b.tamanho - b.trechos[j].inicio : 0;
    if (restoA != restoB)
        return restoA < restoB;
    // Rare, and the collator's keys need not ignore case as its comparison does.
    return comparador.compare(nomeA, nomeB) < 0;
}

} // namespace Utils::Strings
