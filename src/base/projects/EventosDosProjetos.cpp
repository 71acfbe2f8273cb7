#include "base/projects/EventosDosProjetos.h"

#include <algorithm>

#include "base/core/Collation.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

// A run of digits compared by its value: fewer significant digits first, then digit by digit.
int compararNumeros(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The order a file browser uses: runs of digits by their value, the rest localised and
// without case. Not every Qt build's collator reads numbers, so the runs are split here.
int ordemDeArquivos(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitoA = a.at(i).isDigit();
        const bool digitoB = b.at(j).isDigit();
        qsizetype fimA = i;
        qsizetype fimB = j;
        while (fimA < a.size() && a.at(fimA).isDigit() == digitoA)
            ++fimA;
        while (fimB < b.size() && b.at(fimB).isDigit() == digitoB)
            ++fimB;
        const QStringView parteA = QStringView(a).mid(i, fimA - i);
        const QStringView parteB = QStringView(b).mid(j, fimB - j);
        const int c = digitoA && digitoB ? compararNumeros(parteA, parteB)
                                         : Utils::Strings::compareLocalizedCaseInsensitive(
                                             parteA.toString(), parteB.toString());
        if (c != 0)
            return c;
        i = fimA;
        j = fimB;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return Utils::Strings::compareLocalizedCaseInsensitive(a, b);
}

} // namespace

QStringList EventosDosProjetos::projetosParaEscolher()
{
    QStringList nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (const auto marca = MarcaDoProjeto::ler(r.pasta);
            marca && (marca->arquivado || marca->tipo != MarcaDoProjeto::Tipo::projeto))
            continue;
        nomes.append(r.nome);
    }
    std::stable_sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        return ordemDeArquivos(a, b) < 0;
    });
    return nomes;
}
