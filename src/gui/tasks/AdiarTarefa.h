#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QWidget>

class AcoesDeTarefa;
class QLabel;
class QLineEdit;
class QPushButton;

// The postpone popover of any model that acts on tasks by id: a field for a short relative
// date, the preview of the day it reads and "Cancelar" / "Adiar". It never closes itself after
// a confirmation: the model clears `adiando` when it is done, and the host closes the panel.
class AdiarTarefa final : public QWidget
{
    Q_OBJECT

public:
    AdiarTarefa(
        AcoesDeTarefa &modelo,
        const QString &id,
        std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); },
        QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    QLineEdit *campo() const { return m_campo; }
    QLabel *titulo() const { return m_titulo; }
    QLabel *previa() const { return m_previa; }
    QPushButton *cancelar() const { return m_cancelar; }
    QPushButton *adiar() const { return m_adiar; }
    const std::optional<QString> &erro() const { return m_erro; }

    void confirmar();
    void desistir();

    // Runs work later on the main thread; tests hold it to run it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    void atualizarPrevia();

    AcoesDeTarefa &m_modelo;
    QString m_id;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    std::optional<QString> m_erro;
    QLabel *m_titulo = nullptr;
    QLineEdit *m_campo = nullptr;
    QLabel *m_previa = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_adiar = nullptr;
};
