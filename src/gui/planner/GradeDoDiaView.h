#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"

class BlocoNaGrade;
class CaixaDoEvento;
class EventosDosProjetos;
class PlanejamentoModelo;
class QFrame;
class QHBoxLayout;
class QScrollArea;

// The day's time grid: 48 half-hour rows in a scroll area, the day's all-day events above
// it, the timed events and the plan's blocks side by side in lanes, the current-time line,
// the placing cursor and the floating action menu. A double click opens a new event there;
// a row of the day's list or one of the day's events dropped on it is placed there. Every
// state it shows is the model's.
class GradeDoDiaView final : public QWidget
{
    Q_OBJECT

public:
    GradeDoDiaView(PlanejamentoModelo &modelo,
                   EventosDosProjetos &projetos,
                   QWidget *parent = nullptr);

    // The minute a drop or double click at that height of the grid names (whole steps).
    static int minutoEm(double y);

    QScrollArea *rolagem() const { return m_rolagem; }
    QWidget *quadro() const { return m_quadro; }
    QWidget *faixaDoDiaInteiro() const { return m_faixa; }
    BlocoNaGrade *blocoDe(const QString &idDoItem) const;
    CaixaDoEvento *caixaDe(const QString &idDoItem) const;
    QWidget *cursor() const { return m_cursor; }
    QWidget *menu() const { return m_menu; }
    // The hour whose line is at the top of the view.
    int horaNoTopo() const;

    // What a double click and a drop at a height of the grid do.
    void duploCliqueEm(double y);
    bool soltar(const QString &texto, double y);

    // Lays the lane area out for a grid `largura` wide.
    static double larguraDasRaias(double largura);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void atualizar();
    void montarFaixa();
    void posicionarItens();
    void rolarParaHora(int hora, int ms);
    void anunciarAtual();
    void acompanharMudancas();

    PlanejamentoModelo &m_modelo;
    EventosDosProjetos &m_projetos;
    QWidget *m_faixa = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QFrame *m_divisor = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_quadro = nullptr;
    QWidget *m_cursor = nullptr;
    QPointer<QWidget> m_menu;
    QString m_idDoMenu;
    QHash<QString, BlocoNaGrade *> m_blocos;
    QHash<QString, CaixaDoEvento *> m_caixas;
    QList<AgendaDoGoogle::Evento> m_eventosDaFaixa;
    bool m_faixaMontada = false;

    // What the scroll reacts to: the values last seen.
    std::optional<QString> m_colocandoVisto;
    int m_cursorVisto = -1;
    std::optional<QString> m_naGradeVista;
    QPointer<QWidget> m_atual;
    // The cursor's minute last told to a screen reader.
    int m_cursorDito = -1;
};
