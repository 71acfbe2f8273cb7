#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>

#include "base/mainwindow/VistaDasTarefas.h"

class ModeloDasTarefasDaJanela;
class ModeloDasTarefas;
class QAbstractItemView;

// Draws every row of the tasks column: project headers, task and section rows with their
// marks, icons, focus highlight, thread line, drop line and hover indent buttons, the empty
// state, the end row and the hint of tasks waiting for their hour. Rows that hold fields
// (creation, postpone, the questions) get the height of the piece the column lays over them.
class DelegadoDasTarefas final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Linha = VistaDasTarefas::Linha;

    // What the column's view keeps of its own and the delegate reads.
    struct Vista
    {
        double escala = 1.0;
        // The task over which a dragged task hovers.
        std::optional<QString> alvoDoArraste;
        // The row under the pointer; -1 for none.
        int sobOPonteiro = -1;
        // Extra room on both sides of the rows (task-only windows).
        int margem = 0;
        // The height of the piece laid over a row of that kind at that width.
        // A measure asked while laying rows out: a call that answers, not a notice.
        std::function<int(Linha::Tipo, int largura)> alturaDaPeca;
        // A seam for tests, which fix the time; one call, no bundle to type.
        std::function<QDateTime()> agora;
    };

    // Where the clickable parts of a row lie.
    struct Areas
    {
        QRect marcar;
        QRect anexos;
        QRect link;
        QRect recuar;
        QRect desfazer;
        // The end row's button and the hint's button.
        QRect botao;
        // The hint's text.
        QRect texto;
    };

    DelegadoDasTarefas(ModeloDasTarefasDaJanela &modelo,
                       const Vista &vista,
                       QObject *parent = nullptr);

    const Vista &vista() const { return m_vista; }

    void
    paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A task row is checkable for a screen reader; its mark is ours, drawn and clicked here,
    // not the item view's check box.
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event,
                   QAbstractItemView *view,
                   const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    Areas areas(const QRect &linha, const Linha &l, bool sobOPonteiro) const;
    // The row is the focused task of the focused tasks column.
    bool emFoco(const Tarefa &tarefa) const;
    QFont fonte(qreal pontos, QFont::Weight peso = QFont::Normal) const;
    // A hint as rich text: every `key` between backquotes is shown as the key alone, in a
    // fixed-width face, the rest as plain text.
    static QString comTeclas(const QString &texto);

    // A task row's height is kept, by task, at one width and with the due words it was
    // measured with (they follow the clock): a layout asks every row for its height, and most
    // of a long list lies out of view. While `estimar` is on, a task row not measured yet takes the mean of those measured
    // and waits for `medir`.
    void setEstimar(bool estimar) { m_estimar = estimar; }
    // Row `row` of the view's model is `l`.
    bool medida(int row, const Linha &l, int largura) const;
    int medir(int row, const Linha &l, int largura) const;
    // The first task row of `modelo` not measured at that width, looked for from `de` to the
    // end and then from the start; -1 when every row is.
    int primeiraPorMedir(const ModeloDasTarefas &modelo, int de, int largura) const;
    // The model's rows were replaced: a row's number no longer says which task it shows.
    void linhasNovas() const
    {
        m_porLinha.clear();
        m_medidasAte = 0;
    }
    // Rows came, went or moved: the heights kept by number follow the rows they belong to,
    // so a row added above does not leave those under it to be looked up again.
    void linhasInseridas(int row, int quantas) const;
    void linhasRemovidas(int row, int quantas) const;
    void linhaMovida(int de, int para) const;
    // The rows from `de` to `ate` show something else: their heights are looked up again.
    void linhasMudadas(int de, int ate) const;
    // The minute the rows' due words are put in.
    qint64 minuto() const;
    // The local day of that minute. The due words read the day alone ("hoje", "amanhã", the
    // weekday, overdue), so a height measured with them holds until the day turns.
    qint64 dia() const;
    // Forgets every height kept when the width is not theirs; on a new day the heights by
    // row are looked up again. `sizeHint` does it before it reads one, and so does a layout
    // that reads the heights kept by number itself.
    void validarMedidas(int largura) const;
    // The height kept for task row `row` since `validarMedidas` (0: none, ask `sizeHint`).
    // Within a pass at that width it is the height `sizeHint` gives the row.
    int alturaPorNumero(int row) const
    {
        return size_t(row) < m_porLinha.size() ? m_porLinha[size_t(row)] : 0;
    }

    // While it lives, the rows measured and drawn read one instant and put each due date in
    // words once: a pass over every row of a long list was mostly local-time conversions.
    class Passo
    {
    public:
        explicit Passo(const DelegadoDasTarefas &delegado);
        ~Passo();
        Passo(const Passo &) = delete;
        Passo &operator=(const Passo &) = delete;

    private:
        const DelegadoDasTarefas &m_delegado;
    };

private:
    struct Vencimento
    {
        QString texto;
        VistaDasTarefas::Cor cor;
    };
    QDateTime agora() const;
    Vencimento
    vencimento(const QDateTime &vence, bool comHora, bool feita, const QDateTime &agora) const;

    struct Desenho;
    // With `soAltura`, the parts a row's height does not follow may be left out.
    Desenho montar(const QRect &r,
                   const Linha &l,
                   const QPalette &pal,
                   bool sobOPonteiro,
                   bool soAltura = false) const;
    int altura(const Linha &l, int largura, const QPalette &pal) const;
    // The empty state's height: its text laid out as a document, the dearest row to measure,
    // and a layout of the rows asks for it at every turn of the column (a selection, say).
    int alturaDoVazio(const QString &texto, const QFont &fonte, int largura) const;

    // The due words a row shows (empty without a due date).
    QString palavrasDoVencimento(const Tarefa &t) const;
    // The height kept for row `row`, 0 when none.
    int guardada(int row, const Linha &l) const;

    ModeloDasTarefasDaJanela &m_modelo;
    const Vista &m_vista;
    struct Medida
    {
        Tarefa tarefa;
        int altura = 0;
        // The day the due words were last found the same, and those words.
        qint64 dia = -1;
        QString vencimento;
    };
    bool m_estimar = false;
    // The empty state's last height and what it followed from.
    struct MedidaDoVazio
    {
        QString texto;
        QFont fonte;
        int largura = 0;
        qreal dpi = 0;
        int altura = -1;
    };
    mutable MedidaDoVazio m_medidaDoVazio;
    mutable QHash<QString, Medida> m_medidas;
    // The heights of the current rows by number, found once from the tasks' (0: not yet).
    mutable std::vector<int> m_porLinha;
    // Every task row above this one has its height kept by number: after a row added, the look
    // for one not measured went over the whole list again.
    mutable int m_medidasAte = 0;
    mutable long long m_somaDasMedidas = 0;
    mutable int m_larguraDasMedidas = -1;
    mutable qint64 m_diaDasMedidas = -1;
    // The last minute whose day was worked out, and that day.
    mutable qint64 m_minutoDoDia = -1;
    mutable qint64 m_diaDoMinuto = -1;
    mutable int m_passos = 0;
    mutable std::optional<QDateTime> m_agoraDoPasso;
    mutable std::optional<qint64> m_minutoDoPasso;
    mutable QHash<QPair<qint64, int>, Vencimento> m_vencimentosDoPasso;
    // The last view and model asked about, and what they cast to (null: not one).
    mutable QPointer<const QWidget> m_widgetVisto;
    mutable const QAbstractItemView *m_viewVista = nullptr;
    mutable QPointer<const QAbstractItemModel> m_modeloVisto;
    mutable const ModeloDasTarefas *m_modeloDaVista = nullptr;
};
