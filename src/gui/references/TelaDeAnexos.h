#pragma once

#include <optional>

#include <QList>
#include <QPair>
#include <QWidget>

#include "base/references/AnexosDaThread.h"

class FormularioDeAnexo;
class JanelaDaVista;
class ListaDosAnexos;
class PreviaDoAnexo;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;
class RodapeDaPrevia;
class RodapeDoCadastro;

// The reference-material screen over a main window: a dimmed backdrop and a card with its
// header, search field, the list beside the preview, and a footer of key hints; the
// registration form in place of list and footer while registering. It draws the shared
// model and keeps only the view's own state: the window it sits in, and whether a drag is
// over the card. Every main window builds one while the screen is open; only the window that
// opened it draws it, the others are left with an empty view of no size that takes no drops.
// The keyboard never comes here: the window's dispatch drives the model.
class TelaDeAnexos final : public QWidget
{
    Q_OBJECT

public:
    explicit TelaDeAnexos(AnexosDaThread &anexos, QWidget *parent = nullptr);

    // The number of the window this screen sits in, once it was reported.
    const std::optional<qint64> &minhaJanela() const { return m_minhaJanela; }
    // False while another window owns the screen.
    bool desenhando() const;
    bool arrastando() const { return m_arrastando; }

    QWidget *cartao() const;
    QLineEdit *campoDaBusca() const { return m_busca; }
    ListaDosAnexos *lista() const { return m_lista; }
    PreviaDoAnexo *previa() const { return m_previa; }
    RodapeDaPrevia *rodapeDaPrevia() const { return m_rodapeDaPrevia; }
    FormularioDeAnexo *formulario() const { return m_formulario; }
    RodapeDoCadastro *rodapeDoCadastro() const { return m_rodapeDoCadastro; }
    QToolButton *botaoDeAdicionar() const { return m_adicionar; }
    QString titulo() const;
    QString contador() const;
    // The message shown in place of the list; empty while the list or the form shows.
    QString mensagem() const;
    // The footer's hints (key, meaning) as given, before the keys are named for this keyboard.
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }

    // The context menu of one item; every entry acts on that item.
    QMenu *acoes(const AnexosDaThread::Anexo &anexo, QWidget *pai);
    // What a drop hands on: the dropped URLs in their order.
    void soltar(const QList<QUrl> &urls);

signals:
    // Whether the screen draws changed: its host gives it the window or no room at all.
    void desenhoMudou();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aoAcharAJanela(QWidget *janela);
    void aoMudar();
    void atualizar();
    void montarRodape();
    void focarBusca();
    void posicionarCartao();
    void dimensionarCartao();
    void setArrastando(bool arrastando);

    AnexosDaThread &m_anexos;
    JanelaDaVista *m_vigia = nullptr;
    std::optional<qint64> m_minhaJanela;
    bool m_arrastando = false;
    bool m_desenhava = true;

    QWidget *m_cartao = nullptr;
    QLabel *m_titulo = nullptr;
    QLabel *m_contador = nullptr;
    QToolButton *m_adicionar = nullptr;
    QWidget *m_linhaDaBusca = nullptr;
    QLineEdit *m_busca = nullptr;
    QWidget *m_conteudo = nullptr;
    ListaDosAnexos *m_lista = nullptr;
    PreviaDoAnexo *m_previa = nullptr;
    QWidget *m_divisorDaPrevia = nullptr;
    RodapeDaPrevia *m_rodapeDaPrevia = nullptr;
    QLabel *m_mensagem = nullptr;
    FormularioDeAnexo *m_formulario = nullptr;
    QWidget *m_rodape = nullptr;
    // The hints, in rows that wrap.
    QWidget *m_dicasDoRodape = nullptr;
    RodapeDoCadastro *m_rodapeDoCadastro = nullptr;
    QList<QPair<QString, QString>> m_dicas;

    // What the focus rules compare with.
    bool m_cadastrandoAntes = false;
    bool m_naListaAntes = false;
    bool m_renomeandoAntes = false;
};
