// The key filter of a keyboard link.
#include "common/widgets/KeyboardLink.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

class LinkKeyFilter : public QObject
{
public:
    LinkKeyFilter(QLabel* label, std::function<void()> open) : QObject(label), m_open(std::move(open)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Shift and the keypad flag are left out of the mask, so keypad Enter, which carries
        // KeypadModifier, still opens.
        const bool plain =
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        const bool opens =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // False passes the key on, so Tab still moves the focus; a held key opens once, as its
        // repeats are not acted on.
        if (!plain || !opens || key->isAutoRepeat())
            return false;
        m_open();
        return true;
    }

private:
    std::function<void()> m_open;
};

} // namespace

void makeKeyboardLink(QLabel* label, const QString& accessibleName, std::function<void()> open)
{
    label->setFocusPolicy(Qt::TabFocus);
    label->setAccessibleName(accessibleName);
    // The label is the filter's parent and deletes it, so no pointer is kept here.
    label->installEventFilter(new LinkKeyFilter(label, std::move(open)));
}
