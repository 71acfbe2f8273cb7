#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/projects/MarcaDoProjeto.h"

class DemandsModel;

// The review's published fields: every change notifies its views through `mudou`. Columns:
// type, name, setter, value at construction.
#define QV_REVISAO_PUBLICADOS(X)                                                                   \
    X(int, posicaoNaRevisao, setPosicaoNaRevisao, 0)                                               \
    X(std::optional<QString>, diasDaRevisao, setDiasDaRevisao, std::nullopt)

// The coordinator's fields the review strip watches: their changes come out under the same
// names.
#define QV_REVISAO_DO_COORDENADOR(X)                                                               \
    X(revisando)                                                                                   \
    X(filaDeRevisao)                                                                               \
    X(revisadosHoje)                                                                               \
    X(revisaoIncluiEmDia)                                                                          \
    X(filtroProjeto)

// The project review mode of one main window: a queue of the projects due for a look, shown
// one at a time by filtering the window on it, with marking reviewed, new intervals and
// deletions; and the counters the review strip and the quick-access strip show. The fields
// other columns read too (whether the window is in review, the queue, today's count, the
// choice of projects) stay in the coordinator, which owns this model; it relays their changes.
class ModeloDaRevisao final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaRevisao)

public:
    explicit ModeloDaRevisao(DemandsModel &janela);
    ~ModeloDaRevisao() override;

    // Its own fields, then the coordinator's that the review strip watches.
    enum class Campo {
#define QV_CAMPO_DO_COORDENADOR(nome) nome,
        QV_REVISAO_PUBLICADOS(QV_CAMPO_NOME) QV_REVISAO_DO_COORDENADOR(QV_CAMPO_DO_COORDENADOR)
#undef QV_CAMPO_DO_COORDENADOR
    };

    QV_REVISAO_PUBLICADOS(QV_CAMPO_PUBLICADO)

    // The coordinator's fields, as the review strip reads them.
    bool revisando() const;
    const QStringList &filaDeRevisao() const;
    int revisadosHoje() const;
    bool revisaoIncluiEmDia() const;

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
    // Asks to delete the project shown, as the project's own deletion does.
    void pedirExclusaoDoProjetoEmRevisao();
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

signals:
    void mudou(ModeloDaRevisao::Campo campo);
    // The coordinator's `anunciou`, relayed: a project's marks changed without a field.
    void anunciou();

private:
    static QList<MarcaDeProjeto> marcasDosProjetos();
    QStringList montarFilaDeRevisao(const QList<MarcaDeProjeto> &marcas) const;
    void retomar(const std::optional<QString> &projeto);
    void mostrarProjetoEmRevisao();
    int excluidosNaRevisaoHoje() const;
    int contarRevisadosHoje(const QList<MarcaDeProjeto> &marcas) const;
    QDate hojeDaRevisao() const;
    QV_TROCA_DO_CAMPO

    struct Estado
    {
        QV_REVISAO_PUBLICADOS(QV_CAMPO_MEMBRO)
    };

    DemandsModel &m_janela;
    Estado m_e;
};
