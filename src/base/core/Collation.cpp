#include "base/core/Collation.h"

#include <QCollator>
#include <QLocale>

#include "base/core/Dobra.h"

namespace Utils::Strings {

int compareLocalizedCaseInsensitive(const QString &a, const QString &b)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(a, b);
}

QCollator comparadorNatural()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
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

} // namespace Utils::Strings
