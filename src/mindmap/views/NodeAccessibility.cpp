#include "mindmap/views/NodeAccessibility.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "base/config/Traducao.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
#include "mindmap/views/VuvudiriziNodeView.h"

namespace {

class NodeInterface final : public QAccessibleWidget
{
public:
    explicit NodeInterface(VuvudiriziNodeView *node)
        : QAccessibleWidget(node, QAccessible::TreeItem)
    {}

    const VuvudiriziNodeView *node() const
    {
        return static_cast<const VuvudiriziNodeView *>(widget());
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const NodeViewInputs &in = node()->inputs();
        QStringList parts{node()->cardStyle().displayTitle};
        if (node()->showsDetailLine())
            parts << *in.detalhe;
        if (in.showTaskCompleteness && in.taskStatus == NodeTaskStatus::checked)
            parts << ::tr(QStringLiteral("done"));
        return parts.join(QStringLiteral(", "));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const NodeViewInputs &in = node()->inputs();
        s.selectable = true;
        s.selected = in.isSelected;
        s.focusable = true;
        s.focused = in.isSelected && node()->isActiveWindow();
        s.editable = in.isEditing;
        if (in.layoutNode.childCount > 0) {
            s.expandable = true;
            s.expanded = in.layoutNode.isExpanded;
            s.collapsed = !in.layoutNode.isExpanded;
        }
        if (in.showTaskCompleteness) {
            s.checkable = true;
            s.checked = in.taskStatus == NodeTaskStatus::checked;
            s.checkStateMixed = in.taskStatus == NodeTaskStatus::partial;
        }
        return s;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("VuvudiriziNodeView"))
        return new NodeInterface(static_cast<VuvudiriziNodeView *>(object));
    if (className == QLatin1String("VuvudiriziCanvasView"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Tree);
    return nullptr;
}

NodeAccessibility::Listener &listener()
{
    static NodeAccessibility::Listener l;
    return l;
}

void tell(QAccessibleEvent &event)
{
    if (listener())
        listener()(event);
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace NodeAccessibility {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void selectionChanged(QWidget *node, bool selected)
{
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    if (selected) {
        QAccessibleEvent focus(node, QAccessible::Focus);
        tell(focus);
    }
    QAccessibleStateChangeEvent state(node, changed);
    tell(state);
    if (selected) {
        QAccessibleEvent selection(node, QAccessible::Selection);
        tell(selection);
    }
}

Listener setListener(Listener l)
{
    return std::exchange(listener(), std::move(l));
}

} // namespace NodeAccessibility
