#pragma once

#include <functional>

#include <QList>
#include <QUrl>
#include <QWidget>

class CampoDeTexto;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
namespace SimbolosDaJanela {
class Simbolo;
}
class TextInputModel;

// The text panel's content: the command field with the destination and the manual-record
// switch, the hint line with the send button, the attachment strip and the two pickers. It
// shows the model and calls its operations; it owns only the field's focus.
class TextInputView final : public QWidget
{
    Q_OBJECT

public:
    explicit TextInputView(TextInputModel &model, QWidget *parent = nullptr);

    CampoDeTexto *campo() const { return m_campo; }
    QLabel *dica() const { return m_dica; }
    QPushButton *botaoEnviar() const { return m_enviar; }
    QToolButton *botaoProjeto() const { return m_botaoProjeto; }
    QWidget *chipDoDestino() const { return m_chip; }
    SimbolosDaJanela::Simbolo *simboloDoDestino() const { return m_simboloDoDestino; }
    QLabel *rotuloDoDestino() const { return m_rotuloDoDestino; }
    QToolButton *botaoManual() const { return m_manual; }
    QScrollArea *faixaDeAnexos() const { return m_faixa; }
    QWidget *seletorDeProjetos() const { return m_seletor; }
    QScrollArea *listaDeProjetos() const { return m_listaDeProjetos; }
    QWidget *seletorDeAgentes() const { return m_agentes; }
    // The rows of the visible lists, in order.
    QList<QWidget *> linhasDeProjeto() const { return m_linhasDeProjeto; }
    QList<QWidget *> linhasDeAgente() const { return m_linhasDeAgente; }

    // The height of the field block for the panel's width.
    int alturaDoBloco() const;

signals:
    // The panel's command keys, which the field would otherwise take.
    void arquivosColados(const QList<QUrl> &arquivos);
    void pediuExpandir();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void atualizar();
    void atualizarDestino();
    void atualizarAnexos();
    void atualizarProjetos();
    void atualizarAgentes();
    void medir(bool sempre);
    bool tecla(QKeyEvent *event);

    TextInputModel &m_model;
    QWidget *m_bloco;
    QToolButton *m_botaoProjeto;
    QWidget *m_chip;
    SimbolosDaJanela::Simbolo *m_simboloDoDestino;
    QLabel *m_rotuloDoDestino;
    QToolButton *m_tirarDestino;
    CampoDeTexto *m_campo;
    QToolButton *m_manual;
    QToolButton *m_expandir;
    QLabel *m_dica;
    QPushButton *m_enviar;
    QScrollArea *m_faixa;
    QWidget *m_seletor;
    QScrollArea *m_listaDeProjetos;
    QWidget *m_agentes;
    QScrollArea *m_listaDeAgentes;
    QList<QWidget *> m_linhasDeProjeto;
    QList<QWidget *> m_linhasDeAgente;
    QList<QUrl> m_anexosMostrados;
    QString m_chaveDosProjetos;
    QString m_chaveDosAgentes;
    bool m_focoPedido = false;
};
