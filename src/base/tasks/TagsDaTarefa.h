#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/tasks/Etiquetas.h"

struct Tarefa;

// The tag picker of one task: a search that doubles as the name of a new tag, the registered
// tags with the task's own listed first, and toggles written to the task store at once.
class TagsDaTarefa final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagsDaTarefa)

public:
    struct Estado
    {
        bool aberta = false;
        QString titulo;
        QStringList marcadas;
        QList<Etiquetas::Etiqueta> todas;
        QString busca;
        int emFoco = 0;
        int pedirFoco = 0;
        bool noPainel = false;

        bool operator==(const Estado &) const = default;
    };

    explicit TagsDaTarefa(QObject *parent = nullptr);

    static TagsDaTarefa &shared();

    const Estado &estado() const { return m_estado; }
    bool aberta() const { return m_estado.aberta; }
    bool noPainel() const { return m_estado.noPainel; }
    const QString &titulo() const { return m_estado.titulo; }
    const QStringList &marcadas() const { return m_estado.marcadas; }
    const QList<Etiquetas::Etiqueta> &todas() const { return m_estado.todas; }
    const QString &busca() const { return m_estado.busca; }
    int emFoco() const { return m_estado.emFoco; }
    int pedirFoco() const { return m_estado.pedirFoco; }
    const std::optional<QString> &tarefaId() const { return m_tarefaId; }
    const std::optional<QString> &projeto() const { return m_projeto; }

    // A different text moves the focus back to the first row.
    void setBusca(const QString &busca);
    // The main window typed into the search on the picker's behalf.
    void pedirFocoDeNovo();

    // The tags shown for the search, the task's own first.
    QList<Etiquetas::Etiqueta> linhas() const;
    // The tag a create row would make, or nothing when there is nothing new to create.
    std::optional<QString> nomeNovo() const;

    void abrir(const Tarefa &tarefa, const QString &projeto, bool noPainel);
    void fechar();
    void mover(int passo);
    void confirmar();

    // Called after every change written to the store; the opener sets it.
    std::function<void()> aoMudar;

signals:
    void mudou();

private:
    void alternar(const QString &nome);
    void mudar(const Estado &novo);

    Estado m_estado;
    std::optional<QString> m_tarefaId;
    std::optional<QString> m_projeto;
};
