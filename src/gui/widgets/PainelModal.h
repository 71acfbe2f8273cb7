#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

// A dialog laid over its window: on screen at once (no animation), moving with its window,
// and as tall as its content, growing or shrinking at its bottom edge as the content changes.
// One instance per place that shows dialogs; at most one panel each.
class PainelModal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelModal)

public:
    explicit PainelModal(QObject *parent = nullptr);
    ~PainelModal() override;

    // Set as the object name of every panel, so key handling can tell a panel's events apart.
    static QString identificador();

    // Shows `conteudo` (the panel takes ownership) over `janela`, else over the active
    // window, else over no window (centred on the screen).
    void mostrar(QWidget *conteudo, QWidget *janela = nullptr);
    void fechar();

    QWidget *painel() const { return m_painel; }
    QWidget *dona() const { return m_dona; }
    std::optional<double> ultimaAltura() const { return m_ultimaAltura; }

    // Where a panel of `tamanho` goes over a window whose frame is `pai`: centred across,
    // its top 18 % of the window's height below the window's top, at most 120 px.
    static QRect posicaoSobre(const QRect &pai, const QSize &tamanho);

    // A new measurement of the content's height. The first after showing is taken as it is;
    // changes under half a pixel are ignored; the rest move the bottom edge on the next turn
    // of the event loop.
    void acompanhar(double altura);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> m_painel;
    QPointer<QWidget> m_conteudo;
    QPointer<QWidget> m_dona;
    std::optional<double> m_ultimaAltura;
};

// The one panel a view shows at a time in its PainelModal, known by its kind and by the identity
// of the value it shows.
class PainelDaVez
{
public:
    explicit PainelDaVez(PainelModal &painel)
        : m_painel(painel)
    {}

    // The kind shown, empty with none.
    const QString &qual() const { return m_qual; }
    QWidget *conteudo() const { return m_conteudo; }

    enum class Troca { nenhuma, abriu, fechou };
    // Asked again for the identity shown, nothing changes. For another, the panel shown closes
    // and, unless `qual` is empty, the content `criar` makes opens over `janela`. `fechou`: a
    // panel closed and none took its place.
    Troca trocar(const QString &qual,
                 const QString &identidade,
                 const std::function<QWidget *()> &criar,
                 QWidget *janela);

private:
    PainelModal &m_painel;
    QString m_qual;
    QString m_identidade;
    QPointer<QWidget> m_conteudo;
};
