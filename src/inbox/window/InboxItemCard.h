#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>

#include "inbox/clients/InboxAPI.h"

class DictationModel;
class InboxModel;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace CartaoDoInbox {

// Opens "quenvar://thread/<key>" (the key as stored, not encoded) through the desktop, which
// hands our own scheme back to the application; nothing when the text is no valid URL.
void abrirThread(const QString &thread);

// Word-wrapped text cut after `linhas` lines with "…" (0: no limit).
class TextoLimitado final : public QWidget
{
    Q_OBJECT

public:
    explicit TextoLimitado(int linhas, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    const QString &texto() const { return m_texto; }
    void setCor(const QColor &cor);
    // The lines drawn at this width, the last one cut when the text goes on.
    QStringList linhasMostradas(int largura) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int m_linhas;
    QString m_texto;
    QColor m_cor;
};

// The kind badge, the hand-off badge and the audio row, drawn by the card.

// The hand-off badge of an item handed to an agent: its text, colour, symbol and tooltip.
struct SeloDoAgente
{
    QString texto;
    // The words a screen reader says for the badge: its text without the symbols it shows.
    QString nome;
    QColor cor;
    QString simbolo;
    QString dica;
    // The thread a click opens; none: a click does nothing.
    std::optional<QString> thread;
};

class BotaoDoSelo final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BotaoDoSelo(QWidget *parent = nullptr);

    void setSelo(const SeloDoAgente &selo);
    const SeloDoAgente &selo() const { return m_selo; }
    // The badge's fill over the card, and the colour its symbol and text are drawn in.
    QColor fundo() const;
    QColor corDoTexto() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    SeloDoAgente m_selo;
};

class LinhaDoAudio final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LinhaDoAudio(QWidget *parent = nullptr);

    // Progress from 0 to 1; `minimo` the filled bar's least width (the playing stub).
    void mostrar(bool tocando, double progresso, const QString &tempo);
    const QString &tempo() const { return m_tempo; }
    bool tocando() const { return m_tocando; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool m_tocando = false;
    double m_progresso = 0;
    QString m_tempo;
};

// An item's picture, full width, scaled to fill and at most 160 px tall.
class QuadroDaImagem final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAlturaMaxima = 160;

    explicit QuadroDaImagem(QWidget *parent = nullptr);
    void setImagem(const QImage &imagem);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

signals:
    void clicado();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    QImage m_imagem;
};

// The placeholder of a picture not fetched yet: a faint box with a spinner and the file's name.
class EsperaDaImagem final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAltura = 120;

    explicit EsperaDaImagem(QWidget *parent = nullptr);
    void setNome(const QString &nome);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QLabel *m_nome;
};

} // namespace CartaoDoInbox

// One item of the inbox list: the kind badge and the hand-off badge, the content by kind, the
// caption, the phone's transcription, the meta line and the delete, dictate and migrate
// buttons; a lime border while the list's cursor is on it. It keeps nothing of its own: each
// `mostrar` draws the item, the flags the list gives and what the two models hold for it.
class InboxItemCard final : public QWidget
{
    Q_OBJECT

public:
    InboxItemCard(InboxModel &model, DictationModel &dictation, QWidget *parent = nullptr);

    void mostrar(const InboxWebItem &item, bool selected, bool deleteArmed, bool playing);
    const InboxWebItem &item() const { return m_item; }
    bool selected() const { return m_selected; }

    // The picture's placeholder while it shows, for the list to ask for the picture when it
    // comes into view; else null.
    QWidget *esperaDaImagem() const;

    // Minutes and seconds of a time in seconds, rounded half away from zero: 65.4 is "1:05",
    // 3600 is "60:00"; a time that is no finite number reads "0:00".
    static QString fmtTime(double segundos);
    // "HH:mm" in the machine's time zone: the one formatter of the cards.
    static QString hourFmt(const QDateTime &momento);
    // The kind badge's colour: orange "audio", blue "url", purple "image", green "text", gray
    // any other kind (compared case included).
    static QColor kindColor(const QString &kind);
    // The kind's badge, in the interface's language; a kind the server adds later as it came.
    static QString kindLabel(const QString &kind);
    // The hand-off badge of the item, when it was handed to an agent.
    static std::optional<CartaoDoInbox::SeloDoAgente> selo(const DictationModel &dictation,
                                                           qint64 id);

    // For tests: the parts as drawn.
    QLabel *rotuloDoTipo() const { return m_tipo; }
    CartaoDoInbox::BotaoDoSelo *botaoDoSelo() const { return m_selo; }
    QWidget *conteudo() const { return m_conteudo; }
    CartaoDoInbox::TextoLimitado *legenda() const { return m_legenda; }
    QLabel *transcricao() const { return m_transcricao; }
    QLabel *meta() const { return m_meta; }
    QPushButton *botaoApagar() const { return m_apagar; }
    QToolButton *botaoDitar() const { return m_ditar; }
    QPushButton *botaoMigrar() const { return m_migrar; }

signals:
    void migrateRequested();
    void deleteRequested();
    // A single click on the card (not on one of its controls), and a double click.
    void clicado();
    void clicadoDuasVezes();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    enum class Forma { nenhuma, link, texto, audio, imagem, espera, video, arquivo };

    Forma formaDoItem() const;
    void refazerConteudo(Forma forma);
    void atualizarConteudo();
    void clicarNaImagem();

    InboxModel &m_model;
    DictationModel &m_dictation;
    InboxWebItem m_item;
    bool m_selected = false;
    bool m_deleteArmed = false;
    bool m_playing = false;
    Forma m_forma = Forma::nenhuma;

    QVBoxLayout *m_coluna;
    QLabel *m_tipo;
    CartaoDoInbox::BotaoDoSelo *m_selo;
    QWidget *m_conteudo = nullptr;
    CartaoDoInbox::TextoLimitado *m_legenda;
    QWidget *m_caixaDaTranscricao;
    QLabel *m_transcricao;
    QLabel *m_meta;
    QPushButton *m_apagar;
    QToolButton *m_ditar;
    QPushButton *m_migrar;
};
