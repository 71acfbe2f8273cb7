#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "base/planner/PlanoDoDia.h"

class PlanejamentoModelo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form that writes a calendar event into the day plan, or edits an item the plan holds:
// title, free time, start and length, calendar. Driven from the keyboard: Tab and Shift-Tab
// walk the four fields, Space ticks "Livre", Return saves, Escape gives up. It never writes
// to the calendar: the model takes the record, and the next sync sends it.
class NovoEventoNaAgenda final : public QWidget
{
    Q_OBJECT

public:
    enum class Campo { titulo, livre, inicio, duracao };

    static inline const QString kUltimoCalendario = QStringLiteral("planejamentoCalendario");

    NovoEventoNaAgenda(PlanejamentoModelo &modelo,
                       const RascunhoDeEvento &rascunho,
                       QWidget *parent = nullptr);
    ~NovoEventoNaAgenda() override;

    // The start typed, in minutes after midnight: "7", "07h", "7:05", "705"; nothing when it
    // does not read as a time of day.
    static std::optional<int> lerInicio(const QString &texto);
    // The length typed, in minutes ("45", "45 min"); nothing for 0 or a number too large to
    // read.
    static std::optional<qint64> lerDuracao(const QString &texto);
    // "até HH:MM", never past 23:59.
    static QString fimMostrado(int inicio, qint64 duracao);

    const RascunhoDeEvento &rascunho() const { return m_rascunho; }
    std::optional<int> inicioLido() const;
    std::optional<qint64> duracaoLida() const;
    bool valido() const;
    std::optional<Campo> campo() const;
    void focar(Campo campo);

    void gravar();
    void escolherCalendario();

    QLineEdit *campoDoTitulo() const { return m_titulo; }
    QWidget *linhaLivre() const { return m_livre; }
    QLineEdit *campoDoInicio() const { return m_inicio; }
    QLineEdit *campoDaDuracao() const { return m_duracao; }
    QLabel *fim() const { return m_fim; }
    QComboBox *calendarios() const { return m_calendarios; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    QPushButton *botaoGravar() const { return m_gravar; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    void montarCalendarios();
    void atualizar();
    void focarPrimeiro();
    void fechar();
    QWidget *deCampo(Campo campo) const;

    PlanejamentoModelo &m_modelo;
    RascunhoDeEvento m_rascunho;
    QStringList m_idsVistos;
    bool m_mostrado = false;

    QLineEdit *m_titulo = nullptr;
    QWidget *m_livre = nullptr;
    QLineEdit *m_inicio = nullptr;
    QLineEdit *m_duracao = nullptr;
    QLabel *m_fim = nullptr;
    QComboBox *m_calendarios = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_gravar = nullptr;
};
