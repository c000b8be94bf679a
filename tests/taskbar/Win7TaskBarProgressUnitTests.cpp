// The wrapper's exact calls to the taskbar list and its properties, for the
// cases a desktop meets: no window, no taskbar, creation, values, marquee, the end.
#include "taskbar/Win7TaskBarProgressUnit.h"
#include "tests/support/RecordingTaskbarList.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Checks what TWin7TaskProgressBar sends and what its properties report, case by case.
// SendsExactlyTheseCalls builds a wrapper around a recording list, runs the case's act, reads the
// properties and then destroys the wrapper, because the destructor sends a call too. The record is
// compared in order, so an extra, missing or swapped call fails. createdThen puts the fixed
// creation and destruction calls around a case's own.
constexpr quintptr kWindow = 7;

// Filled by position: max and progress are both int, so rows with the two swapped would still
// compile.
struct Expected
{
    int max;
    int progress;
    TTaskBarProgressStyle style;
    bool visible;
    bool marquee;
};

struct WrapperCase
{
    const char* name;
    quintptr handle;
    bool available;
    std::function<void(TWin7TaskProgressBar&)> act;
    // Every call from creation through destruction.
    std::vector<std::string> calls;
    // The properties after act, before destruction.
    Expected after;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapperCase; failures then print the case's name.
void PrintTo(const WrapperCase& c, std::ostream* os)
{
    *os << c.name;
}

// Has to stay above kWrapperCases: createdThen copies it while that table is initialised, and
// globals of one source file are initialised in order of definition.
const std::vector<std::string> kCreation = {"state none", "state normal", "state none"};

std::vector<std::string> createdThen(std::vector<std::string> more, bool destroyed = true)
{
    auto all = kCreation;
    all.insert(all.end(), more.begin(), more.end());
    if (destroyed)
        all.push_back("state none");
    return all;
}

// Run on inactive wrappers, where Style goes to tbpsError yet ends as tbpsNormal after the visible
// and marquee steps, and Progress stays 0 despite the 5.
void everySetter(TWin7TaskProgressBar& bar)
{
    bar.setMax(181);
    bar.setProgress(5);
    bar.setStyle(tbpsError);
    bar.setVisible(true);
    bar.setMarquee(true);
    bar.setMarquee(false);
}

// An active wrapper starts at 10 of 100 without sending it, hence the 10/181 in
// MaxResendsTheLastValue.
const WrapperCase kWrapperCases[] = {
    // An inactive wrapper records Max and Style, ignores Progress and sends nothing.
    {"HandleZeroIsInactive", 0, true, everySetter, {}, {181, 0, tbpsNormal, true, false}},
    {"NoTaskbarIsInactive", kWindow, false, everySetter, {}, {181, 0, tbpsNormal, true, false}},
    {"HandleZeroStartsWithMaxZero",
     0,
     true,
     [](TWin7TaskProgressBar&) {},
     {},
     {0, 0, tbpsNone, false, false}},
    {"CreationLeavesNoBar",
     kWindow,
     true,
     [](TWin7TaskProgressBar&) {},
     createdThen({}),
     {100, 10, tbpsNone, false, false}},
    {"ProgressOneOfHundred",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) { bar.setProgress(1); },
     createdThen({"value 1/100"}),
     {100, 1, tbpsNone, false, false}},
    {"StyleNormalShowsGreen",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         bar.setProgress(1);
         bar.setStyle(tbpsNormal);
     },
     createdThen({"value 1/100", "state normal"}),
     {100, 1, tbpsNormal, false, false}},
    {"EveryStyleIsSent",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         // tbpsNone comes twice: setStyle forwards a repeat, unlike setVisible in
         // VisibleShowsNormalOnce.
         for (auto style : {tbpsIndeterminate, tbpsNormal, tbpsError, tbpsPaused, tbpsNone, tbpsNone})
             bar.setStyle(style);
     },
     createdThen(
         {"state indeterminate", "state normal", "state error", "state paused", "state none", "state none"}),
     {100, 10, tbpsNone, false, false}},
    {"MaxResendsTheLastValue",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) { bar.setMax(181); },
     createdThen({"value 10/181"}),
     {181, 10, tbpsNone, false, false}},
    {"MaxAfterProgressResendsIt",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         bar.setProgress(1);
         bar.setMax(181);
     },
     createdThen({"value 1/100", "value 1/181"}),
     {181, 1, tbpsNone, false, false}},
    {"NegativeProgressIsPassedOn",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) { bar.setProgress(-1); },
     createdThen({"value -1/100"}),
     {100, -1, tbpsNone, false, false}},
    {"VisibleShowsNormalOnce",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         bar.setVisible(true);
         bar.setVisible(true);
         bar.setVisible(false);
     },
     createdThen({"state normal", "state none"}),
     {100, 10, tbpsNone, false, false}},
    {"MarqueeHoldsValuesBackUntilOff",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         // While the marquee runs, 50 and 200 are only stored. Turning it off sends none, then the
         // single value 50/200, then normal, because Visible is still true.
         bar.setVisible(true);
         bar.setMarquee(true);
         bar.setProgress(50);
         bar.setMax(200);
         bar.setMarquee(false);
     },
     createdThen({"state normal", "state indeterminate", "state none", "value 50/200", "state normal"}),
     {200, 50, tbpsNormal, true, false}},
    {"MarqueeOffWhileHiddenShowsNothing",
     kWindow,
     true,
     [](TWin7TaskProgressBar& bar) {
         // With Visible false, ending the marquee sends none and stops there: Progress keeps 50,
         // but no value call goes out.
         bar.setMarquee(true);
         bar.setProgress(50);
         bar.setMarquee(false);
     },
     createdThen({"state indeterminate", "state none"}),
     {100, 50, tbpsNone, false, false}},
};

class TaskbarWrapper : public ::testing::TestWithParam<WrapperCase>
{
};

TEST_P(TaskbarWrapper, SendsExactlyTheseCalls)
{
    const WrapperCase& c = GetParam();
    // Shared with the wrapper, so the record can still be read once the wrapper is gone.
    auto list = std::make_shared<RecordingTaskbarList>(c.available);
    {
        TWin7TaskProgressBar bar(c.handle, list);
        EXPECT_EQ(bar.Min(), 0);
        c.act(bar);
        EXPECT_EQ(bar.Max(), c.after.max);
        EXPECT_EQ(bar.Progress(), c.after.progress);
        EXPECT_EQ(bar.Style(), c.after.style);
        EXPECT_EQ(bar.Visible(), c.after.visible);
        EXPECT_EQ(bar.Marquee(), c.after.marquee);
    }
    EXPECT_EQ(list->calls, c.calls);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TaskbarWrapper, ::testing::ValuesIn(kWrapperCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskbarWrapperFailure, MissingListIsInactive)
{
    // The handle is nonzero here, so the null list alone has to make the wrapper inactive.
    TWin7TaskProgressBar bar(kWindow, nullptr);
    everySetter(bar);
    EXPECT_EQ(bar.Progress(), 0);
}

} // namespace
