// Accessible names in the language LanguageIndex; the look stays unchanged.
#include "app/MainWindowAccessibility.h"

#include "common/AccessibleTexts.h"
#include "ui_F_Sorvo.h"

#include <QAccessible>

namespace {

// Qt names a minimised window by its icon text, which nothing else sets: the
// icon text follows the title, so that "Sorvo Timer [02:59]" is read while the
// countdown runs minimised. It starts following once assistive technology is
// active: until then nobody asks for the name, and leaving the icon text unset
// spares the X server and the window manager two property changes a second
// (taskbars show the title in its place).
class IconTextFollowsTitle : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit IconTextFollowsTitle(QWidget* window) : QObject(window), m_window(window)
    {
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            follow();
    }
    ~IconTextFollowsTitle() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_following && watched == m_window && event->type() == QEvent::WindowTitleChange)
            m_window->setWindowIconText(m_window->windowTitle());
        return false;
    }

private:
    // Once begun it goes on, so that the icon text is never left behind the title.
    void follow()
    {
        m_following = true;
        m_window->setWindowIconText(m_window->windowTitle());
    }

    QWidget* m_window;
    bool m_following = false;
};

} // namespace

void describeMainWindow(QWidget* window, Ui::TFSorvo& ui)
{
    ui.BBInc->setAccessibleName(accessibleText(atMoreTime));
    ui.BBDec->setAccessibleName(accessibleText(atLessTime));
    // The display's name is the time it shows; this says what that time is.
    ui.LCD->setAccessibleDescription(accessibleText(atDisplay));
    ui.LWeb->setAccessibleName(accessibleLinkName(atWebLink, ui.LWeb->text()));
    window->installEventFilter(new IconTextFollowsTitle(window));
}
