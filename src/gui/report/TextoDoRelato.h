#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QTextBrowser>
#include <QTextDocument>

#include "base/report/Relato.h"

class QTextCursor;

// Text selection of a report view on or off.
struct SelecaoDeTexto
{
    bool ligada = false;
    void aplicar(QTextEdit *vista) const;
};

// One agent report or request drawn from our own block and inline reading into text formats:
// never read as HTML, nothing loaded from anywhere; a link opens only when clicked.
class TextoDoRelato : public QTextBrowser
{
    Q_OBJECT

public:
    struct Dados
    {
        QString texto;
        qreal tamanho = 13;
        bool escritoAMao = false;
        std::optional<QString> destaque;
        QHash<QString, int> dicas;
        // Called with a checkbox's ordinal; without it checkboxes are not clickable.
        // Part of the value the owner sets with each report: unset, checkboxes are not clickable.
        std::function<void(int)> aoMarcar;
        bool selecionavel = true;
        bool jaArrumado = false;
        // The text as it stands, read as no blocks and no inline marks: only the search term
        // highlighted and the links numbered.
        bool simples = false;
    };

    explicit TextoDoRelato(Dados dados, QWidget *parent = nullptr);

    const Dados &dados() const { return m_dados; }
    // The view is evaluated again with new fields (after a toggle, the caller passes the new text).
    void setDados(Dados dados);

    // Where a clicked link goes; by default the desktop opener.
    // A seam for tests; unset, the desktop opener takes the link.
    std::function<void(const QUrl &)> aoAbrirLink;

    // The href that the checkbox with this ordinal carries, empty when it is not clickable.
    QString enderecoDaCaixa(int ordem) const;
    // A click on an anchor of the text.
    void ativar(const QUrl &url);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QVariant loadResource(int type, const QUrl &name) override;

    // How many times the text was laid out at a width, to be measured or drawn.
    int arrumacoes() const { return m_arrumacoes; }

    // While set and the text is not placed yet, its height for any width is a line, measured
    // nothing and kept nowhere: for a container that places its texts before it measures them.
    void setSoUmaLinhaAteColocado(bool ligado) { m_soUmaLinha = ligado; }

protected:
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void construir();
    void guardarGlifos();
    // Lays the document out at the view's own width, unless it is laid out at it already.
    void acompanharALargura();
    // A digest of what the text's layout depends on, while the document holds what
    // `construir` wrote; empty otherwise.
    QByteArray chaveDasMedidas() const;

    Dados m_dados;
    QString m_prefixoDaCaixa;
    // Layouts ask the height at the same few widths many times, and each answer lays the
    // whole text out: kept per width until the text or its font changes.
    mutable QHash<int, int> m_alturas;
    mutable int m_arrumacoes = 0;
    bool m_soUmaLinha = false;
    // A copy of the text laid out at the widths asked once the view has its size, made once
    // until the text or its font changes: copying a long report again for each width cost as
    // much as laying it out.
    mutable std::unique_ptr<QTextDocument> m_copiaParaMedir;
    QString m_fontesDoTexto;
    mutable QByteArray m_chave;
    bool m_construindo = false;
    bool m_comoConstruido = false;
    void esquecerMedidas();
};
