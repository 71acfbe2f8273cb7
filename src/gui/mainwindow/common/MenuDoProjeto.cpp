#include "gui/mainwindow/common/MenuDoProjeto.h"

#include <algorithm>

#include <QMenu>
#include <QToolButton>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/projects/VersoesDoChecklist.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

const QString kDiarioNoMenu = QStringLiteral("Diário");
const QString kSemProjetoNoMenu = QStringLiteral("Sem projeto");

bool menuComVersoes(ModeloDaColunaDaLista &m, const std::optional<QString> &assunto)
{
    if (!assunto)
        return false;
    if (*assunto == kSemProjetoNoMenu)
        return true;
    const auto registro = m.doProjeto().registroEmVista();
    if (!registro)
        return false;
    const auto marca = MarcaDoProjeto::ler(registro->pasta);
    return marca && marca->tipo == MarcaDoProjeto::Tipo::checklist;
}

} // namespace

namespace MenuDoProjeto {

QToolButton *botao(const QString &nome, ModeloDaColunaDaLista &modelo, QWidget *pai)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFixedSize(28, 28);
    botao->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("ellipsis"), CardParts::tom(pai, CardParts::Tom::secundario), 14));
    botao->setToolTip(traduzido(QStringLiteral("Ajustes do projeto")));
    botao->setAccessibleName(traduzido(QStringLiteral("Ajustes do projeto")));
    botao->setPopupMode(QToolButton::InstantPopup);
    botao->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto *menu = new QMenu(botao);
    menu->setObjectName(nome + QStringLiteral("Menu"));
    QObject::connect(
        menu, &QMenu::aboutToShow, menu, [menu, &modelo] { preencher(*menu, modelo); });
    botao->setMenu(menu);
    return botao;
}

void preencher(QMenu &menu, ModeloDaColunaDaLista &m)
{
    menu.clear();
    const std::optional<QString> assunto = m.colunaDeTarefas().projetoDaColuna();
    ModeloDaColunaDaLista *modelo = &m;

    menu.addAction(traduzido(QStringLiteral("Editar projeto…")), &menu, [modelo] {
        modelo->doProjeto().abrirEdicaoDoProjeto();
    });
    menu.addAction(traduzido(QStringLiteral("Abrir as tarefas como mapa mental")), &menu, [modelo] {
        modelo->doProjeto().abrirMapaMental();
    });
    menu.addAction(traduzido(QStringLiteral("Abrir as threads como Kanban")), &menu, [modelo] {
        modelo->colunaDeTarefas().abrirKanban();
    });
    if (assunto == kDiarioNoMenu) {
        menu.addAction(traduzido(QStringLiteral("Planejar o dia…")), &menu, [modelo] {
            const QDate dia
                = modelo->diaDaThread().value_or(modelo->ambiente().agora().toLocalTime().date());
            modelo->abrirPlanejamento(QDateTime(dia, QTime(0, 0)));
        });
    }
    QAction *concluidas = menu.addAction(traduzido(QStringLiteral("Mostrar tarefas concluídas")));
    concluidas->setCheckable(true);
    concluidas->setChecked(m.mostrarConcluidasNasTarefas());
    QObject::connect(concluidas, &QAction::toggled, &menu, [modelo](bool ligado) {
        modelo->setMostrarConcluidasNasTarefas(ligado);
    });

    if (menuComVersoes(m, assunto)) {
        QMenu *versoes = menu.addMenu(traduzido(QStringLiteral("Versões")));
        versoes->setObjectName(QStringLiteral("versoes"));
        versoes->addAction(traduzido(QStringLiteral("Salvar uma versão")), &menu, [modelo] {
            modelo->colunaDeTarefas().salvarVersaoDoChecklist();
        });
        QList<VersoesDoChecklist::Versao> guardadas = VersoesDoChecklist::versoes(*assunto);
        if (!guardadas.isEmpty()) {
            versoes->addSeparator();
            const DateFormatter quando = DateFormatter::daInterface(QStringLiteral("ddMMyyHHmm"));
            for (auto it = guardadas.crbegin(); it != guardadas.crend(); ++it) {
                const int itens = int(
                    std::count_if(it->tarefas.begin(), it->tarefas.end(), [](const Tarefa &t) {
                        return !t.ehCabecalho();
                    }));
                const QString nome = it->nome;
                versoes->addAction(
                    ::tr(QStringLiteral("%@ · %@ itens · %@"),
                         nome,
                         QString::number(itens),
                         quando.string(it->criadaEm)),
                    &menu,
                    [modelo, nome] { modelo->colunaDeTarefas().restaurarVersaoDoChecklist(nome); });
            }
        }
    }

    QAction *ia = menu.addAction(traduzido(QStringLiteral("A IA trabalha aqui")));
    ia->setCheckable(true);
    ia->setChecked(m.doProjeto().projetoUsaIA());
    QObject::connect(ia, &QAction::toggled, &menu, [modelo](bool) {
        modelo->doProjeto().alternarIADoProjeto();
    });
    menu.addSeparator();
    menu.addAction(traduzido(QStringLiteral("Abrir a pasta do projeto")), &menu, [modelo] {
        modelo->doProjeto().abrirPastaDoProjeto();
    });
    menu.addAction(traduzido(QStringLiteral("Abrir a pasta de referências")), &menu, [modelo] {
        modelo->abrirPastaDeReferencias();
    });
    menu.addSeparator();
    menu.addAction(traduzido(QStringLiteral("Excluir projeto…")), &menu, [modelo] {
        modelo->doProjeto().pedirExclusaoDoProjeto(std::nullopt);
    });
}

} // namespace MenuDoProjeto
