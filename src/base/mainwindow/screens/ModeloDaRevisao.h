#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/projects/MarcaDoProjeto.h"

class DemandsModel;

// The project review mode of one main window: a queue of the projects due for a look, shown
// one at a time by filtering the window on it, with marking reviewed, new intervals and
// deletions; and the counters the review strip and the quick-access strip show. Its state is
// the window's published fields, so the views that watch them stay as they are; it reaches
// the window only through its public fields and setters.
class ModeloDaRevisao final
{
public:
    explicit ModeloDaRevisao(DemandsModel &janela);

    // A registry project with its metadata file, when that reads.
    struct MarcaDeProjeto
    {
        QString nome;
        std::optional<MarcaDoProjeto> marca;
    };
    struct SituacaoDaRevisao
    {
        QString texto;
        bool vencida = false;
    };
    // Key number (1 to 3) -> days.
    static const QMap<int, int> &presetsDeRevisao();
    void alternarRevisao();
    void entrarNaRevisao();
    void sairDaRevisao();
    // Wraps around at both ends.
    void andarNaRevisao(int passo);
    void presetDeRevisao(int tecla);
    void mudarIntervaloDaRevisao(int dias);
    void marcarRevisado();
    // After a deletion: the project shown counts as reviewed today.
    void projetoSaiuDaRevisao(const QString &projeto);
    std::optional<QString> projetoEmRevisao() const;
    // The review strip's line for a project: due date, last review and interval.
    SituacaoDaRevisao situacaoDaRevisao(const QString &projeto) const;
    // The registered projects due by the end of the day `agora` falls in; any thread.
    static int contarVencidas(const QDateTime &agora);
    // The window's choice of projects in the queue changed to `inclui`: stores it and, in
    // review, rebuilds the queue around the project shown.
    void incluiEmDiaMudou(bool inclui);

private:
    static QList<MarcaDeProjeto> marcasDosProjetos();
    QStringList montarFilaDeRevisao(const QList<MarcaDeProjeto> &marcas) const;
    void retomar(const std::optional<QString> &projeto);
    void mostrarProjetoEmRevisao();
    int excluidosNaRevisaoHoje() const;
    int contarRevisadosHoje(const QList<MarcaDeProjeto> &marcas) const;
    QDate hojeDaRevisao() const;

    DemandsModel &m_janela;
};
