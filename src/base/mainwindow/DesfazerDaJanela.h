#pragma once

#include <optional>

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/mainwindow/TiposDaJanela.h"

class DemandsModel;

// The window's undo and redo, one stack pair per column: snapshots of the task lists a change
// touches and of the review entries of a thread, each able to write itself back and to take
// the state it replaces for the other stack.
class DesfazerDaJanela final : public TiposDaJanela
{
    Q_DISABLE_COPY_MOVE(DesfazerDaJanela)

public:
    explicit DesfazerDaJanela(DemandsModel &coordenador);

    void lembrarTarefas(const QString &descricao, const QStringList &alemDe = {});
    void lembrarThread(const std::optional<QString> &chave, const QString &descricao, Foco coluna);
    void desfazerNoPainel();
    void refazerNoPainel();

    const PilhasDeDesfazer &pilhasDeDesfazer() const { return m_pilhasDeDesfazer; }
    const PilhasDeDesfazer &pilhasDeRefazer() const { return m_pilhasDeRefazer; }

private:
    // Why the last restore wrote nothing: the file, whether it could not be read, and then
    // the notice that names it and why, when the fault could be told.
    struct Recusa
    {
        QString arquivo;
        bool ilegivel = true;
        QString aviso;
    };

    void empilhar(Foco coluna, PassoDeDesfazer passo, bool novo);
    static PassoDeDesfazer fotoDasTarefas(const QPointer<DemandsModel> &eu,
                                          const QSet<QString> &chaves,
                                          const QString &descricao);
    static PassoDeDesfazer fotoDaThread(const QPointer<DemandsModel> &eu,
                                        const QStringList &chaves,
                                        const QString &descricao);
    QString
    avisoDoRestauro(const QString &feito, const QString &recusado, const QString &descricao);

    DemandsModel &m_m;
    PilhasDeDesfazer m_pilhasDeDesfazer;
    PilhasDeDesfazer m_pilhasDeRefazer;
    std::optional<Recusa> m_recusaAoVoltar;
};
