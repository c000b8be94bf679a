// Accessible names in the language LanguageIndex; the look stays unchanged.
#include "app/MainWindowAccessibility.h"

#include "common/AccessibleTexts.h"
#include "common/widgets/KeyboardLink.h"
#include "ui_F_Sorvo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace {

// Qt presents a window that is a plain widget as a filler (QAccessible::Client);
// a screen reader expects a program's window to be a frame, and reads its
// title as its name. The children are the window's controls: a line drawn to
// divide them (a QFrame shaped as a line) says nothing and is left out.
class MainWindowAccessible : public QAccessibleWidget
{
public:
    explicit MainWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(controls().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = controls();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index))
                                                  : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() != nullptr && child->object()->isWidgetType()
                   ? int(controls().indexOf(static_cast<QWidget*>(child->object())))
                   : -1;
    }

private:
    QList<QWidget*> controls() const
    {
        QList<QWidget*> controls;
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* frame = qobject_cast<const QFrame*>(child);
            const bool line = frame != nullptr &&
                              (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
            if (!child->isWindow() && !line)
                controls.append(child);
        }
        return controls;
    }
};

QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TFSorvo") && object != nullptr && object->isWidgetType())
        return new MainWindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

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

void presentMainWindowAsFrame()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(mainWindowAccessible);
}

void describeMainWindow(QWidget* window, Ui::TFSorvo& ui, std::function<void()> openWebLink)
{
    ui.BBInc->setAccessibleName(accessibleText(atMoreTime));
    ui.BBDec->setAccessibleName(accessibleText(atLessTime));
    // The display's name is the time it shows; this says what that time is.
    ui.LCD->setAccessibleDescription(accessibleText(atDisplay));
    makeKeyboardLink(ui.LWeb, accessibleLinkName(atWebLink, ui.LWeb->text()), std::move(openWebLink));
    window->installEventFilter(new IconTextFollowsTitle(window));
}
