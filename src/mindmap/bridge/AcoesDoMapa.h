#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "base/taskcolumn/AcoesDeTarefa.h"
#include "mindmap/bridge/AcaoDoMapa.h"

class TagsDaTarefa;
struct Tarefa;

// The actions the task map asks of one task of its project (tags, postpone, move), and the
// model the postpone and move popovers work on. Main thread only.
class AcoesDoMapa final : public QObject, public AcoesDeTarefa
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcoesDoMapa)

public:
    // The tag picker defaults to the shared one; it must outlive this object.
    explicit AcoesDoMapa(const QString &projeto,
                         TagsDaTarefa *etiquetas = nullptr,
                         QObject *parent = nullptr);

    const QString &projeto() const { return m_projeto; }

    std::optional<QString> adiando() const override { return m_adiando; }
    void setAdiando(const std::optional<QString> &id) override;
    std::optional<QString> migrando() const override { return m_migrando; }
    void setMigrando(const std::optional<QString> &id) override;
    // The tag picker was opened from this map and is meant to show over it.
    bool etiquetando() const { return m_etiquetando; }
    void setEtiquetando(bool valor);

    // Makes sure the journal day of a postponed task exists (the main window model's).
    // Set by the application's wiring, which runs without the main window in tests; an unset one
    // skips that step.
    std::function<void(const Tarefa &)> aoGarantirDia;
    // Sends a request text to a new thread: project, task title, text.
    std::function<void(const QString &, const QString &, const QString &)> aoMigrarParaThread;
    // After a postpone, a move or a tag change: the map reloads.
    std::function<void()> aoMudar;

    // Runs an action asked from the map on the open task with that id; a key of no open
    // task, or of a section header, beeps.
    void pedir(AcaoDoMapa acao, const QString &chave);

    std::optional<QString> titulo(const QString &id) const override;
    std::optional<QString> adiar(const QString &id, const QString &texto) override;
    void migrarParaThreadNova(const QString &id) override;
    void migrarParaProjeto(const QString &id, const QString &projeto) override;

signals:
    void adiandoChanged(const std::optional<QString> &id);
    void migrandoChanged(const std::optional<QString> &id);
    void etiquetandoChanged(bool valor);

private:
    std::optional<Tarefa> aberta(const QString &id) const;
    void mudou() const;

    QString m_projeto;
    TagsDaTarefa *m_etiquetas;
    std::optional<QString> m_adiando;
    std::optional<QString> m_migrando;
    bool m_etiquetando = false;
};
