#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/annotation/Anotacao.h"
#include "base/annotation/DocumentoDeAnotacoes.h"

// The state of one annotation window, shared by its canvas, toolbar and footer. Tool, colour,
// thickness and the two backgrounds are the user's preferences: read from UserDefaults when a
// state is made and written at every assignment, so the next window starts with them.
class EstadoDaImagem final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EstadoDaImagem)

public:
    struct Dados
    {
        FerramentaDeAnotacao ferramenta = FerramentaDeAnotacao::caneta;
        CorDeAnotacao cor = CorDeAnotacao::vermelho;
        int indiceDaEspessura = 1;
        DocumentoDeAnotacoes documento;
        QString texto;
        std::optional<QString> aviso;
        std::optional<QString> projeto;
        int tokenDoCampo = 0;
        QColor fundo;
        QColor fundoReserva;
    };

    explicit EstadoDaImagem(QObject *parent = nullptr);

    const Dados &dados() const { return m_dados; }
    FerramentaDeAnotacao ferramenta() const { return m_dados.ferramenta; }
    CorDeAnotacao cor() const { return m_dados.cor; }
    int indiceDaEspessura() const { return m_dados.indiceDaEspessura; }
    const DocumentoDeAnotacoes &documento() const { return m_dados.documento; }
    const QString &texto() const { return m_dados.texto; }
    const std::optional<QString> &aviso() const { return m_dados.aviso; }
    const std::optional<QString> &projeto() const { return m_dados.projeto; }
    int tokenDoCampo() const { return m_dados.tokenDoCampo; }
    const QColor &fundo() const { return m_dados.fundo; }
    const QColor &fundoReserva() const { return m_dados.fundoReserva; }

    // The five preferences are written even when the value does not change.
    void setFerramenta(FerramentaDeAnotacao ferramenta);
    void setCor(CorDeAnotacao cor);
    // Clamped to the thickness table.
    void setIndiceDaEspessura(int indice);
    void setFundo(const QColor &fundo);
    void setFundoReserva(const QColor &fundoReserva);

    void setDocumento(const DocumentoDeAnotacoes &documento);
    // Changes a copy of the document and publishes it: the marks are shared, so the copy is cheap.
    template <typename F>
    void mudarDocumento(F &&mudanca)
    {
        DocumentoDeAnotacoes copia = m_dados.documento;
        mudanca(copia);
        setDocumento(copia);
    }
    void setTexto(const QString &texto);
    void setAviso(const std::optional<QString> &aviso);
    void setProjeto(const std::optional<QString> &projeto);
    void setTokenDoCampo(int token);

    // The UserDefaults keys of the five preferences.
    static const QStringList &chavesDasPreferencias();

    // Stroke widths in points, by index.
    static const QList<qreal> &espessuras();
    qreal espessura() const;
    // Unsent work: a mark, or a note that is more than white space.
    bool temRascunho() const;

    // "#RRGGBB" of the colour in sRGB; alpha is dropped.
    static QString hex(const QColor &cor);
    // The opaque sRGB colour of six hexadecimal digits, "#" and spaces around them ignored.
    static std::optional<QColor> cor(const QString &hex);

signals:
    void ferramentaMudou(FerramentaDeAnotacao ferramenta);
    void corMudou(CorDeAnotacao cor);
    void indiceDaEspessuraMudou(int indice);
    void documentoMudou();
    void textoMudou(const QString &texto);
    void avisoMudou();
    void projetoMudou();
    void tokenDoCampoMudou(int token);
    void fundoMudou(const QColor &fundo);
    void fundoReservaMudou(const QColor &fundoReserva);
    // After any of the above.
    void mudou();

private:
    Dados m_dados;
};
