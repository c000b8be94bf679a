#include "taskbar/Win7TaskBarProgressUnit.h"

#include <array>

namespace {

using sorvo::taskbar::ProgressFlag;

// The flag each style is sent as, indexed by the style's ordinal.
constexpr std::array<ProgressFlag, 5> kStyleFlags = {
    sorvo::taskbar::NoProgressFlag,    // tbpsNone
    sorvo::taskbar::IndeterminateFlag, // tbpsIndeterminate
    sorvo::taskbar::NormalFlag,        // tbpsNormal
    sorvo::taskbar::ErrorFlag,         // tbpsError
    sorvo::taskbar::PausedFlag,        // tbpsPaused
};

// A signed value widened to 64 bits with its sign, as the taskbar list takes it.
quint64 widened(int value)
{
    return static_cast<quint64>(static_cast<qint64>(value));
}

} // namespace

TWin7TaskProgressBar::TWin7TaskProgressBar(quintptr handle, std::shared_ptr<sorvo::taskbar::TaskbarList> list)
{
    if (handle == 0 || list == nullptr || !list->available())
        return;
    glHandle = handle;
    try {
        glTaskBarInterface = std::move(list);
        glTaskBarInterface->setProgressState(glHandle, sorvo::taskbar::NoProgressFlag);
        glMin = 0;
        glMax = 100;
        glValue = 10;
        glStyle = tbpsNormal;
        setStyle(tbpsNormal);
        // glVisible is still false: this takes the bar away again.
        setVisible(glVisible);
    } catch (...) {
        // A backend that fails while setting up leaves an inactive wrapper.
        glTaskBarInterface.reset();
    }
}

TWin7TaskProgressBar::~TWin7TaskProgressBar()
{
    if (glTaskBarInterface == nullptr)
        return;
    try {
        glTaskBarInterface->setProgressState(glHandle, sorvo::taskbar::NoProgressFlag);
    } catch (...) {
        // Nothing is reported; the bar goes with the window anyway.
    }
    glTaskBarInterface.reset();
}

void TWin7TaskProgressBar::setMax(int value)
{
    glMax = value;
    setProgress(glValue);
}

void TWin7TaskProgressBar::setProgress(int value)
{
    if (!active())
        return;
    glValue = value;
    if (!glMarquee)
        glTaskBarInterface->setProgressValue(glHandle, widened(value), widened(glMax));
}

void TWin7TaskProgressBar::setStyle(TTaskBarProgressStyle value)
{
    Q_ASSERT(value >= tbpsNone && value <= tbpsPaused);
    if (active())
        glTaskBarInterface->setProgressState(glHandle, kStyleFlags[value]);
    glStyle = value;
}

void TWin7TaskProgressBar::setVisible(bool value)
{
    if (value) {
        if (glStyle != tbpsNormal)
            setStyle(tbpsNormal);
    } else {
        setStyle(tbpsNone);
    }
    glVisible = value;
}

void TWin7TaskProgressBar::setMarquee(bool value)
{
    if (value) {
        setStyle(tbpsIndeterminate);
        glMarquee = true;
        return;
    }
    setStyle(tbpsNone);
    glMarquee = false;
    if (glVisible) {
        // The value held back while the marquee ran reaches the taskbar now.
        setProgress(glValue);
        setStyle(tbpsNormal);
    }
}
