#pragma once

#include <optional>

#include <QList>
#include <QUrl>
#include <QWidget>

#include "base/compose/ComporDemandaModel.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/CampoDeTexto.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QHBoxLayout;
namespace SimbolosDaJanela {
class Simbolo;
}

// The compose window's content: header, title, body text, destination picker with the
// attachment chips, and the footer with the hint, "Cancelar" and the send button. Files
// dropped anywhere on it are attached.
class ComporDemandaView final : public QWidget
{
    Q_OBJECT

public:
    explicit ComporDemandaView(ComporDemandaModel &modelo, QWidget *parent = nullptr);

    QLineEdit *campoDoTitulo() const { return m_titulo; }
    CampoDeTexto *campoDoTexto() const { return m_texto; }
    QLabel *placeholder() const { return m_placeholder; }
    QLabel *estadoDaSessao() const { return m_estadoDaSessao; }
    QWidget *pontoDaSessao() const { return m_ponto; }
    QWidget *seletorDeProjeto() const { return m_seletor; }
    QLabel *rotuloDoSeletor() const { return m_rotuloDoSeletor; }
    QLabel *glifoDoSeletor() const { return m_glifo; }
    SimbolosDaJanela::Simbolo *simboloDoSeletor() const { return m_simboloDoSeletor; }
    QMenu *menuDeDestinos() const { return m_menu; }
    QWidget *botaoDeAnexo() const { return m_botaoDeAnexo; }
    QLabel *rotuloDoAnexo() const { return m_rotuloDoAnexo; }
    QList<QWidget *> fichas() const { return m_fichas; }
    QLabel *dica() const { return m_dica; }
    QPushButton *botaoCancelar() const { return m_cancelar; }
    QPushButton *botaoEnviar() const { return m_enviar; }
    bool arrastando() const { return m_arrastando; }

    // Fills the destination menu from the model (also done each time it opens).
    void montarMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void atualizar();
    void atualizarFichas();
    void aplicarPedidoDeFoco();
    void setArrastando(bool arrastando);
    CampoDeTexto::Opcoes opcoesDoCampo() const;

    ComporDemandaModel &m_modelo;
    QLabel *m_estadoDaSessao;
    QWidget *m_ponto;
    QWidget *m_sessao;
    QLineEdit *m_titulo;
    CampoDeTexto *m_texto;
    QLabel *m_placeholder;
    Composicao::Capsula *m_seletor;
    QLabel *m_glifo;
    SimbolosDaJanela::Simbolo *m_simboloDoSeletor;
    QLabel *m_rotuloDoSeletor;
    QMenu *m_menu;
    QHBoxLayout *m_filaDeFichas;
    QList<QWidget *> m_fichas;
    QList<QUrl> m_anexosMostrados;
    Composicao::Capsula *m_botaoDeAnexo;
    QLabel *m_rotuloDoAnexo;
    QLabel *m_dica;
    QPushButton *m_cancelar;
    QPushButton *m_enviar;
    QWidget *m_moldura;
    std::optional<ComporDemandaModel::PedidoDeFoco> m_pedidoAplicado;
    int m_tokenAplicado = 0;
    bool m_arrastando = false;
};
