#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"
#include "base/history/ThreadDeDemandas.h"
#include "base/kanban/Kanban.h"
#include "base/mainwindow/TiposDaJanela.h"
#include "base/projects/EdicaoDeProjeto.h"
#include "base/projects/ListaDeProjetos.h"

class DemandsModel;
struct MarcaDoProjeto;

// The project model's published fields: every change notifies its views through `mudou`.
// Columns: type, name, setter, value at construction.
#define QV_PROJETO_PUBLICADOS(X)                                                                   \
    X(std::optional<ListaDeProjetos::Resumo>,                                                      \
      confirmandoExclusaoDoProjeto,                                                                \
      setConfirmandoExclusaoDoProjeto,                                                             \
      std::nullopt)

// Its plain state: readable and writable, observed by nobody.
#define QV_PROJETO_SIMPLES(X)                                                                      \
    X(std::optional<QString>, projetoDaVisao, setProjetoDaVisao, std::nullopt)                     \
    X(std::optional<TiposDaJanela::CacheDoArquivado>,                                              \
      cacheDoArquivado,                                                                            \
      setCacheDoArquivado,                                                                         \
      std::nullopt)                                                                                \
    X(TiposDaJanela::NomesDoKanban, nomesDoKanban, setNomesDoKanban, {})

// The whole-project actions of one main window: the editor, deletion, archiving, the agent
// switch, the folder, the mind map, the board's cards and links and the hand-off summary. A
// subject beginning with "#" is a tag, never a project. The coordinator owns it; the window's
// subject, its threads and its notice stay there.
class ModeloDoProjeto final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDoProjeto)

public:
    explicit ModeloDoProjeto(DemandsModel &janela);
    ~ModeloDoProjeto() override;

    enum class Campo { QV_PROJETO_PUBLICADOS(QV_CAMPO_NOME) };

    QV_PROJETO_PUBLICADOS(QV_CAMPO_PUBLICADO)
    QV_PROJETO_SIMPLES(QV_CAMPO_SIMPLES)

    // The registry entry of the window's subject; nothing in a tag window.
    std::optional<ListaDeProjetos::Resumo> registroEmVista();
    void abrirEdicaoDoProjeto();
    void guardarProjetoEditado(const EdicaoDeProjeto::Dados &dados, const QString &nomeOriginal);
    // Nil: the window's subject.
    void pedirExclusaoDoProjeto(const std::optional<QString> &projeto);
    void excluirProjetoConfirmado();
    // The threads of the project, also under former or differently spelled names of its folder.
    QList<ThreadDeDemandas> threadsDoProjeto(const ListaDeProjetos::Resumo &projeto);
    QSet<QString> nomesDoProjeto(const ListaDeProjetos::Resumo &projeto);
    // Every row stored under the project's names, headers and done rows included.
    int tarefasDoProjeto(const ListaDeProjetos::Resumo &projeto);
    void alternarArquivamentoDoProjeto();
    void alternarIADoProjeto();
    // True without a project, an entry or a readable metadata file.
    bool projetoUsaIA();
    // Asked on every redraw of the list's header; cached per filtered project.
    bool projetoFiltradoArquivado();
    void abrirPastaDoProjeto();
    void copiarCaminhoDoProjeto();
    void abrirMapaMental();
    std::shared_ptr<LigacoesDoKanban> ligacoesDoKanban(const QString &projeto);
    // Answers at once with "" when no thread has the key; otherwise later, on the main
    // thread, with an agent's summary of the thread or, failing that, the thread's text.
    void resumirThread(const QString &chave, std::function<void(const QString &)> concluir);

signals:
    void mudou(ModeloDoProjeto::Campo campo);

private:
    QList<Kanban::Cartao> cartoesDoKanban(const ListaDeProjetos::Resumo &resumo);
    // The entry of the subject for the switches and openers; beeps and says so when none.
    std::optional<ListaDeProjetos::Resumo> registroOuRecusa();
    // Flips one switch of the project's mark and writes the mark back: the new value, or none
    // (beeped and said why) when the mark could not be read or written.
    std::optional<bool> alternarNaMarca(const QString &pasta, bool MarcaDoProjeto::*chave);
    QV_TROCA_DO_CAMPO

    struct Estado
    {
        QV_PROJETO_PUBLICADOS(QV_CAMPO_MEMBRO)
        QV_PROJETO_SIMPLES(QV_CAMPO_MEMBRO)
    };

    DemandsModel &m_janela;
    Estado m_e;
};
