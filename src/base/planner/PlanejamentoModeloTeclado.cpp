// The planner's keyboard: every key press of the window goes through `tecla`, which routes it
// by the planner's state (a panel that owns the keyboard, the open action menu, placing mode,
// the common keys, then the focused column) to one operation or field. Also the rows of an
// item's action menu, which the keyboard menu and the context menu share.

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

bool ehTexto(const Tecla &tecla, QLatin1String texto)
{
    return tecla.letra == texto;
}

bool paraBaixo(const Tecla &tecla)
{
    return tecla.eh(Tecla::baixo) || ehTexto(tecla, QLatin1String("j"));
}

bool paraCima(const Tecla &tecla)
{
    return tecla.eh(Tecla::cima) || ehTexto(tecla, QLatin1String("k"));
}

// The step `passos` away from `atual` in `ids`, held at both ends; with no current one (or one
// no longer listed) both directions land on the first.
std::optional<QString>
andarEm(const QStringList &ids, const std::optional<QString> &atual, int passos)
{
    if (ids.isEmpty())
        return atual;
    const qsizetype posicao = atual ? ids.indexOf(*atual) : -1;
    const qsizetype alvo = atual ? passos + posicao : passos - 1;
    return ids.at(std::clamp<qsizetype>(alvo, 0, ids.size() - 1));
}

} // namespace

bool PlanejamentoModelo::tecla(const Tecla &tecla, bool textoComFoco)
{
    // A panel or a text field owns the keyboard: a press neither counts nor cancels here.
    if (m_s.novoEvento || m_s.ligandoEvento || m_s.sincronizando || m_s.apagando || m_s.adiando
        || m_s.migrando || m_s.criandoItem || textoComFoco)
        return false;
    if (m_s.menuDaGrade)
        return teclaNoMenu(tecla, *m_s.menuDaGrade);
    if (tecla.letra != QLatin1String("d"))
        m_primeiroD.reset();
    if (m_s.colocando)
        return teclaNoCursor(tecla);
    if (teclaComum(tecla))
        return true;
    return m_s.foco == Foco::grade ? teclaNaGrade(tecla) : teclaNaLista(tecla);
}

bool PlanejamentoModelo::teclaNoCursor(const Tecla &tecla)
{
    if (paraBaixo(tecla))
        andarComCursor(1);
    else if (paraCima(tecla))
        andarComCursor(-1);
    else if (ehTexto(tecla, QLatin1String("J")))
        andarComCursor(2);
    else if (ehTexto(tecla, QLatin1String("K")))
        andarComCursor(-2);
    else if (tecla.retornoOuEnter())
        confirmarCursor();
    else if (tecla.eh(Tecla::esc)) {
        Estado novo = m_s;
        novo.colocando.reset();
        novo.foco = Foco::lista;
        definir(std::move(novo));
    }
    // Placing owns the keyboard: unlisted keys are swallowed.
    return true;
}

bool PlanejamentoModelo::teclaComum(const Tecla &tecla)
{
    if (ehTexto(tecla, QLatin1String("S")) && !m_s.editandoDuracao) {
        setSincronizando(true);
        return true;
    }
    if (tecla.eh(Tecla::tab)) {
        Estado novo = m_s;
        novo.editandoDuracao.reset();
        novo.foco = m_s.foco == Foco::lista ? Foco::grade : Foco::lista;
        if (novo.foco == Foco::grade && !novo.naGrade)
            novo.naGrade = pontoDePartidaNaGrade();
        definir(std::move(novo));
        return true;
    }
    if (tecla.eh(Tecla::esc) && !m_s.editandoDuracao) {
        setNaGrade(std::nullopt);
        return true;
    }
    return false;
}

bool PlanejamentoModelo::teclaNaDuracao(const Tecla &tecla, const QString &id)
{
    if (paraBaixo(tecla))
        redimensionar(id, 15);
    else if (paraCima(tecla))
        redimensionar(id, -15);
    else if (ehTexto(tecla, QLatin1String("J")))
        mover(id, 1);
    else if (ehTexto(tecla, QLatin1String("K")))
        mover(id, -1);
    else if (ehTexto(tecla, QLatin1String("e")))
        abrirEdicao(id);
    else if (tecla.retornoOuEnter() || tecla.eh(Tecla::esc))
        setEditandoDuracao(std::nullopt);
    // Editing a length owns the keyboard: unlisted keys are swallowed.
    return true;
}

