#include "base/taskcolumn/CriacaoDeTarefas.h"

#include <algorithm>

#include <QCollator>

namespace CriacaoDeTarefas {

Linha lerLinha(const QString &titulo, bool criandoCabecalho, bool janelaDeEtiqueta)
{
    QString texto = titulo.trimmed();
    bool cabecalho = criandoCabecalho;
    if (texto.startsWith(QStringLiteral("# "))) {
        cabecalho = true;
        qsizetype i = 0;
        while (i < texto.size() && texto[i] == u'#')
            ++i;
        texto = texto.mid(i);
        while (texto.startsWith(u' '))
            texto.remove(0, 1);
        while (texto.endsWith(u' '))
            texto.chop(1);
    }
    return {texto, cabecalho && !janelaDeEtiqueta};
}

int tetoSobre(const std::optional<Tarefa> &deCima)
{
    if (!deCima || deCima->ehCabecalho())
        return 0;
    const qint64 nivel = std::max<qint64>(0, deCima->nivel.value_or(0));
    return int(std::min<qint64>(nivel + 1, recuoMaximo));
}

std::optional<int>
tetoDoRecuo(const QList<Tarefa> &tarefas,
            const QString &id,
            const std::function<std::optional<QString>(const Tarefa &)> &projetoDaLinha,
            bool misturaProjetos)
{
    const auto it = std::find_if(
        tarefas.cbegin(), tarefas.cend(), [&](const Tarefa &t) { return t.id == id; });
    if (it == tarefas.cend() || it->ehCabecalho())
        return std::nullopt;
    const auto projeto = projetoDaLinha(*it);
    if (!projeto)
        return std::nullopt;
    if (it == tarefas.cbegin())
        return 0;
    if (!misturaProjetos)
        return tetoSobre(*std::prev(it));
    for (auto antes = std::make_reverse_iterator(it); antes != tarefas.crend(); ++antes) {
        if (projetoDaLinha(*antes) == projeto)
            return tetoSobre(*antes);
    }
    return 0;
}

void ordenarJuntas(QList<Tarefa> &tarefas, const QHash<QString, QString> &projetoDaTarefa)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(tarefas.begin(), tarefas.end(), [&](const Tarefa &a, const Tarefa &b) {
        const QString pa = projetoDaTarefa.value(a.id);
        const QString pb = projetoDaTarefa.value(b.id);
        if (pa != pb) {
            const int c = collator.compare(pa, pb);
            if (c != 0)
                return c < 0;
        }
        if (a.ordem != b.ordem)
            return a.ordem < b.ordem;
        return a.criadaEm < b.criadaEm;
    });
}

} // namespace CriacaoDeTarefas
