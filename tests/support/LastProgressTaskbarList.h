// A taskbar list for tests that records the last progress and state sent.
#pragma once

#include "taskbar/TaskbarList.h"

#include <memory>

class LastProgressTaskbarList final : public sorvo::taskbar::TaskbarList
{
public:
    bool available() const override { return true; }
    void setProgressValue(quintptr, quint64 completed, quint64 total) override
    {
        this->completed = static_cast<qint64>(completed);
        this->total = static_cast<qint64>(total);
    }
    void setProgressState(quintptr, int flag) override { this->flag = flag; }

    qint64 completed = -1;
    qint64 total = -1;
    int flag = -1;
};