bool PlanejamentoModelo::teclaNaGrade(const Tecla &tecla)
{
    if (m_s.editandoDuracao)
        return teclaNaDuracao(tecla, *m_s.editandoDuracao);

    if (ehTexto(tecla, QLatin1String("n")) || ehTexto(tecla, QLatin1String("o"))) {
        RascunhoDeEvento rascunho;
        rascunho.inicio = inicioDoNovoEvento();
        rascunho.duracao = kDuracaoNova;
        setNovoEvento(rascunho);
        return true;
    }
    if (!m_s.naGrade) {
        if (ehTexto(tecla, QLatin1String("j")) || ehTexto(tecla, QLatin1String("k"))) {
            setNaGrade(pontoDePartidaNaGrade());
            return true;
        }
        return false;
    }

    const QString id = *m_s.naGrade;
    const std::optional<Evento> e = evento(id);
    const QString &texto = tecla.letra;
    if (tecla.retornoOuEnter()) {
        if (e)
            bipar();
        else
            comecarAColocar(id);
        return true;
    }
    if (texto == QLatin1String("j")) {
        andarNaGrade(1);
    } else if (texto == QLatin1String("k")) {
        andarNaGrade(-1);
    } else if (texto == QLatin1String("J")) {
        mover(id, 1);
    } else if (texto == QLatin1String("K")) {
        mover(id, -1);
    } else if (texto == QLatin1String("e")) {
        setEditandoDuracao(id);
    } else if (texto == QLatin1String(".")) {
        abrirMenuDaGrade();
    } else if (texto == QLatin1String("L") || texto == QLatin1String("+")
               || texto == QLatin1String("=")) {
        redimensionar(id, 30);
    } else if (texto == QLatin1String("H") || texto == QLatin1String("-")) {
        redimensionar(id, -30);
    } else if (texto == QLatin1String("r")) {
        if (!e)
            return false;
        voltarAoHorarioDaAgenda(id);
    } else if (texto == QLatin1String("P")) {
        if (!e)
            return false;
        setLigandoEvento(e);
    } else if (texto == QLatin1String("p")) {
        if (e)
            bipar();
        else
            alternarAgenda(id);
    } else if (texto == QLatin1String("a")) {
        if (e)
            return false;
        alternarLancamento(id);
    } else if (texto == QLatin1String(" ")) {
        if (e || !tarefa(id))
            return false;
        alternarConclusao(id);
    } else if (texto == QLatin1String("m")) {
        if (e)
            return false;
        pedirMigracao(id);
    } else if (texto == QLatin1String("d")) {
        if (segundoD())
            setApagando(id);
    } else if (texto == QLatin1String("x")) {
        if (e)
            alternarForaDeHoje(id);
        else
            tirarDoHorario(id);
    } else {
        return false;
    }
    return true;
}

bool PlanejamentoModelo::teclaNaLista(const Tecla &tecla)
{
    const std::optional<QString> id = m_s.naLista;
    const QString &texto = tecla.letra;
    if (tecla.retornoOuEnter()) {
        if (id)
            comecarAColocar(*id);
        return true;
    }
    if (paraBaixo(tecla)) {
        andarNaLista(1);
        return true;
    }
    if (paraCima(tecla)) {
        andarNaLista(-1);
        return true;
    }
    if (texto == QLatin1String("n") || texto == QLatin1String("o")) {
        setCriandoItem(true);
        return true;
    }
    if (texto == QLatin1String("f")) {
        setMostrarForaDeHoje(!m_s.mostrarForaDeHoje);
        return true;
    }
    if (!id)
        return false;
    if (texto == QLatin1String(" ")) {
        if (!tarefa(*id))
            return false;
        alternarConclusao(*id);
    } else if (texto == QLatin1String("m")) {
        pedirMigracao(*id);
    } else if (texto == QLatin1String("p")) {
        pedirAdiamento(*id);
    } else if (texto == QLatin1String("x")) {
        alternarForaDeHoje(*id);
    } else if (texto == QLatin1String("P")) {
        const std::optional<Evento> e = evento(*id);
        if (!e)
            return false;
        setLigandoEvento(e);
    } else if (texto == QLatin1String("d")) {
        // Straight to the delete, unconfirmed: it takes plan-only items only and beeps for
        // anything else.
        if (segundoD())
            apagarItem(*id);
    } else {
        return false;
    }
    return true;
}

bool PlanejamentoModelo::segundoD()
{
    const QDateTime agoraMesmo = agora();
    if (m_primeiroD && m_primeiroD->msecsTo(agoraMesmo) < kEsperaDoSegundoDMs) {
        m_primeiroD.reset();
        return true;
    }
    m_primeiroD = agoraMesmo;
    return false;
}

