#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/tasks/Etiquetas.h"

class DemandsModel;

// The published fields of the tags screen: every change notifies its views through `mudou`.
// Columns: type, name, setter, value at construction.
#define QV_ETIQUETAS_PUBLICADOS(X)                                                                 \
    X(bool, etiquetasAbertas, setEtiquetasAbertas, false)                                          \
    X(QList<Etiquetas::Etiqueta>, todasAsEtiquetasDaGestao, setTodasAsEtiquetasDaGestao, {})       \
    X(bool, buscandoEtiquetas, setBuscandoEtiquetas, false)                                        \
    X(std::optional<QString>, etiquetaEmFoco, setEtiquetaEmFoco, std::nullopt)                     \
    X(std::optional<QString>, editandoEtiqueta, setEditandoEtiqueta, std::nullopt)                 \
    X(QString, textoDaEtiqueta, setTextoDaEtiqueta, {})                                            \
    X(std::optional<QString>,                                                                      \
      confirmandoExclusaoDeEtiqueta,                                                               \
      setConfirmandoExclusaoDeEtiqueta,                                                            \
      std::nullopt)                                                                                \
    X(bool, pedirFocoNaEtiqueta, setPedirFocoNaEtiqueta, false)                                    \
    X(std::optional<QString>, descrevendoEtiqueta, setDescrevendoEtiqueta, std::nullopt)           \
    X(QString, textoDaDescricao, setTextoDaDescricao, {})

// The tags screen of one main window: the list of every tag with its search and highlight,
// and the keyboard's operations on the highlighted tag (open its window, rename, create,
// describe, recolour, delete). The window owns it; the screen keeps no state of its own.
class ModeloDasEtiquetas final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDasEtiquetas)

public:
    explicit ModeloDasEtiquetas(DemandsModel &janela);
    ~ModeloDasEtiquetas() override;

    enum class Campo {
        QV_ETIQUETAS_PUBLICADOS(QV_CAMPO_NOME) buscaDeEtiquetas,
    };

    QV_ETIQUETAS_PUBLICADOS(QV_CAMPO_PUBLICADO)

    const QString &buscaDeEtiquetas() const { return m_buscaDeEtiquetas; }
    // Keeps the highlight on a shown tag when the text really changed.
    void setBuscaDeEtiquetas(const QString &busca);

    // The tags whose folded name holds the folded search (without "#" at either end).
    QList<Etiquetas::Etiqueta> etiquetasDaGestao() const;
    std::optional<Etiquetas::Etiqueta> etiquetaDaGestaoEmFoco() const;
    void abrirEtiquetas();
    void fecharEtiquetas();
    void moverNasEtiquetas(int passo);
    void abrirTarefasDaEtiquetaEmFoco();
    void abrirRenomeDeEtiqueta();
    void abrirCriacaoDeEtiqueta();
    void cancelarEdicaoDeEtiqueta();
    void abrirDescricaoDeEtiqueta();
    void pintarEtiquetaEmFoco(int passo);
    // The first call asks; a second on the same tag deletes it.
    void pedirExclusaoDeEtiqueta();
    void pintarEtiqueta(const QString &nome, int indice);
    void confirmarDescricaoDeEtiqueta();
    // Creates the typed tag, or renames the one being renamed on every task.
    void confirmarEdicaoDeEtiqueta();

signals:
    void mudou(ModeloDasEtiquetas::Campo campo);
    // The window's notice that something computed changed (a tag's colour): the views read
    // again.
    void anunciou();

private:
    QV_TROCA_DO_CAMPO

    void recarregarEtiquetas();
    // The highlight moves to the first shown tag when the one it names is not shown.
    void manterEtiquetaEmFoco();

    struct Estado
    {
        QV_ETIQUETAS_PUBLICADOS(QV_CAMPO_MEMBRO)
    };

    DemandsModel &m_janela;
    Estado m_e;
    QString m_buscaDeEtiquetas;
};
