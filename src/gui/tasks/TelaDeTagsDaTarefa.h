#pragma once

#include <QList>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class TagsDaTarefa;

// The tag picker's card. Over a main window (`emPainel` false) it lies on a dimmed backdrop
// that closes it when clicked, and its field leaves the picker's keys to the window; inside a
// panel it is the card alone and its field handles those keys itself.
class TelaDeTagsDaTarefa final : public QWidget
{
    Q_OBJECT

public:
    TelaDeTagsDaTarefa(TagsDaTarefa &tags, bool emPainel, QWidget *parent = nullptr);

    bool emPainel() const { return m_emPainel; }
    QLineEdit *campo() const { return m_campo; }
    QWidget *cartao() const { return m_cartao; }
    QLabel *titulo() const { return m_titulo; }
    // One widget per row, the create row first when there is one.
    QList<QWidget *> linhas() const { return m_linhas; }
    // The text of each row as shown ("criar #x", "#casa").
    QStringList textosDasLinhas() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void atualizar();
    void centrarCartao();
    void focar();
    bool teclaDoCampo(QKeyEvent *evento);

    TagsDaTarefa &m_tags;
    bool m_emPainel;
    int m_pedidoVisto = 0;
    int m_focoVisto = -1;
    QWidget *m_cartao = nullptr;
    QLabel *m_titulo = nullptr;
    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QList<QWidget *> m_linhas;
};

// The picker as a layer over a main window: it covers its parent and shows the card while the
// picker is open for a window (not for a panel).
class CamadaDeTagsDaTarefa final : public QWidget
{
    Q_OBJECT

public:
    explicit CamadaDeTagsDaTarefa(TagsDaTarefa &tags, QWidget *parent = nullptr);

    TelaDeTagsDaTarefa *tela() const { return m_tela; }

    // The window's key handling while the picker is open over it: Return, Esc, the arrows and
    // Control-N/P act on the picker; with `emTexto` false (no text field has the keyboard)
    // Delete and typed characters edit the search. False for a key it leaves alone.
    bool teclaDaJanela(QKeyEvent *evento, bool emTexto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void atualizar();
    void cobrirPai();

    TagsDaTarefa &m_tags;
    TelaDeTagsDaTarefa *m_tela = nullptr;
};
