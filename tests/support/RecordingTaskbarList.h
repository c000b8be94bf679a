// A taskbar list that records every call as a line of text ("state normal",
// "value 1/100"), so that tests compare whole call sequences at a glance.
#pragma once

#include "taskbar/TaskbarList.h"

#include <string>
#include <vector>

class RecordingTaskbarList : public sorvo::taskbar::TaskbarList
{
public:
    explicit RecordingTaskbarList(bool available = true) : m_available(available) {}

    bool available() const override { return m_available; }
    void setProgressValue(int completed, int total) override
    {
        calls.push_back("value " + std::to_string(completed) + "/" + std::to_string(total));
    }
    void setProgressState(TTaskBarProgressStyle style) override
    {
        static const char* const kNames[] = {"none", "indeterminate", "normal", "error", "paused"};
        calls.push_back(std::string("state ") + kNames[style]);
    }

    std::vector<std::string> calls;

private:
    bool m_available;
};
