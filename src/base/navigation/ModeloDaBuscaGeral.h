#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/mainwindow/AchadoDaBusca.h"
#include "base/mainwindow/TiposDaJanela.h"

class DemandsModel;

// The published fields of the global search: every change notifies its views through `mudou`.
// Columns: type, name, setter, value at construction.
#define QV_BUSCA_PUBLICADOS(X)                                                                     \
    X(int, buscaGeralDestacada, setBuscaGeralDestacada, 0)                                         \
    X(QList<AchadoDaBusca>, resultadosDaBusca, setResultadosDaBusca, {})

// Plain state: readable and writable, observed by nobody.
#define QV_BUSCA_SIMPLES(X)                                                                        \
    X(QDateTime, buscaPedidaEm, setBuscaPedidaEm, {})                                              \
    X(QList<AchadoDaBusca>, indiceDaBusca, setIndiceDaBusca, {})                                   \
    X(std::optional<TiposDaJanela::IndiceGuardado>, indiceGuardado, setIndiceGuardado, std::nullopt)

// The global search of one main window: its index, its ranking and what opening a hit does.
// The window's model makes it as a child and keeps it; whether the search is open stays the
// window's field (`buscaGeralAberta`), which the window's view and key dispatch read too and
// other screens clear.
class ModeloDaBuscaGeral final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaBuscaGeral)

public:
    using IndiceGuardado = TiposDaJanela::IndiceGuardado;

    explicit ModeloDaBuscaGeral(DemandsModel &janela);

    enum class Campo {
        QV_BUSCA_PUBLICADOS(QV_CAMPO_NOME) textoDaBuscaGeral,
        buscaIncluiConcluidas,
    };

    QV_BUSCA_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_BUSCA_SIMPLES(QV_CAMPO_SIMPLES)

    const QString &textoDaBuscaGeral() const { return m_textoDaBuscaGeral; }
    bool buscaIncluiConcluidas() const { return m_buscaIncluiConcluidas; }
    // A different value puts the highlight on the first hit and filters again.
    void setTextoDaBuscaGeral(const QString &texto);
    void setBuscaIncluiConcluidas(bool inclui);

    // The window's field.
    bool buscaGeralAberta() const;
    // The window's clock.
    QDateTime agora() const;

    // Closes the rival overlays and opens the search with an empty query; the index is built
    // on the next turn of the event loop. A tasks-only window asks the main window instead.
    void abrirBuscaGeral();
    // Empties the index and the results; the kept index stays for the next opening.
    void fecharBuscaGeral();
    // Wraps around at both ends; nothing without results.
    void moverNaBuscaGeral(int passo);
    // Closes the search and applies the highlighted hit; beeps when there is none.
    void confirmarBuscaGeral();
    void aplicarAchado(const AchadoDaBusca &achado);
    // Ranks `indiceDaBusca` for the query: at most 60 hits, a thread matched only by its
    // title or project once.
    void filtrarBuscaGeral();

signals:
    void mudou(ModeloDaBuscaGeral::Campo campo);

private:
    QV_TROCA_DO_CAMPO

    // What closing leaves behind: no pending confirmation, no index and no results.
    void esvaziar();
    // Fills `indiceDaBusca` with the kept index while its key holds, else builds it off the
    // main thread from the kept one and fills it when it comes back.
    void montarIndiceDaBusca();
    QString chaveDoIndice() const;

    struct Estado
    {
        QV_BUSCA_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_BUSCA_SIMPLES(QV_CAMPO_MEMBRO)
    };

    DemandsModel &m_janela;
    Estado m_e;
    QString m_textoDaBuscaGeral;
    bool m_buscaIncluiConcluidas = false;
    // The build under way: its number (a later one wins) and its key.
    int m_geracaoDoIndice = 0;
    std::optional<QString> m_chaveEmMontagem;
    // Return pressed while the index was still being built: the first hit opens when it is in.
    bool m_confirmarAoMontar = false;
    // The last query's words, its choice about done tasks and the positions it matched, while
    // `indiceDaBusca` stays the same: a query that narrows it scans only those.
    struct UltimaBusca
    {
        QStringList palavras;
        bool incluiConcluidas = false;
        std::vector<qsizetype> achados;
        // The index they are positions in.
        const AchadoDaBusca *dados = nullptr;
        qsizetype tamanho = 0;
    };
    std::optional<UltimaBusca> m_ultimaBusca;
};
