#pragma once

#include <functional>
#include <map>
#include <memory>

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
    struct Ganchos
    {
        // Tests replace the window built for a mode; the application builds the real one.
        std::function<std::unique_ptr<JanelaDeModoSecundario>(const ModoSecundario &)> criar;
        // Wires a new window's model to the application (the delegate's hook wiring).
        std::function<void(JanelaDeModoSecundario &)> ligar;
        // Runs on the main queue after the current work (the checklist's "on screen" line).
        std::function<void(std::function<void()>)> depois;
        // Reads a project's kind and tags; the registry and its .quenvar.json unless set.
        std::function<std::optional<QStringList>(const QString &projeto)> etiquetasDaVisaoDe;
    };

    explicit JanelasSecundarias(Ganchos ganchos);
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

    Ganchos m_ganchos;
    Tabela m_checklists;
    Tabela m_visoes;
    Tabela m_etiquetas;
    Tabela m_threads;
    Tabela m_dias;
};
