#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

// The date and time of one journal record, picked in a month calendar and a time field in
// the interface language. It keeps only the date being picked and never closes itself: the
// host reacts to saving (a date), going back to the record's original time (no date) and
// cancelling.
class DataDoRegistro final : public QWidget
{
    Q_OBJECT

public:
    DataDoRegistro(const QDateTime &inicial,
                   bool mudada,
                   std::function<void(const std::optional<QDateTime> &)> aoGravar,
                   std::function<void()> aoCancelar,
                   QWidget *parent = nullptr);

    const QDateTime &inicial() const { return m_inicial; }
    const QDateTime &data() const { return m_data; }
    void setData(const QDateTime &data);

    QCalendarWidget *calendario() const { return m_calendario; }
    QTimeEdit *hora() const { return m_hora; }
    // Only when the record's date was changed before.
    QPushButton *voltar() const { return m_voltar; }
    QPushButton *cancelar() const { return m_cancelar; }
    QPushButton *guardar() const { return m_guardar; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void atualizar();

    QDateTime m_inicial;
    QDateTime m_data;
    // The one answer this picker gives its popover, handed in by whoever opens it.
    std::function<void(const std::optional<QDateTime> &)> m_aoGravar;
    std::function<void()> m_aoCancelar;
    QCalendarWidget *m_calendario = nullptr;
    QTimeEdit *m_hora = nullptr;
    QPushButton *m_voltar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_guardar = nullptr;
};
