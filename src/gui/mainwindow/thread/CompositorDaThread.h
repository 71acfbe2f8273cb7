#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "base/history/ThreadDeDemandas.h"

class CampoDeTexto;
class FaixaDeVoz;
class ModeloDaThread;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The agents offered while "@" is typed in the composer: one row per suggestion, the
// highlighted one tinted; a click applies that agent.
class AgentesDoArroba final : public QWidget
{
    Q_OBJECT

public:
    explicit AgentesDoArroba(ModeloDaThread &modelo, QWidget *parent = nullptr);

    // Rows for the model's suggestions, with its highlight scrolled into view.
    void atualizar();
    QList<QWidget *> linhas() const { return m_linhas; }
    QScrollArea *rolagem() const { return m_rolagem; }

private:
    ModeloDaThread &m_modelo;
    QScrollArea *m_rolagem = nullptr;
    QVBoxLayout *m_dentro = nullptr;
    QList<QWidget *> m_linhas;
    QStringList m_ids;
};

// The composer at the foot of the thread column: the next request to the thread's agent, a
// comment that stays in the thread, or the next record of a manual thread. The text, the
// comment toggle, the attachments and the suggestions live in the model; this widget follows
// them.
class CompositorDaThread final : public QWidget
{
    Q_OBJECT

public:
    CompositorDaThread(ModeloDaThread &modelo,
                       const ThreadDeDemandas &thread,
                       QWidget *parent = nullptr);
    ~CompositorDaThread() override;

    CampoDeTexto *campo() const { return m_campo; }
    QPushButton *enviar() const { return m_enviar; }
    QPushButton *comentario() const { return m_comentario; }
    QPushButton *ditar() const { return m_ditar; }
    AgentesDoArroba *agentes() const { return m_agentes; }
    FaixaDeVoz *faixa() const { return m_faixa; }
    // The field's placeholder.
    QString marcador() const;
    // Serves another thread when nothing in it belongs to the one it was built for: an empty
    // field never typed in, in its first vim mode and without the keyboard, no dictation, no
    // chips, no mentions, and the same kind of thread. False when it must be built again.
    bool paraOutraThread(const ThreadDeDemandas &thread);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void aoMudarNaThread(int campo);
    void aoDigitar(const QString &texto);
    void atualizarModo();
    void mostrarMarcador();
    void atualizarVoz();
    void atualizarFichas();
    // The comment button shows its word where the row has room for it, its icon alone where
    // it has not.
    void arranjarComentario();

    ModeloDaThread &m_modelo;
    // The model outlives the window's views as a rule; the destructor does not count on it.
    QPointer<ModeloDaThread> m_modeloVivo;
    ThreadDeDemandas m_thread;
    QVBoxLayout *m_coluna = nullptr;
    QWidget *m_fichas = nullptr;
    QList<QUrl> m_anexosMostrados;
    FaixaDeVoz *m_faixa = nullptr;
    AgentesDoArroba *m_agentes = nullptr;
    QPushButton *m_ditar = nullptr;
    CampoDeTexto *m_campo = nullptr;
    // The field's hint as written; the field shows it cut to its width.
    QString m_marcador;
    QPushButton *m_comentario = nullptr;
    // The comment button's width with its word and with its icon alone.
    int m_comentarioComPalavra = 0;
    int m_comentarioSoIcone = 0;
    QPushButton *m_enviar = nullptr;
    int m_passosAoNascer = 0;
};
