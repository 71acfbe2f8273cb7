#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "base/annotation/Anotacao.h"
#include "gui/widgets/CampoDeTexto.h"

class CanvasDaImagem;
class EstadoDaImagem;
class JanelaDeImagem;
class QLabel;
class QPushButton;
class QToolButton;

// What fills an annotation window: the toolbar, the canvas and the footer with the note field,
// the status line and the send buttons. It shows the window's state and hands every click to
// its controller; it decides nothing itself.
class TelaDaImagem final : public QWidget
{
    Q_OBJECT

public:
    TelaDaImagem(EstadoDaImagem *estado,
                 CanvasDaImagem *canvas,
                 JanelaDeImagem *controle,
                 QWidget *parent = nullptr);

    // The name cut in the middle to at most `limite` characters: head, "…", tail, with the
    // blanks at the ends of either piece dropped.
    static QString encurtado(const QString &nome, int limite);

    QToolButton *botaoDaFerramenta(FerramentaDeAnotacao ferramenta) const;
    QToolButton *amostra(CorDeAnotacao cor) const;
    QToolButton *botaoDesfazer() const { return m_desfazer; }
    QToolButton *botaoRefazer() const { return m_refazer; }
    QToolButton *botaoMenos() const { return m_menos; }
    QToolButton *botaoMais() const { return m_mais; }
    QToolButton *quadradoDoFundo() const { return m_quadradoDoFundo; }
    QToolButton *quadradoDaReserva() const { return m_quadradoDaReserva; }
    // The footer's buttons left to right, as built: the rework alone, or the six capture ones
    // (the project button hidden while there is no project).
    const QList<QPushButton *> &botoes() const { return m_botoes; }
    QPushButton *botaoDoProjeto() const { return m_projeto; }
    QPushButton *botaoDoInbox() const { return m_inbox; }
    QPushButton *botaoNovoPedido() const { return m_novoPedido; }
    CampoDeTexto *campoDaNota() const { return m_nota; }
    QLabel *textoDeApoio() const { return m_apoio; }
    QLabel *aviso() const { return m_aviso; }
    // The key hints shown now, as "key caption" pairs of their given texts.
    QStringList dicasVisiveis() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The note field's options with the focus token of the moment.
    CampoDeTexto::Opcoes opcoesDaNota() const;
    void montarBarra();
    void montarRodape();
    void atualizar();
    void ajustarDicas();

    EstadoDaImagem *m_estado;
    CanvasDaImagem *m_canvas;
    JanelaDeImagem *m_controle;
    QList<QToolButton *> m_ferramentas;
    QList<QToolButton *> m_amostras;
    QToolButton *m_menos = nullptr;
    QToolButton *m_mais = nullptr;
    QWidget *m_previa = nullptr;
    QToolButton *m_quadradoDoFundo = nullptr;
    QToolButton *m_quadradoDaReserva = nullptr;
    QToolButton *m_desfazer = nullptr;
    QToolButton *m_refazer = nullptr;
    CampoDeTexto *m_nota = nullptr;
    QLabel *m_apoio = nullptr;
    QWidget *m_status = nullptr;
    QLabel *m_aviso = nullptr;
    // Hint sets tried in order; the first that fits is shown.
    QList<QList<QWidget *>> m_conjuntosDeDicas;
    QList<QPushButton *> m_botoes;
    QPushButton *m_projeto = nullptr;
    QPushButton *m_inbox = nullptr;
    QPushButton *m_novoPedido = nullptr;
};
