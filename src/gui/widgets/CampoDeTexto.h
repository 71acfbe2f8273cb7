#pragma once

#include <functional>
#include <optional>

#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include "gui/widgets/CampoVim.h"

// The one multi-line text field: a CampoVim in a rounded container with the vim badge,
// growing with its text between a minimum and a maximum number of lines.
class CampoDeTexto : public QWidget
{
    Q_OBJECT

public:
    struct Opcoes
    {
        bool focarAoAparecer = false;
        QFont fonte;
        QSizeF recuo;
        qreal margemDaLinha = 0;
        int tokenDeFoco = 0;
        // Part of the options value the owner sets with each update; unset, Tab moves the focus.
        std::function<void()> aoTab;
        std::function<void()> aoShiftTab;
        bool nasceNavegando = false;
        std::optional<int> linhasMaximas;
        int linhasMinimas = 1;
        // Part of the options value; set, the height is tracked and reported.
        std::function<void()> aoMudarAltura;
    };

    struct Medida
    {
        QString texto;
        qreal largura = 0;
        qreal altura = 0;
    };

    struct Coordenador
    {
        int ultimoToken = 0;
        std::optional<Medida> ultimaMedida;
        // Part of the options value the owner sets with each update; unset, Tab moves the focus.
        std::function<void()> aoTab;
        std::function<void()> aoShiftTab;
        // Part of the options value; set, the height is tracked and reported.
        std::function<void()> aoMudarAltura;
        qreal alturaDoTexto = 0;
        QPointer<SeloDoModoVim> selo;

        // Shift-Tab in insert mode: takes up to four blanks (or one tab) off the caret's line.
        static void tirarRecuo(CampoVim *de);
    };

    explicit CampoDeTexto(const QString &texto, Opcoes opcoes, QWidget *parent = nullptr);

    QString texto() const { return m_texto; }
    // The owner's text; replacing it is not an edit (no textoMudou).
    void setTexto(const QString &texto);
    // The owner's view was evaluated again: options, the vim setting, the text, the focus token.
    void atualizar(const Opcoes &opcoes);
    void atualizar();

    CampoVim *campoVim() const { return m_vim; }
    SeloDoModoVim *selo() const { return m_selo; }
    const Coordenador &coordenador() const { return m_coord; }
    int larguraDaBorda() const { return m_larguraDaBorda; }
    QColor corDaBorda() const { return m_corDaBorda; }

    // The sizing hook: the height for a proposed width, or nothing when the field does not
    // size itself.
    std::optional<QSizeF> tamanhoPara(qreal largura);

    static void mostrar(ModoVim modo, bool vim, SeloDoModoVim *selo, CampoDeTexto *caixa);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textoMudou(const QString &texto);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seguirOVim();
    bool temOTeclado() const;
    void definirBorda(int largura, const QColor &cor);
    void posicionarSelo();
    void aoMudarOTexto();
    bool tabular(bool paraTras);
    static bool vimModeNasPreferencias();

    QString m_texto;
    Opcoes m_opcoes;
    Coordenador m_coord;
    CampoVim *m_vim = nullptr;
    SeloDoModoVim *m_selo = nullptr;
    QWidget *m_borda = nullptr;
    int m_larguraDaBorda = 0;
    QColor m_corDaBorda;
    bool m_pondoTexto = false;
};
