#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "inbox/capture/CaptureState.h"
#include "inbox/style/EstiloDoInbox.h"

class ConfirmacaoDeDescarte;
class FlagPicker;
class FolderPicker;
class ProjectPickerButton;
class ProjectPickerOverlay;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The multi-line editor of the entry's longer text, in the field look with its focus ring; a
// hint lies over it while the text is empty and lets clicks through. Return inserts a line
// break (the key monitor leaves Return to a multi-line editor).
class NotesEditor final : public EstiloDoInbox::CaixaDeCampo
{
    Q_OBJECT

public:
    NotesEditor(CaptureState &state, int altura, const QString &dica, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    QLabel *dica() const { return m_dica; }
    void atualizar();

private:
    CaptureState &m_state;
    QPlainTextEdit *m_editor;
    QLabel *m_dica;
};

// The attached files, one row each (the name on one line cut in the middle, and a button that
// removes that attachment by its id); nothing while there are none.
class AttachmentList final : public QWidget
{
    Q_OBJECT

public:
    explicit AttachmentList(CaptureState &state, QWidget *parent = nullptr);

    // The rows' remove buttons, in list order.
    QList<QWidget *> botoesDeRemover() const;
    QStringList nomesMostrados() const;
    void atualizar();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    CaptureState &m_state;
    QVBoxLayout *m_coluna;
    QList<QUuid> m_mostrados;
};

// The attachment form's drop zone: only a picture (the whole form takes the drops), dashed,
// in the accent colour while files hover over the form.
class ZonaDeSoltura final : public QWidget
{
    Q_OBJECT

public:
    explicit ZonaDeSoltura(QWidget *parent = nullptr);

    void setAlvo(bool sim);
    bool alvo() const { return m_alvo; }
    QLabel *texto() const { return m_texto; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QWidget *m_simbolo;
    QLabel *m_texto;
    bool m_alvo = false;
};

// What the capture panel shows in the form phase: the header naming the mode, the mode's form
// with every field bound to the capture state, the failure line, "Limpar ⌘K" and the save
// button. It keeps the keyboard focus in the mode's order, answers the focus notifications,
// takes dropped files, lays the project picker over itself and asks before a draft is thrown
// away.
class FormPhaseView final : public QWidget
{
    Q_OBJECT

public:
    explicit FormPhaseView(CaptureState &state, QWidget *parent = nullptr);
    ~FormPhaseView() override;

    // The focus order of the state's mode; the project button drops out once one is chosen.
    static QList<CaptureField> fieldOrder(const CaptureState &state);
    static bool canSubmit(const CaptureState &state);

    // The field holding the keyboard, absent when none of the form's fields has it.
    std::optional<CaptureField> focus() const;
    void setFocusField(std::optional<CaptureField> campo);
    // 80 ms later, the first field of the order takes the focus (none for an empty order).
    void focusFirstSoon();
    void moveFocus(int delta);

    QWidget *campo(CaptureField campo) const { return m_campos.value(campo); }
    QPushButton *botaoSalvar() const { return m_salvar; }
    QPushButton *botaoLimpar() const { return m_limpar; }
    QLabel *linhaDeStatus() const { return m_status; }
    QWidget *formularioDoModo() const { return m_formulario; }
    ProjectPickerOverlay *overlayDoProjeto() const;
    ConfirmacaoDeDescarte *confirmacao() const { return m_confirmacao; }
    FolderPicker *seletorDePasta() const;
    FlagPicker *seletorDeEtiquetas() const;
    AttachmentList *listaDeAnexos() const { return m_anexos; }
    NotesEditor *editorDeNotas() const { return m_notas; }
    QWidget *zonaDeSoltura() const { return m_zona; }
    bool dropTargeted() const { return m_dropTargeted; }

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragLeaveEvent(QDragLeaveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    void montarFormulario();
    void atualizar();
    void aoMudarOFoco();
    void setDropTargeted(bool sim);

    QLineEdit *
    campoDeTexto(const QString &placeholder, QString CaptureState::*valor, CaptureField foco);
    QWidget *previaDaData();
    QLabel *legenda(const QString &texto);
    QWidget *seletorSegmentado(const QList<QPair<QString, QString>> &opcoes,
                               QString CaptureState::*valor);

    CaptureState &m_state;
    CaptureMode m_modoMontado;
    QLabel *m_cabecalho;
    QVBoxLayout *m_colunaDoFormulario;
    QPointer<QWidget> m_formulario;
    QLabel *m_status;
    QPushButton *m_limpar;
    QPushButton *m_salvar;
    QMap<CaptureField, QWidget *> m_campos;
    QList<std::function<void()>> m_ligacoes;
    QPointer<ProjectPickerOverlay> m_overlay;
    QPointer<ConfirmacaoDeDescarte> m_confirmacao;
    QPointer<FolderPicker> m_pastas;
    QPointer<FlagPicker> m_etiquetas;
    QPointer<AttachmentList> m_anexos;
    QPointer<NotesEditor> m_notas;
    QPointer<QWidget> m_zona;
    std::optional<CaptureField> m_focoAnterior;
    bool m_dropTargeted = false;
};

// "Descartar o rascunho?": over the whole card, with "Descartar" (Return) and "Continuar
// editando" (Esc). Either choice closes it and clears `confirmingDiscard`.
class ConfirmacaoDeDescarte final : public QWidget
{
    Q_OBJECT

public:
    explicit ConfirmacaoDeDescarte(QWidget *parent);

    QPushButton *botaoDescartar() const { return m_descartar; }
    QPushButton *botaoContinuar() const { return m_continuar; }
    void descartar();
    void continuar();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QPushButton *m_descartar;
    QPushButton *m_continuar;
};

// The panel's short delays (a field focused 80 ms later); tests take them over.
namespace AdiamentoDaCaptura {

using Agendar = std::function<void(int ms, QObject *contexto, std::function<void()> corpo)>;
// Runs `corpo` on the main thread `ms` later, unless `contexto` is gone by then.
void depois(int ms, QObject *contexto, std::function<void()> corpo);
// An empty function brings the timer back.
void definirParaTeste(Agendar agendar);

} // namespace AdiamentoDaCaptura

// Starts the submission and hides the panel, discarding the entry, when it arrives: the save
// button's road, and Return's.
void salvarCaptura();
