#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/report/MarcasDoTexto.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/tasks/Tarefa.h"
#include "base/tasks/TextoEsperto.h"

struct Contato;

// The task edit form without its widgets: the phrase and the form's own copy of every field,
// which of the two counts (the phrase wins, except a date or recurrence set by hand), the
// cards' texts, the suggestions, the field editors' writes, the link field and saving.
// Nothing is stored until `guardar`; the form lives while the modal is open.
class FormularioDaTarefa final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormularioDaTarefa)

public:
    using Campo = EdicaoDeTarefa::Campo;
    using Escolha = EdicaoDeTarefa::EscolhaDeRepeticao;

    struct Estado
    {
        Tarefa tarefa;
        QString frase;
        std::optional<QDateTime> vence;
        bool comHora = false;
        Escolha repeticao = Escolha::nenhuma;
        int aCada = 7;
        QStringList tags;
        QString link;
        QString notas;
        QStringList anexos;
        bool dataNaMao = false;
        bool repeticaoNaMao = false;
        std::optional<Campo> editando;
        int tokenDaFrase = 0;
        QList<MarcasDoTexto::Sugestao> sugestoes;
        int sugestaoDestacada = 0;
        bool escolhaAberta = false;
        bool linkCopiado = false;
        bool escolhendoProjeto = false;
        bool escolhendoContato = false;
    };

    FormularioDaTarefa(const Tarefa &tarefa,
                       QStringList etiquetasConhecidas,
                       std::optional<QString> projetoDaTarefa,
                       std::function<QDateTime()> agora = {},
                       QObject *parent = nullptr);

    const Estado &estado() const { return m_e; }
    bool ehSecao() const { return m_e.tarefa.ehCabecalho(); }
    const std::optional<QString> &projetoDaTarefa() const { return m_projetoDaTarefa; }

    // --- the phrase and what counts
    void setFrase(const QString &frase);
    TextoEsperto::Resultado leitura() const;
    QString tituloEfetivo() const;
    std::optional<QDateTime> dataEfetiva() const;
    bool horaEfetiva() const;
    Escolha repeticaoEfetiva() const;
    // The interval saved for "every N days": the phrase's own when the recurrence comes from
    // the phrase, else the card's number (below 2 counts as 1).
    int aCadaEfetivo() const;
    QStringList tagsEfetivas() const;
    QString linkEfetivo() const;
    QString notasEfetivas() const;
    // The phrase holds only marks.
    bool faltaTitulo() const;
    // The warning shown under the cards while the phrase holds only marks.
    std::optional<QString> avisoDoTitulo() const;

    // The row to store, or nothing (with the beep) when the title is empty. Tells `guardada`.
    std::optional<Tarefa> guardar();

    // --- suggestions
    void atualizarSugestoes();
    void aplicarSugestao();
    // A click on a row: highlights it and applies it.
    void aplicarSugestao(int indice);
    // 1 next, -1 previous (wrapping), 2 apply, anything else closes the list; 0 does nothing.
    void pedidoNaEscolha(int pedido);

    // --- cards
    void abrirFicha(Campo campo);
    // A click: opens the card, or closes it when it is the open one.
    void clicarNaFicha(Campo campo);
    void fecharFicha();
    // Tab (1) and Shift-Tab (-1); past either end the phrase takes the keyboard back.
    void andarNasFichas(int passo);
    QString textoDaFicha(Campo campo) const;
    bool preenchida(Campo campo) const;
    QString textoDaData() const;
    QString textoDosAnexos() const;
    QString explicacaoDaRepeticao() const;
    // The short form of a link for its card.
    static QString encurtado(const QString &link);

    // --- field editors
    void escolherData(const QDateTime &data);
    void ligarHora(bool comHora);
    void tirarData();
    void escolherRepeticao(Escolha escolha);
    void setACada(int dias);
    // The tags text, split at commas, pieces trimmed of spaces and tabs, empty pieces dropped.
    static QStringList lerTags(const QString &texto);
    QString textoDasTags() const;
    void digitarTags(const QString &texto);
    // The notes field edits the form's own notes only; the phrase's notes join them at save.
    void setNotas(const QString &notas);
    // Appends each file path not already attached; a section takes none.
    void anexar(const QList<QUrl> &urls);
    void tirarAnexo(const QString &caminho);

    // --- link field
    void digitarLink(const QString &texto);
    // A choice of the project picker: a Diary day label or a project name.
    void linkar(const QString &texto);
    void escolherContato(const Contato &contato);
    void tirarOLink();
    // The effective link, to be put on the clipboard; marks it copied until `linkCopiado(false)`.
    QString copiarOLink();
    void setLinkCopiado(bool copiado);
    void setEscolhendoProjeto(bool escolhendo);
    void setEscolhendoContato(bool escolhendo);
    // Where the effective link leads, or nothing when it cannot be opened.
    std::optional<QUrl> enderecoDoLink() const;
    // The warning for a link that gives no address.
    std::optional<QString> avisoDoLink() const;

signals:
    // The row to store, for the editor that shows the form.
    void guardada(const Tarefa &tarefa);
    void mudou();

private:
    void trocar(const std::function<void(Estado &)> &mudar);
    std::optional<Escolha> escolhaDaFrase() const;

    Estado m_e;
    QStringList m_etiquetasConhecidas;
    std::optional<QString> m_projetoDaTarefa;
    // Tests inject the clock; the app's is the system's.
    std::function<QDateTime()> m_agora;
};
