#pragma once

#include <optional>

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QWidget>

class ModeloDaColunaDaLista;
class QAbstractButton;
class QGridLayout;
class QLabel;

namespace SimbolosDaJanela {
class Simbolo;
}

// The journal's block in the list column's header: a button that opens today's journal day
// and a collapsible month calendar that marks today and the days that have an entry; a click
// on a day opens that day's journal. Open or collapsed is one choice kept across launches
// ("agendaAberta"); the month shown is this view's own.
class CalendarioDoDiario final : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarioDoDiario(ModeloDaColunaDaLista &modelo, QWidget *parent = nullptr);

    int deslocamento() const { return m_deslocamento; }
    void setDeslocamento(int deslocamento);
    bool aberta() const;
    void setAberta(bool aberta);
    QDate inicioDoMes() const;

    QAbstractButton *cabecalho() const { return m_cabecalho; }
    QAbstractButton *registroDoDia() const { return m_registro; }
    QWidget *selo() const { return m_selo; }
    QWidget *mes() const { return m_mes; }
    QLabel *titulo() const { return m_titulo; }
    QAbstractButton *anterior() const { return m_anterior; }
    QAbstractButton *proximo() const { return m_proximo; }
    QList<QLabel *> letras() const { return m_letras; }
    // The month's cells in order; an empty cell is a null button.
    QList<QAbstractButton *> celulas() const { return m_celulas; }
    // The chevron's turn, in degrees.
    qreal giroDaSeta() const;

    // Builds again for the present day (the model or the day changed).
    void atualizar();

private:
    // What the month's grid was built from.
    struct MesMontado
    {
        QDate inicio;
        QDate hoje;
        QString locale;
        QColor corDasLetras;
        QFont fonteDasLetras;
        QList<bool> comRegistro;
        bool operator==(const MesMontado &) const = default;
    };

    void montarMes();
    // By the window model's clock.
    QDate hoje() const;

    ModeloDaColunaDaLista &m_modelo;
    int m_deslocamento = 0;
    QAbstractButton *m_cabecalho = nullptr;
    // Whether the header's tip was last set for the open agenda.
    std::optional<bool> m_dicaAberta;
    QWidget *m_seta = nullptr;
    QAbstractButton *m_registro = nullptr;
    QWidget *m_selo = nullptr;
    QWidget *m_mes = nullptr;
    QLabel *m_titulo = nullptr;
    QAbstractButton *m_anterior = nullptr;
    QAbstractButton *m_proximo = nullptr;
    QWidget *m_grade = nullptr;
    QList<QLabel *> m_letras;
    QList<QAbstractButton *> m_celulas;
    MesMontado m_montado;
};
