// Accessible names in the language LanguageIndex; the look stays unchanged.
#include "app/MainWindowAccessibility.h"

#include "common/AccessibleTexts.h"
#include "ui_F_Sorvo.h"

void DescribeMainWindow(Ui::TFSorvo& ui)
{
    ui.BBInc->setAccessibleName(AccessibleText(atMoreTime));
    ui.BBDec->setAccessibleName(AccessibleText(atLessTime));
    // The display's name is the time it shows; this says what that time is.
    ui.LCD->setAccessibleDescription(AccessibleText(atDisplay));
    ui.LWeb->setAccessibleName(AccessibleLinkName(atWebLink, ui.LWeb->text()));
}