bool PlanejamentoModelo::teclaNoMenu(const Tecla &tecla, const QString &id)
{
    const QList<AcaoDaGrade> linhas = acoesDaGrade(id);
    const int quantas = int(linhas.size());
    const auto fazer = [this](const AcaoDaGrade &linha) {
        // The menu closes first, so an action that opens a panel or another menu keeps it.
        setMenuDaGrade(std::nullopt);
        if (linha.fazer)
            linha.fazer();
    };
    if (tecla.eh(Tecla::esc) || tecla.letra == QLatin1String(".")) {
        setMenuDaGrade(std::nullopt);
    } else if (paraBaixo(tecla)) {
        setMenuEmFoco(std::min(m_s.menuEmFoco + 1, quantas - 1));
    } else if (paraCima(tecla)) {
        setMenuEmFoco(std::max(m_s.menuEmFoco - 1, 0));
    } else if (tecla.retornoOuEnter()) {
        if (m_s.menuEmFoco >= 0 && m_s.menuEmFoco < quantas)
            fazer(linhas.at(m_s.menuEmFoco));
    } else {
        const auto linha
            = std::find_if(linhas.begin(), linhas.end(), [&tecla](const AcaoDaGrade &a) {
                  return a.tecla && *a.tecla == tecla.letra;
              });
        if (linha != linhas.end())
            fazer(*linha);
        else
            bipar();
    }
    // The open menu owns the keyboard.
    return true;
}

void PlanejamentoModelo::andarNaLista(int passos)
{
    const QStringList ids = idsDaListaMostrada();
    if (!ids.isEmpty())
        setNaLista(andarEm(ids, m_s.naLista, passos));
}

void PlanejamentoModelo::andarNaGrade(int passos)
{
    const QStringList ids = naOrdemDaGrade();
    if (!ids.isEmpty())
        setNaGrade(andarEm(ids, m_s.naGrade, passos));
}

void PlanejamentoModelo::alternarConclusao(const QString &id)
{
    const std::optional<QString> lista = donoDaTarefa(id);
    if (!lista) {
        bipar();
        return;
    }
    const CaixaDeTarefas::Alternancia feita = CaixaDeTarefas::alternarConclusao(id, *lista);
    // The file did not take it (the task left that list, or the write failed): the reload
    // below shows the task as it stands.
    if (!feita.gravada)
        bipar();
    if (feita.proxima && aoGarantirDia)
        aoGarantirDia(*feita.proxima);
    recarregar();
}

void PlanejamentoModelo::pedirTarefa(const QString &id, std::optional<QString> Estado::*campo)
{
    if (!tarefa(id)) {
        bipar();
        return;
    }
    mudar(campo, std::optional<QString>(id));
}

void PlanejamentoModelo::pedirMigracao(const QString &id)
{
    pedirTarefa(id, &Estado::migrando);
}

void PlanejamentoModelo::pedirAdiamento(const QString &id)
{
    pedirTarefa(id, &Estado::adiando);
}

int PlanejamentoModelo::inicioDoNovoEvento() const
{
    std::optional<int> fim;
    if (m_s.naGrade) {
        if (const std::optional<Evento> e = evento(*m_s.naGrade)) {
            if (const std::optional<Horario> h = horario(*e))
                fim = h->fim;
        } else if (const std::optional<BlocoPlanejado> b = bloco(*m_s.naGrade)) {
            fim = b->inicio + b->duracao;
        }
    }
    if (fim)
        return std::min((*fim + 14) / 15 * 15, kUltimoInicio);
    if (ehHoje())
        return std::min((minutos(agora()) / kPasso + 1) * kPasso, kUltimoInicio);
    return kInicioEmOutroDia;
}

void PlanejamentoModelo::abrirMenuDaGrade()
{
    if (!m_s.naGrade) {
        bipar();
        return;
    }
    Estado novo = m_s;
    novo.menuEmFoco = 0;
    novo.menuDaGrade = m_s.naGrade;
    definir(std::move(novo));
}

