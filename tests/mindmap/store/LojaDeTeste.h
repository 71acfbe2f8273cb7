#pragma once

#include <memory>

#include <QList>
#include <QSignalSpy>
#include <QUuid>

#include "mindmap/layout/MedidorFixo.h"
#include "mindmap/store/AcessoDaLoja.h"
#include "mindmap/store/AgendadorDeAutosaveFalso.h"
#include "mindmap/store/UndoManager.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "support/TestHome.h"

// Node ids that read well in failures: 1, 2, ... in the last group.
inline QUuid idDeTeste(int n)
{
    return QUuid(uint(n), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

inline VuvudiriziNode
noDeTeste(int n, const QString &title, const QList<VuvudiriziNode> &children = {})
{
    VuvudiriziNode node = VuvudiriziNode::root(title);
    node.id = idDeTeste(n);
    node.children = children;
    return node;
}

inline QSet<QUuid> conjuntoDeIdsDeTeste(std::initializer_list<int> ns)
{
    QSet<QUuid> ids;
    for (const int n : ns)
        ids.insert(idDeTeste(n));
    return ids;
}

// Root 0 with A 1 (A1 11, A2 12), B 2 and C 3 (C1 31).
inline VuvudiriziNode arvoreDeTeste()
{
    return noDeTeste(
        0,
        QStringLiteral("Root"),
        {noDeTeste(1,
                   QStringLiteral("A"),
                   {noDeTeste(11, QStringLiteral("A1")), noDeTeste(12, QStringLiteral("A2"))}),
         noDeTeste(2, QStringLiteral("B")),
         noDeTeste(3, QStringLiteral("C"), {noDeTeste(31, QStringLiteral("C1"))})});
}

// The fields a spy heard of, in order.
inline QList<StoreField> camposOuvidos(const QSignalSpy &spy)
{
    QList<StoreField> fields;
    for (const QList<QVariant> &call : spy)
        fields.append(call.at(0).value<StoreField>());
    return fields;
}

// A store over a scratch home, preferences of its own, the fixed-width measurer and a note
// autosave whose time the test moves (`agendador`, the last store's).
class LojaDeTesteBase : public HomeTest
{
protected:
    std::unique_ptr<VuvudiriziStore> loja(const VuvudiriziNode &root = arvoreDeTeste(),
                                          bool startEditing = false,
                                          const QString &themeID = QStringLiteral("nord"),
                                          bool isDirty = false,
                                          qint64 contentRevision = 0,
                                          qint64 savedRevision = 0,
                                          const QUuid &documentID = QUuid::createUuid())
    {
        auto scheduler = std::make_unique<AgendadorDeAutosaveFalso>();
        agendador = scheduler.get();
        return std::make_unique<VuvudiriziStore>(
            VuvudiriziStore::Opening{.documentID = documentID,
                                     .root = root,
                                     .themeID = themeID,
                                     .isDirty = isDirty,
                                     .contentRevision = contentRevision,
                                     .savedRevision = savedRevision,
                                     .startEditing = startEditing},
            *preferencias,
            medidor,
            std::move(scheduler));
    }
    static QString titulo(const VuvudiriziStore &s, int n)
    {
        const std::optional<VuvudiriziNode> node = s.node(idDeTeste(n));
        return node ? node->title : QStringLiteral("<gone>");
    }

    std::unique_ptr<VuvudiriziUIPreferences> preferencias
        = VuvudiriziUIPreferences::withSuite(QStringLiteral("store-test"));
    MedidorFixo medidor;
    AgendadorDeAutosaveFalso *agendador = nullptr;
};
