#pragma once

#include <QAbstractButton>

class QToolButton;

// A project form's icon button: the project's effective glyph (its text) on a soft rounded box,
// 46 by 30. The project editor's button draws its own focus ring around the box, in a margin of
// 6, and chooses at the press of Space, Return or Enter, as the editor's other controls do; the
// new-project window's takes the style's ring and a button's own keys.
class BotaoDoIcone final : public QAbstractButton
{
public:
    enum class Anel { doEstilo, proprio };

    BotaoDoIcone(Anel anel, QWidget *pai);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    Anel m_anel;
};

namespace BotoesDoProjeto {

// A project form's "Avançado" switch, a flat checkable arrow and text in `fonte`, that opens
// the advanced fields.
QToolButton *avancado(const QFont &fonte, QWidget *pai);

} // namespace BotoesDoProjeto
