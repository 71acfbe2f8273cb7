#pragma once

#include <QPointer>
#include <QWidget>

#include "inbox/capture/CaptureState.h"

class FormPhaseView;
class QLabel;
class QVBoxLayout;
class SelectPhaseView;

// The capture card's content: the mode list in the select phase, the current mode's form in
// the form phase. The switch happens at once; a form is made anew each time the phase enters
// the form, so its focus starts afresh.
class CaptureView final : public QWidget
{
    Q_OBJECT

public:
    explicit CaptureView(CaptureState &state, QWidget *parent = nullptr);

    SelectPhaseView *selectPhase() const { return m_lista; }
    FormPhaseView *formPhase() const { return m_formulario; }

private:
    void atualizar();

    CaptureState &m_state;
    QVBoxLayout *m_coluna;
    QPointer<SelectPhaseView> m_lista;
    QPointer<FormPhaseView> m_formulario;
};

// One row of the mode list: the mode's symbol, title and key badge, on the lime capsule when
// highlighted. A click chooses the mode; the keyboard never lands on a row.
class LinhaDoModo final : public QWidget
{
    Q_OBJECT

public:
    LinhaDoModo(CaptureMode mode, QWidget *parent = nullptr);

    CaptureMode mode() const { return m_mode; }
    bool destacada() const { return m_destacada; }
    void setDestacada(bool sim);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    CaptureMode m_mode;
    bool m_destacada = false;
};

// The mode list: "Captura" with the inbox row, "Organização" with the seven others, and the
// key hint at the foot.
class SelectPhaseView final : public QWidget
{
    Q_OBJECT

public:
    explicit SelectPhaseView(CaptureState &state, QWidget *parent = nullptr);

    // The hint as the interface writes it, with the capture hot key's text in place of "Esc"
    // when there is one.
    static QString textoDaDica(const QString &atalhoDaCaptura);
    // The row title, symbol name and key text of a mode.
    static QString tituloDoModo(CaptureMode mode);
    static QString simboloDoModo(CaptureMode mode);
    static QString teclaDoModo(CaptureMode mode);

    const QList<LinhaDoModo *> &linhas() const { return m_linhas; }
    QLabel *dica() const { return m_dica; }

private:
    QWidget *sectionHeader(const QString &titulo, const QString &subtitulo);
    void atualizar();

    CaptureState &m_state;
    QList<LinhaDoModo *> m_linhas;
    QLabel *m_dica = nullptr;
};
