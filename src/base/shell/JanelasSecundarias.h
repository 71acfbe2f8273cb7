#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class DemandsModel;

// A main-window controller opened in one of its secondary modes, as its table sees it.
class JanelaDeModoSecundario
{
public:
    virtual ~JanelaDeModoSecundario() = default;
    // Shows the window (re-reading its data); the first call builds it.
    virtual void show() = 0;
    // Closes it as the close button would.
    virtual void fechar() = 0;
    // The tags a custom view shows, in order.
    virtual QStringList etiquetasDaVisao() const = 0;
    // The window's own model, whose hooks the application wires.
    virtual DemandsModel *modelo() { return nullptr; }
};

// Which slice of the data a secondary window shows.
struct ModoSecundario
{
    enum class Tipo { checklist, visao, etiqueta, thread, dia };
    Tipo tipo = Tipo::checklist;
    QString valor;         // project, tag or thread key
    QStringList etiquetas; // a custom view's tags
    QDate dia;

    bool operator==(const ModoSecundario &) const = default;
};

// The tables of secondary windows, keyed by project, tag, thread key or day key. A window
// asked for again is brought back with its state; a custom view whose tags changed is
// closed and replaced. Main thread only.
class JanelasSecundarias final
{
public:
    // What the table reaches of the application; tests put their own in place.
    class Aplicacao
    {
    public:
        virtual ~Aplicacao() = default;
        // The window built for a mode.
        virtual std::unique_ptr<JanelaDeModoSecundario> criar(const ModoSecundario &modo) = 0;
        // Wires a new window's model to the application (the delegate's hook wiring).
        virtual void ligar(JanelaDeModoSecundario &janela) = 0;
        // Runs on the main queue after the current work (the checklist's "on screen" line).
        virtual void depois(std::function<void()> tarefa) = 0;
        // A custom view project's tags; nothing for a project of another kind.
        virtual std::optional<QStringList> etiquetasDaVisaoDe(const QString &projeto) = 0;
    };

    // A project's kind and tags as the registry and its .quenvar.json say them.
    static std::optional<QStringList> etiquetasDoRegistro(const QString &projeto);

    explicit JanelasSecundarias(std::shared_ptr<Aplicacao> aplicacao);
    ~JanelasSecundarias();

    // "dia-" and the day as "yyyy-MM-dd".
    static QString chaveDoDia(const QDate &dia);

    // A project's checklist, or its custom view when the project is of that kind.
    void abrirChecklist(const QString &projeto);
    void abrirVisao(const QString &projeto, const QStringList &etiquetas);
    void abrirEtiqueta(const QString &etiqueta);
    void abrirThreadEmFoco(const QString &chave);
    void abrirDiaEmFoco(const QDate &dia);

    using Tabela = std::map<QString, std::unique_ptr<JanelaDeModoSecundario>>;
    const Tabela &checklists() const { return m_checklists; }
    const Tabela &visoes() const { return m_visoes; }
    const Tabela &janelasDeEtiqueta() const { return m_etiquetas; }
    const Tabela &janelasDeThread() const { return m_threads; }
    const Tabela &janelasDeDia() const { return m_dias; }

private:
    JanelaDeModoSecundario &criar(Tabela &tabela, const QString &chave, const ModoSecundario &modo);
    bool mostrarSeHouver(Tabela &tabela, const QString &chave);

    std::shared_ptr<Aplicacao> m_aplicacao;
    Tabela m_checklists;
    Tabela m_visoes;
    Tabela m_etiquetas;
    Tabela m_threads;
    Tabela m_dias;
};
