#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "inbox/bridge/Quenvar.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/style/EstiloDoInbox.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The project field of the task and attachment forms: the chosen project's name (or the
// placeholder), a clear control while one is chosen, and the up-down chevron. A click, or
// Return or Space while it has the focus (the key monitor's), opens the project picker.
class ProjectPickerButton final : public EstiloDoInbox::CaixaDeCampo
{
    Q_OBJECT

public:
    ProjectPickerButton(const QString &placeholder, CaptureState &state, QWidget *parent = nullptr);

    QLabel *rotulo() const { return m_rotulo; }
    QToolButton *limpar() const { return m_limpar; }
    void atualizar();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    CaptureState &m_state;
    QString m_placeholder;
    QLabel *m_rotulo;
    QToolButton *m_limpar;
};

// The project picker over the whole form: a dark backdrop (a click on it closes the picker
// choosing nothing) and a box with the search field, at most 40 matching projects (favourites
// first) with one highlighted, and the key hint. Its keys arrive as "tvx.capturePickerKey".
class ProjectPickerOverlay final : public QWidget
{
    Q_OBJECT

public:
    ProjectPickerOverlay(CaptureState &state, QWidget *parent = nullptr);

    QLineEdit *busca() const { return m_busca; }
    QScrollArea *lista() const { return m_lista; }
    QWidget *caixa() const { return m_caixa; }
    const QList<Quenvar::Projeto> &results() const { return m_results; }
    int highlight() const { return m_highlight; }
    QList<QPushButton *> linhas() const { return m_linhas; }
    bool searchFocused() const;

    void select(const Quenvar::Projeto &projeto);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void buscar(const QString &texto);
    void mostrarLinhas();
    void setHighlight(int indice);
    void aoTeclar(const QString &tecla);

    CaptureState &m_state;
    QWidget *m_caixa;
    QLineEdit *m_busca;
    QScrollArea *m_lista;
    QWidget *m_linhasDaLista;
    QVBoxLayout *m_colunaDaLista;
    QList<QPushButton *> m_linhas;
    QList<Quenvar::Projeto> m_results;
    int m_highlight = 0;
};

// The destination folder inside the target project's reference folder (the chosen project,
// else "Temp"), with a row to create a new subfolder.
class FolderPicker final : public QWidget
{
    Q_OBJECT

public:
    FolderPicker(CaptureState &state, QWidget *parent = nullptr);

    QComboBox *lista() const { return m_lista; }
    QPushButton *botaoNovaPasta() const { return m_novaPasta; }
    QWidget *linhaDeCriar() const { return m_linhaDeCriar; }
    QLineEdit *nomeNovo() const { return m_nome; }
    QPushButton *botaoCriar() const { return m_criar; }
    const QStringList &folders() const { return m_folders; }
    bool creating() const { return m_creating; }

    void reload();
    void criar();
    // Follows the state: a new target project resets the choice and lists its folders.
    void atualizar();

private:
    std::optional<Quenvar::Projeto> alvo() const;
    void mostrarLista();
    void setCreating(bool sim);

    CaptureState &m_state;
    QComboBox *m_lista;
    QPushButton *m_novaPasta;
    QWidget *m_linhaDeCriar;
    QLineEdit *m_nome;
    QPushButton *m_criar;
    QStringList m_folders;
    bool m_creating = false;
    std::optional<QString> m_projetoVisto;
};

// The task form's tags field: chips of the chosen tags followed by a filter field, and under
// it, while the field has the focus and the list is open, the known tags that match, one
// highlighted. Its keys arrive as "tvx.captureTagsKey"; it never creates a tag.
class FlagPicker final : public QWidget
{
    Q_OBJECT

public:
    struct Flag
    {
        QString id;
        QString color;

        bool operator==(const Flag &) const = default;
    };

    FlagPicker(CaptureState &state, QWidget *parent = nullptr);

    // The filter field: the form's `tags` field.
    QLineEdit *campo() const { return m_campo; }
    QWidget *listaVisivel() const;
    const QList<Flag> &flags() const { return m_flags; }
    QList<Flag> filtered() const;
    int highlight() const { return m_highlight; }
    // The chips' texts, in order.
    QStringList chips() const;
    QList<QWidget *> linhasDaLista() const;

    void toggle(const Flag &flag);
    void atualizar();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool focado() const;
    void aoTeclar(const QString &tecla);
    void mostrarChips();
    void mostrarLista();

    CaptureState &m_state;
    EstiloDoInbox::CaixaDeCampo *m_caixa;
    QWidget *m_chips;
    QLineEdit *m_campo;
    QScrollArea *m_lista;
    QWidget *m_linhas;
    QVBoxLayout *m_colunaDaLista;
    QList<Flag> m_flags;
    int m_highlight = 0;
    QString m_filtroVisto;
    QStringList m_chipsMostrados;
    QList<Flag> m_linhasMostradas;
    QSet<QString> m_escolhidasMostradas;
    // -2: refilled, so chips and rows are drawn anew.
    int m_destaqueMostrado = -2;
};
