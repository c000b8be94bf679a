// What tests/display/designer/IndicatorForm.ui holds: two segment displays,
// "clock" on the form and "turned" inside a group box, with the properties
// that the form sets. Every way of building the form must give these.
#pragma once

#include "display/OrvikLiquidIndicator.h"
#include "display/engine/IndicatorTypes.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvik::test {

struct FormProperty
{
    const char* control;
    const char* property;
    QVariant value;
};

inline std::vector<FormProperty> formProperties()
{
    return {
        {"clock", "SignNumber", 5},
        {"clock", "IndicatorWidth", 193},
        {"clock", "IndicatorHeight", 65},
        {"clock", "IndicatorGap", 4},
        {"clock", "Indicatorstring", QStringLiteral("00:00")},
        {"clock", "IndicatorKind", QVariant::fromValue(ik9segment)},
        {"clock", "OuterBevelWidth", 1},
        {"clock", "BevelColor", QVariant::fromValue(uint{clBtnFace})},
        {"clock", "BackColor", QVariant::fromValue(uint{clBtnFace})},
        {"clock", "NumberForeColor", QVariant::fromValue(uint{clWindowText})},
        {"clock", "NumberBackColor", QVariant::fromValue(uint{clBtnFace})},
        {"turned", "ColorScheme", QVariant::fromValue(csPlasma)},
        {"turned", "IndicatorAngle", 450},
        {"turned", "Indicatorstring", QStringLiteral("12:34")},
        {"turned", "InnerBevel", QVariant::fromValue(bkNone)},
        {"turned", "NumberForeColor1", QVariant::fromValue(uint{0x0000FF00})},
        {"turned", "IndicatorStyle", QVariant::fromValue(isThick)},
        {"turned", "MouseAction", QVariant::fromValue(maBoth)},
        {"turned", "TransparentMode", QVariant::fromValue(tmBackOnly)},
        {"turned", "MaterialShadowMode", QVariant::fromValue(msmLight)},
        {"turned", "MaterialMode", QVariant::fromValue(mmTile)},
        {"turned", "ForeMaterialMode", QVariant::fromValue(mmTile)},
    };
}

// Checks a built and loaded form against the .ui: the properties, the stored
// geometry and the back material (the 16 x 16 test picture, blue with yellow
// squares top left and bottom right).
inline void expectFormOfTwoDisplays(QWidget* form)
{
    ASSERT_NE(form, nullptr);
    for (const FormProperty& row : formProperties()) {
        SCOPED_TRACE(std::string(row.control) + "." + row.property);
        const auto* control = form->findChild<TOrvikLiquidIndicator*>(QString::fromLatin1(row.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property(row.property), row.value);
    }
    const auto* clock = form->findChild<TOrvikLiquidIndicator*>(QStringLiteral("clock"));
    const auto* turned = form->findChild<TOrvikLiquidIndicator*>(QStringLiteral("turned"));
    ASSERT_TRUE(clock && turned);
    EXPECT_EQ(clock->geometry(), QRect(8, 8, 193, 65));
    EXPECT_EQ(turned->size(), QSize(147, 147)) << "the bounding size of 172 x 36 at 45 degrees";
    EXPECT_EQ(turned->parentWidget()->objectName(), QStringLiteral("group"));
    const QImage back = turned->BackMaterial();
    ASSERT_EQ(back.size(), QSize(16, 16));
    EXPECT_EQ(QColor(back.pixel(0, 0)), QColor(0xE0, 0xC0, 0x40));
    EXPECT_EQ(QColor(back.pixel(12, 3)), QColor(0x30, 0x60, 0xA0));
    EXPECT_TRUE(turned->ForeMaterial().isNull());
}

} // namespace orvik::test
