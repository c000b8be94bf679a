// TWin7TaskProgressBar: a progress bar and its state on one window's taskbar
// button. A thin wrapper that remembers the last values, passes them on to the
// taskbar list and becomes a silent no-op where no taskbar is available.
#pragma once

#include "taskbar/TaskbarList.h"

#include <QtGlobal>
#include <memory>

class TWin7TaskProgressBar
{
public:
    // handle 0, or a list that is missing or not available, gives an inactive
    // wrapper: every field stays zero (Max reads 0) and nothing is ever sent.
    TWin7TaskProgressBar(quintptr handle, std::shared_ptr<sorvo::taskbar::TaskbarList> list);
    // Removes the bar from the button.
    virtual ~TWin7TaskProgressBar();

    TWin7TaskProgressBar(const TWin7TaskProgressBar&) = delete;
    TWin7TaskProgressBar& operator=(const TWin7TaskProgressBar&) = delete;

    int Max() const { return glMax; }
    // Recorded even while inactive; re-sends the current progress against it.
    void setMax(int value);
    quint8 Min() const { return glMin; }
    int Progress() const { return glValue; }
    // Ignored while inactive; stored but held back while Marquee is on.
    void setProgress(int value);
    bool Marquee() const { return glMarquee; }
    void setMarquee(bool value);
    TTaskBarProgressStyle Style() const { return glStyle; }
    // Recorded even while inactive.
    void setStyle(TTaskBarProgressStyle value);
    bool Visible() const { return glVisible; }
    void setVisible(bool value);

private:
    bool active() const { return glTaskBarInterface != nullptr && glHandle != 0; }

    quintptr glHandle = 0;
    quint8 glMin = 0;
    int glMax = 0;
    int glValue = 0;
    TTaskBarProgressStyle glStyle = tbpsNone;
    bool glVisible = false;
    bool glMarquee = false;
    // None while inactive.
    std::shared_ptr<sorvo::taskbar::TaskbarList> glTaskBarInterface;
};
