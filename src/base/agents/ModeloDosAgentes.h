#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "base/agents/AgentesComFuncao.h"

// The working copy of the role agent being edited in the agents window.
class RascunhoDoAgente final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RascunhoDoAgente)

public:
    explicit RascunhoDoAgente(QObject *parent = nullptr);

    // The blank agent: nothing written, in the given place.
    static AgenteComFuncao emBranco(const AgenteComFuncao::Lugar &lugar
                                    = AgenteComFuncao::Lugar::global());

    const AgenteComFuncao &agente() const { return m_agente; }
    // The form's edits.
    void editar(const std::function<void(AgenteComFuncao &)> &mudar);
    const std::optional<QString> &aviso() const { return m_aviso; }
    void setAviso(const std::optional<QString> &aviso);
    // Grows at each load, so the instructions editor is made again for the new text.
    int geracao() const { return m_geracao; }
    const std::optional<AgenteComFuncao> &original() const { return m_original; }
    const AgenteComFuncao &base() const { return m_base; }

    // Loads a working copy.
    void abrir(const AgenteComFuncao &agente, const std::optional<AgenteComFuncao> &original);
    // Adopts the saved state; the editor is kept as it is.
    void guardou(const AgenteComFuncao &salvo);

    bool inalterado() const { return m_agente == m_base; }
    // A new agent with nothing written yet (name, description and instructions empty).
    bool vazio() const;

signals:
    void mudou();
    void carregou(int geracao);

private:
    AgenteComFuncao m_agente;
    std::optional<QString> m_aviso;
    int m_geracao = 0;
    std::optional<AgenteComFuncao> m_original;
    AgenteComFuncao m_base;
};

// The agents window's model: the role agents by place, the search, the one being edited, and
// the rule that pending edits are saved before the window moves on. Main thread; the folders
// are read in the background at each reload.
class ModeloDosAgentes final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDosAgentes)

public:
    using Lugar = AgenteComFuncao::Lugar;

    struct Grupo
    {
        Lugar lugar;
        QString titulo;
        QList<AgenteComFuncao> agentes;

        bool operator==(const Grupo &) const = default;
    };

    explicit ModeloDosAgentes(QObject *parent = nullptr);

    const QList<Grupo> &grupos() const { return m_grupos; }
    const QList<Lugar> &lugares() const { return m_lugares; }
    const std::optional<QString> &selecionado() const { return m_selecionado; }
    const QString &busca() const { return m_busca; }
    void setBusca(const QString &busca);
    bool apagando() const { return m_apagando; }
    void setApagando(bool apagando);
    int pedirFocoNaBusca() const { return m_pedirFocoNaBusca; }
    void focarNaBusca();
    int pedirFocoNoNome() const { return m_pedirFocoNoNome; }
    RascunhoDoAgente &rascunho() { return m_rascunho; }
    const RascunhoDoAgente &rascunho() const { return m_rascunho; }
    const std::optional<Lugar> &lugarEmFoco() const { return m_lugarEmFoco; }
    // Reloads under way (tests wait for them).
    int recarregando() const { return m_recarregando; }

    // Saves pending edits first; false when that failed and the working copy stays.
    bool sairDoRascunho();
    void abrir(const std::optional<Lugar> &lugar);
    QList<Grupo> gruposVisiveis() const;
    void andar(int passo);
    void escolher(const AgenteComFuncao &agente);
    void novo();
    bool guardar();
    void descartar();
    void apagar();

signals:
    void mudou();

private:
    void recarregar(std::function<void()> entao = {});
    void mostrar(const AgenteComFuncao &agente);
    void novoSemGuardar();

    QList<Grupo> m_grupos;
    QList<Lugar> m_lugares{Lugar::global()};
    std::optional<QString> m_selecionado;
    QString m_busca;
    bool m_apagando = false;
    int m_pedirFocoNaBusca = 0;
    int m_pedirFocoNoNome = 0;
    RascunhoDoAgente m_rascunho;
    std::optional<Lugar> m_lugarEmFoco;
    int m_recarregando = 0;
};
