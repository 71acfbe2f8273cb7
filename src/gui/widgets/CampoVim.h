#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QWidget>

class QLabel;

enum class ModoVim { inserir, navegar, visual };

// The text view of every multi-line field: a plain text editor with an optional vi-like
// modal editing, Ctrl-B for markdown bold and Alt-T for the line's checkbox. Every edit goes
// through the document, so it is undoable and reaches textChanged.
class CampoVim : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CampoVim(QWidget *parent = nullptr);

    bool vimLigado() const { return m_vimLigado; }
    void setVimLigado(bool ligado) { m_vimLigado = ligado; }

    ModoVim modo() const { return m_modo; }
    // Runs the mode change step: closes open lines outside navigation, reports the mode.
    void setModo(ModoVim modo);

    const std::optional<QString> &busca() const { return m_busca; }
    const std::optional<QString> &comando() const { return m_comando; }
    const std::optional<QString> &ultimaBusca() const { return m_ultimaBusca; }
    int cursorVisual() const { return m_cursorVisual; }
    bool visualPorLinha() const { return m_visualPorLinha; }

    // Tab (false) or Shift-Tab (true) where the plain editor would take it; true = handled.
    // A question with an answer (true when handled); its one owner is the text box around it.
    std::function<bool(bool paraTras)> aoTabular;

    void sairDoVisual();
    // The first Escape in vi mode leaves inserting or the selection for navigation; false in
    // navigation, where the Escape is the window's.
    bool sairComEsc();
    // The range visual mode selects: {start, end}.
    QPair<int, int> faixaVisual() const;
    void alternarNegrito();

    void bipar();
    QString texto() const { return toPlainText(); }
    int tamanhoDoTexto() const;
    // Whether an edit may happen now (no edits in a read-only view).
    bool podeMudar() const { return !isReadOnly(); }
    // Replaces [inicio, fim) as one undoable step; false when refused.
    bool substituir(int inicio, int fim, const QString &novo);
    void colocarCaret(int posicao);
    void moverFoco(bool paraFrente) { QPlainTextEdit::focusNextPrevChild(paraFrente); }
    // Height of the laid-out text, in pixels.
    qreal alturaDoTexto() const;
    // Inset of the text: left and right by the width plus the line padding, top and bottom
    // by the height.
    void definirRecuo(const QSizeF &recuo, qreal margemDaLinha);

signals:
    void modoTrocado(ModoVim modo);
    // The badge text: the search or command line, the visual label, or nothing for "NAV".
    void buscaMudou(const std::optional<QString> &texto);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class EmEspera { nada, d, c, ci, g, y };

    void teclaSemMedida(QKeyEvent *event);
    void tratarTecla(QKeyEvent *event);
    void padrao(QKeyEvent *event);
    void teclasDeNavegacao(QKeyEvent *event);
    void teclasDoVisual(QKeyEvent *event);
    void digitarNaLinha(QKeyEvent *event, bool ehBusca);
    void executarComando(const QString &comando);
    void postarTecla(int key, Qt::KeyboardModifiers modifiers, const QString &text);

    void setBusca(const std::optional<QString> &busca);
    void setComando(const std::optional<QString> &comando);

    void buscar(const QString &texto, bool paraTras);
    void entrarNoVisual(bool porLinha);
    void mostrarVisual();
    void moverFimVisual(QTextCursor::MoveOperation op);
    void apagarVisual();
    void copiarVisual();
    void apagarLinha();
    void apagarAteOFim();
    void mudarPalavra();
    void copiarLinha();
    void primeiroNaoBranco();
    int primeiroNaoBrancoDe(int posicao) const;
    // The first non-blank of the last line on screen (soft breaks count).
    int inicioDaUltimaLinha() const;
    void inserir(const QString &texto);

    bool m_vimLigado = false;
    ModoVim m_modo = ModoVim::inserir;
    std::optional<QString> m_busca;
    int m_ancora = 0;
    int m_cursorVisual = 0;
    bool m_visualPorLinha = false;
    std::optional<QString> m_ultimaBusca;
    std::optional<QString> m_comando;
    EmEspera m_emEspera = EmEspera::nada;
    bool m_entregando = false;
    // When the key being delivered first reached the view, for the editing probe.
    QElapsedTimer m_entregaDaTecla;
    quint64 m_carimboDaEntrega = 0;
};

// The small badge in a field's corner that names the vim mode or shows the line being typed.
class SeloDoModoVim : public QWidget
{
    Q_OBJECT

public:
    explicit SeloDoModoVim(QWidget *parent = nullptr);

    QColor cor() const { return m_cor; }
    void setCor(const QColor &cor);
    QString rotulo() const;
    void setRotulo(const QString &texto);
    // The text given, or the navigation label when there is none.
    void mostrar(const std::optional<QString> &busca);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_rotulo = nullptr;
    QColor m_cor;
};
