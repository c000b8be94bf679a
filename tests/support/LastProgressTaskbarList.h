// A taskbar list for tests that records the last progress and style sent.
#pragma once

#include "taskbar/TaskbarList.h"

#include <optional>

class LastProgressTaskbarList final : public sorvo::taskbar::TaskbarList
{
public:
    bool available() const override { return true; }
    void setProgressValue(int completed, int total) override
    {
        this->completed = completed;
        this->total = total;
    }
    void setProgressState(TTaskBarProgressStyle style) override { this->style = style; }

    int completed = -1;
    int total = -1;
    // None until a style is sent.
    std::optional<TTaskBarProgressStyle> style;
};
