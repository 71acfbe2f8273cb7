#pragma once

#include <functional>
#include <optional>

#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "inbox/migration/MigrationState.h"
#include "inbox/style/EstiloDoInbox.h"

class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;

// The border of the form's fields, inside their rounded rectangle of radius 9: the accent 2 px
// wide while the field is the form's focus, black at 75 % 1 px wide otherwise.
void migrationFieldChrome(QPainter &p, const QRectF &caixa, bool focused);

// The form's one-line field: the capture's plain field (12 px in from the sides and 9 from top
// and bottom), filled with an opaque dark grey (white level 0.17) in a rounded rectangle of radius 9, and
// its chrome. The prompt field keeps the accent border whether focused or not.
class MigrationFieldStyle final : public EstiloDoInbox::CapFieldStyle
{
    Q_OBJECT

public:
    explicit MigrationFieldStyle(std::function<bool()> focado, QWidget *parent = nullptr);

    bool sempreAceso = false;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // Read at each paint: a question answered by the owner, not a notice.
    std::function<bool()> m_focado;
};

namespace MigracaoDoInbox {
class CaixaDaMigracao;
class Chip;
class LinhasDaLista;
class ListaSuspensa;
class Segmentos;
struct LinhaDaLista;
} // namespace MigracaoDoInbox

// The migration form of one inbox item, dark and 420 px wide, over a `MigrationState` it
// makes for the item: the header, the kind chooser, the rows of the chosen kind (the hidden
// ones keep their values), the pickers' lists laid over the rows below them, the failure line,
// the agent prompt row and the buttons. Escape is Cancelar, Ctrl+P Agente and Return Migrar.
// While shown it follows the inbox keyboard's three migration notifications.
class MigrationView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargura = 420;
    static constexpr int kDescidaDaLista = 42;
    static constexpr int kAlturaDaLista = 150;
    static constexpr int kAlturaDaListaDeEtiquetas = 140;

    MigrationView(const InboxWebItem &item,
                  InboxModel &model,
                  DictationModel &dictation,
                  std::shared_ptr<MigrationState::Ambiente> ambiente = {},
                  QWidget *parent = nullptr);
    ~MigrationView() override;

    MigrationState &state() const { return *m_state; }

    QLabel *cabecalho() const { return m_cabecalho; }
    // The kind chooser's segments in the kinds' order, and the contact medium's.
    QList<QPushButton *> segmentosDoTipo() const;
    QList<QPushButton *> segmentosDoMeio() const;
    // The editor of a field (the notes editor for `notes`).
    QWidget *campo(MigrationField campo) const { return m_campos.value(campo); }
    QLineEdit *linha(MigrationField campo) const;
    QPlainTextEdit *notas() const { return m_notas; }
    QWidget *linhaDoProjeto() const { return m_linhaDoProjeto; }
    QWidget *linhaDaPasta() const { return m_linhaDaPasta; }
    QWidget *linhaDataEEtiquetas() const { return m_linhaDataEEtiquetas; }
    QWidget *linhaDoContato() const { return m_linhaDoContato; }
    QWidget *caixaDasNotas() const;
    QWidget *linhaDoPrompt() const { return m_linhaDoPrompt; }
    QWidget *caixaDasEtiquetas() const { return m_caixaDasEtiquetas; }
    QLabel *previaDaData() const { return m_previa; }
    QLabel *linhaDeErro() const { return m_erro; }
    QPushButton *cancelar() const { return m_cancelar; }
    QPushButton *agente() const { return m_agente; }
    QPushButton *migrar() const { return m_migrar; }
    QPushButton *enviar() const { return m_enviar; }
    QWidget *chipDoProjeto() const;
    QWidget *chipDaPasta() const;
    // The chips of the chosen tags, in order.
    QList<QWidget *> chipsDasEtiquetas() const;
    // The drop-down lists (hidden while closed) and their rows' texts.
    QWidget *listaDeProjetos() const;
    QWidget *listaDePastas() const;
    QWidget *listaDeEtiquetas() const;
    QStringList linhasDaLista(const QWidget *lista) const;
    int destaqueDaLista(const QWidget *lista) const;
    // The opacity the notes editor is drawn with.
    qreal opacidadeDasNotas() const;

signals:
    // The form's height changed with its rows.
    void tamanhoMudou();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;

private:
    void montar();
    void atualizar();
    void atualizarListas();
    void aplicarFoco();
    void aoMudarOFoco(QWidget *novo);
    void ouvirNotificacoes(bool sim);
    bool teclaDoCampo(MigrationField campo, QKeyEvent *tecla);
    // The list at the row's top-left corner, 42 px down, laid over the rows below.
    void colocarLista(MigracaoDoInbox::ListaSuspensa *lista, QWidget *ancora, int maximo);
    void mostrarLista(MigracaoDoInbox::ListaSuspensa *lista,
                      bool mostrar,
                      const QList<MigracaoDoInbox::LinhaDaLista> &linhas,
                      int destaque,
                      QWidget *ancora,
                      int maximo);

    MigrationState *m_state;
    QLabel *m_cabecalho = nullptr;
    MigracaoDoInbox::Segmentos *m_tipos = nullptr;
    QWidget *m_linhaDoProjeto = nullptr;
    MigracaoDoInbox::Chip *m_chipDoProjeto = nullptr;
    QWidget *m_linhaDaPasta = nullptr;
    MigracaoDoInbox::Chip *m_chipDaPasta = nullptr;
    QWidget *m_linhaDataEEtiquetas = nullptr;
    QLabel *m_previa = nullptr;
    QWidget *m_caixaDasEtiquetas = nullptr;
    QWidget *m_chips = nullptr;
    QList<MigracaoDoInbox::Chip *> m_chipsDasEtiquetas;
    QWidget *m_linhaDoContato = nullptr;
    MigracaoDoInbox::Segmentos *m_meios = nullptr;
    MigracaoDoInbox::CaixaDaMigracao *m_caixaDasNotas = nullptr;
    QPlainTextEdit *m_notas = nullptr;
    QLabel *m_erro = nullptr;
    QWidget *m_linhaDoPrompt = nullptr;
    QPushButton *m_enviar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_agente = nullptr;
    QPushButton *m_migrar = nullptr;
    QPointer<MigracaoDoInbox::ListaSuspensa> m_listaDeProjetos;
    QPointer<MigracaoDoInbox::ListaSuspensa> m_listaDePastas;
    QPointer<MigracaoDoInbox::ListaSuspensa> m_listaDeEtiquetas;
    QMap<MigrationField, QWidget *> m_campos;
    QList<QMetaObject::Connection> m_notificacoes;
    QMetaObject::Connection m_foco;
    QStringList m_chipsMostrados;
    bool m_pastaVista = false;
    bool m_etiquetasVistas = false;
    bool m_atualizando = false;
    QSize m_tamanhoVisto;
};