QList<PlanejamentoModelo::AcaoDaGrade> PlanejamentoModelo::acoesDaGrade(const QString &id)
{
    // Every action reaches the model through a guard: a row run after the model is gone
    // does nothing.
    const auto noModelo = [vivo = QPointer<PlanejamentoModelo>(this)](
                              std::function<void(PlanejamentoModelo &)> acao) {
        return std::function<void()>([vivo, acao = std::move(acao)] {
            if (vivo)
                acao(*vivo);
        });
    };
    const auto linha = [](const QString &rotulo,
                          const std::optional<QString> &tecla,
                          const std::optional<QString> &visivel,
                          std::function<void()> fazer,
                          bool destrutiva = false,
                          bool separada = false) {
        return AcaoDaGrade{rotulo, tecla, visivel, destrutiva, separada, std::move(fazer)};
    };
    const auto mesma
        = [](const char *tecla) { return std::optional<QString>(QString::fromLatin1(tecla)); };

    const std::optional<Evento> e = evento(id);
    const std::optional<BlocoPlanejado> b = bloco(id);
    const bool ehTarefa = tarefa(id).has_value();

    QList<AcaoDaGrade> linhas;
    linhas.append(linha(traduzido(QStringLiteral("Editar…")),
                        mesma("e"),
                        mesma("e e"),
                        noModelo([id](PlanejamentoModelo &m) { m.abrirEdicao(id); })));
    linhas.append(linha(ehLivre(id) ? traduzido(QStringLiteral("Marcar como ocupado"))
                                    : traduzido(QStringLiteral("Marcar como livre")),
                        std::nullopt,
                        std::nullopt,
                        noModelo([id](PlanejamentoModelo &m) { m.alternarLivre(id); })));
    if (b) {
        const auto lancar = noModelo([id](PlanejamentoModelo &m) { m.alternarLancamento(id); });
        if (!b->naAgenda)
            linhas.append(linha(
                traduzido(QStringLiteral("Lançar na agenda")), mesma("a"), mesma("a"), lancar));
        else if (b->naAgenda->isEmpty())
            linhas.append(linha(
                traduzido(QStringLiteral("Não lançar na agenda")), mesma("a"), mesma("a"), lancar));
        const std::optional<AgendaDoGoogle::Calendario> pessoal = agendaPessoal();
        const bool naPessoal = b->calendario && !b->calendario->isEmpty() && pessoal
                               && *b->calendario == pessoal->id;
        linhas.append(linha(naPessoal
                                ? traduzido(QStringLiteral("Passar para a agenda de trabalho"))
                                : traduzido(QStringLiteral("Passar para a agenda pessoal")),
                            mesma("p"),
                            mesma("p"),
                            noModelo([id](PlanejamentoModelo &m) { m.alternarAgenda(id); })));
        if (ehTarefa) {
            linhas.append(
                linha(traduzido(QStringLiteral("Feita")),
                      mesma(" "),
                      traduzido(QStringLiteral("espaço")),
                      noModelo([id](PlanejamentoModelo &m) { m.alternarConclusao(id); })));
            linhas.append(linha(traduzido(QStringLiteral("Migrar…")),
                                mesma("m"),
                                mesma("m"),
                                noModelo([id](PlanejamentoModelo &m) { m.pedirMigracao(id); })));
            linhas.append(linha(traduzido(QStringLiteral("Adiar…")),
                                std::nullopt,
                                std::nullopt,
                                noModelo([id](PlanejamentoModelo &m) { m.pedirAdiamento(id); })));
        }
        linhas.append(linha(traduzido(QStringLiteral("Tirar do horário")),
                            mesma("x"),
                            mesma("x"),
                            noModelo([id](PlanejamentoModelo &m) { m.tirarDoHorario(id); }),
                            false,
                            true));
    }
    if (e) {
        if (foiRearranjado(id))
            linhas.append(
                linha(traduzido(QStringLiteral("Voltar ao que está na agenda")),
                      mesma("r"),
                      mesma("r"),
                      noModelo([id](PlanejamentoModelo &m) { m.voltarAoHorarioDaAgenda(id); })));
        // The event as it stands now, not as a later reload may have changed it.
        linhas.append(
            linha(traduzido(QStringLiteral("Associar a um projeto…")),
                  mesma("P"),
                  QStringLiteral("⇧P"),
                  noModelo([ev = *e](PlanejamentoModelo &m) { m.setLigandoEvento(ev); })));
        linhas.append(linha(traduzido(QStringLiteral("Tirar do plano — a agenda não muda")),
                            mesma("x"),
                            mesma("x"),
                            noModelo([id](PlanejamentoModelo &m) { m.alternarForaDeHoje(id); }),
                            false,
                            true));
    }
    if (!aSincronizar().isEmpty())
        linhas.append(linha(traduzido(QStringLiteral("Sincronizar…")),
                            mesma("S"),
                            mesma("S"),
                            noModelo([](PlanejamentoModelo &m) { m.setSincronizando(true); })));
    linhas.append(linha(traduzido(QStringLiteral("Apagar…")),
                        mesma("d"),
                        mesma("d d"),
                        noModelo([id](PlanejamentoModelo &m) { m.setApagando(id); }),
                        true));
    return linhas;
}
