// A taskbar list that records every call as a line of text ("state 7 2",
// "value 7 1/100"), so that tests compare whole call sequences at a glance.
#pragma once

#include "taskbar/TaskbarList.h"

#include <stdexcept>
#include <string>
#include <vector>

class RecordingTaskbarList : public sorvo::taskbar::TaskbarList
{
public:
    explicit RecordingTaskbarList(bool available = true) : m_available(available) {}

    bool available() const override { return m_available; }
    void setProgressValue(quintptr window, quint64 completed, quint64 total) override
    {
        record("value " + std::to_string(window) + " " + std::to_string(completed) + "/" +
               std::to_string(total));
    }
    void setProgressState(quintptr window, int flag) override
    {
        record("state " + std::to_string(window) + " " + std::to_string(flag));
    }

    // From the given call on (counting from 1), every call throws after recording.
    void failFromCall(int call) { m_failFrom = call; }

    std::vector<std::string> calls;

private:
    void record(std::string line)
    {
        calls.push_back(std::move(line));
        if (m_failFrom > 0 && static_cast<int>(calls.size()) >= m_failFrom)
            throw std::runtime_error("taskbar list failed");
    }

    bool m_available;
    int m_failFrom = 0;
};
