#include "base/tasks/TagsDaTarefa.h"

#include <algorithm>

#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"

TagsDaTarefa::TagsDaTarefa(QObject *parent)
    : QObject(parent)
{}

TagsDaTarefa &TagsDaTarefa::shared()
{
    static TagsDaTarefa *const instancia = new TagsDaTarefa;
    return *instancia;
}

void TagsDaTarefa::mudar(const Estado &novo)
{
    if (novo == m_estado)
        return;
    m_estado = novo;
    emit mudou();
}

void TagsDaTarefa::setBusca(const QString &busca)
{
    if (busca == m_estado.busca)
        return;
    Estado novo = m_estado;
    novo.busca = busca;
    novo.emFoco = 0;
    mudar(novo);
}

void TagsDaTarefa::pedirFocoDeNovo()
{
    Estado novo = m_estado;
    ++novo.pedirFoco;
    mudar(novo);
}

QList<Etiquetas::Etiqueta> TagsDaTarefa::linhas() const
{
    const QString espacado
        = Utils::Strings::trimmedBy(m_estado.busca, [](QChar c) { return c == u' ' || c == u'\t'; });
    const QString consulta = Utils::Strings::trimmedBy(Dobra::simples(espacado), [](QChar c) { return c == u'#'; });
    QList<Etiquetas::Etiqueta> lista;
    for (const Etiquetas::Etiqueta &tag : m_estado.todas) {
        if (consulta.isEmpty() || Dobra::simples(tag.nome).contains(consulta))
            lista.append(tag);
    }
    std::stable_partition(lista.begin(), lista.end(), [this](const Etiquetas::Etiqueta &tag) {
        return m_estado.marcadas.contains(tag.nome);
    });
    return lista;
}

std::optional<QString> TagsDaTarefa::nomeNovo() const
{
    const QString nome = Etiquetas::normalizado(m_estado.busca);
    if (nome.isEmpty())
        return std::nullopt;
    for (const Etiquetas::Etiqueta &tag : m_estado.todas) {
        if (tag.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    return nome;
}

void TagsDaTarefa::abrir(const Tarefa &tarefa, const QString &projeto, bool noPainel)
{
    m_tarefaId = tarefa.id;
    m_projeto = projeto;
    Estado novo = m_estado;
    novo.noPainel = noPainel;
    novo.titulo = tarefa.titulo;
    novo.marcadas = tarefa.tags.value_or(QStringList());
    novo.todas = Etiquetas::todas();
    novo.busca.clear();
    novo.emFoco = 0;
    novo.aberta = true;
    mudar(novo);
}

void TagsDaTarefa::fechar()
{
    Estado novo = m_estado;
    novo.aberta = false;
    novo.noPainel = false;
    mudar(novo);
}

void TagsDaTarefa::mover(int passo)
{
    const int n = int(linhas().size()) + (nomeNovo() ? 1 : 0);
    if (n == 0)
        return;
    Estado novo = m_estado;
    novo.emFoco = std::clamp(novo.emFoco + passo, 0, n - 1);
    mudar(novo);
}

void TagsDaTarefa::confirmar()
{
    const std::optional<QString> nome = nomeNovo();
    if (nome && m_estado.emFoco == 0) {
        Etiquetas::criar(*nome);
        Estado novo = m_estado;
        novo.todas = Etiquetas::todas();
        mudar(novo);
        alternar(*nome);
        setBusca(QString());
        return;
    }
    const int i = m_estado.emFoco - (nome ? 1 : 0);
    const QList<Etiquetas::Etiqueta> lista = linhas();
    if (i >= 0 && i < lista.size())
        alternar(lista.at(i).nome);
    else
        Bipe::tocar();
}

void TagsDaTarefa::alternar(const QString &nome)
{
    if (!m_tarefaId || !m_projeto) {
        Bipe::tocar();
        return;
    }
    std::optional<QStringList> marcadas;
    // The row is read and written as one change, so nothing another thread writes falls between.
    CaixaDeTarefas::comoDono([&] {
        const std::optional<CaixaDeTarefas::Mapa> mapa = CaixaDeTarefas::lido();
        const QList<Tarefa> lista = mapa ? mapa->value(*m_projeto) : QList<Tarefa>();
        const auto it = std::find_if(lista.cbegin(), lista.cend(), [this](const Tarefa &row) {
            return row.id == *m_tarefaId;
        });
        if (!mapa || !mapa->contains(*m_projeto) || it == lista.cend())
            return;
        Tarefa tarefa = *it;
        QStringList tags = tarefa.tags.value_or(QStringList());
        const qsizetype at = tags.indexOf(nome);
        if (at >= 0)
            tags.removeAt(at);
        else
            tags.append(nome);
        tarefa.tags = tags.isEmpty() ? std::nullopt : std::optional<QStringList>(tags);
        CaixaDeTarefas::guardar(tarefa, *m_projeto);
        marcadas = tags;
    });
    if (!marcadas) {
        Bipe::tocar();
        return;
    }

    Estado novo = m_estado;
    novo.marcadas = *marcadas;
    mudar(novo);
    if (aoMudar)
        aoMudar();
}
