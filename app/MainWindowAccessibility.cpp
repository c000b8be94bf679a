// Accessible names in the language LanguageIndex; the look stays unchanged.
#include "app/MainWindowAccessibility.h"

#include "common/AccessibleTexts.h"
#include "ui_F_Sorvo.h"

namespace {

// Qt names a minimised window by its icon text, which nothing else sets: the
// icon text follows the title, so that "Sorvo Timer [02:59]" is read while the
// countdown runs minimised.
class IconTextFollowsTitle : public QObject
{
public:
    explicit IconTextFollowsTitle(QWidget* window) : QObject(window), m_window(window)
    {
        m_window->setWindowIconText(m_window->windowTitle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowTitleChange)
            m_window->setWindowIconText(m_window->windowTitle());
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void DescribeMainWindow(QWidget* window, Ui::TFSorvo& ui)
{
    ui.BBInc->setAccessibleName(AccessibleText(atMoreTime));
    ui.BBDec->setAccessibleName(AccessibleText(atLessTime));
    // The display's name is the time it shows; this says what that time is.
    ui.LCD->setAccessibleDescription(AccessibleText(atDisplay));
    ui.LWeb->setAccessibleName(AccessibleLinkName(atWebLink, ui.LWeb->text()));
    window->installEventFilter(new IconTextFollowsTitle(window));
}
