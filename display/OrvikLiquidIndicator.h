// TOrvikLiquidIndicator: a segment display as a Qt widget. It shows a text on
// seven-segment, nine-segment or 5 x 7 dot-matrix cells, turned by any angle,
// with bevels, colour schemes and materials; the control's size and its window
// shape follow the turned indicator.
//
// The public interface of the library Orvik::LiquidIndicator: the control, its
// properties and the enumerations they use. How the picture is made lives on
// the private side (TOrvikLiquidIndicatorPrivate), so that it can change without
// breaking programs built against the library.
#pragma once

#include "OrvikLiquidIndicatorTypes.h"
#include "orvik_liquidindicator_export.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class TOrvikLiquidIndicatorPrivate;

class ORVIK_LIQUIDINDICATOR_EXPORT TOrvikLiquidIndicator : public QWidget
{
    Q_OBJECT
    // Stored properties, in the order a stored form writes them.
    Q_PROPERTY(sorvo::display::TOVColorScheme ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(int SignNumber READ SignNumber WRITE setSignNumber)
    Q_PROPERTY(int IndicatorWidth READ IndicatorWidth WRITE setIndicatorWidth)
    Q_PROPERTY(int IndicatorHeight READ IndicatorHeight WRITE setIndicatorHeight)
    Q_PROPERTY(int IndicatorAngle READ IndicatorAngle WRITE setIndicatorAngle)
    Q_PROPERTY(int IndicatorGap READ IndicatorGap WRITE setIndicatorGap)
    Q_PROPERTY(QString Indicatorstring READ Indicatorstring WRITE setIndicatorstring)
    Q_PROPERTY(sorvo::display::TOVIndicatorKind IndicatorKind READ IndicatorKind WRITE setIndicatorKind)
    Q_PROPERTY(sorvo::display::TOVBevelKind InnerBevel READ InnerBevel WRITE setInnerBevel)
    Q_PROPERTY(sorvo::display::TOVBevelKind OuterBevel READ OuterBevel WRITE setOuterBevel)
    Q_PROPERTY(int InnerBevelWidth READ InnerBevelWidth WRITE setInnerBevelWidth)
    Q_PROPERTY(int OuterBevelWidth READ OuterBevelWidth WRITE setOuterBevelWidth)
    Q_PROPERTY(uint BevelColor READ BevelColor WRITE setBevelColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint NumberForeColor READ NumberForeColor WRITE setNumberForeColor)
    Q_PROPERTY(uint NumberForeColor1 READ NumberForeColor1 WRITE setNumberForeColor1)
    Q_PROPERTY(uint NumberBackColor READ NumberBackColor WRITE setNumberBackColor)
    Q_PROPERTY(sorvo::display::TOVIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE setIndicatorStyle)
    Q_PROPERTY(sorvo::display::TOVMouseAction MouseAction READ MouseAction WRITE setMouseAction)
    Q_PROPERTY(
        sorvo::display::TOVTransparentMode TransparentMode READ TransparentMode WRITE setTransparentMode)
    Q_PROPERTY(QImage BackMaterial READ BackMaterial WRITE setBackMaterial)
    Q_PROPERTY(QImage ForeMaterial READ ForeMaterial WRITE setForeMaterial)
    Q_PROPERTY(sorvo::display::TOVMaterialShadowMode MaterialShadowMode READ MaterialShadowMode WRITE
                   setMaterialShadowMode)
    Q_PROPERTY(sorvo::display::TOVMaterialMode MaterialMode READ MaterialMode WRITE setMaterialMode)
    Q_PROPERTY(
        sorvo::display::TOVMaterialMode ForeMaterialMode READ ForeMaterialMode WRITE setForeMaterialMode)

public:
    // The control's private deferred-rebuild message, posted to itself.
    static constexpr int CM_INDICATORREBUILD = 0xB065;

    // Called with the control as sender when the pointer enters or leaves.
    using TMouseInOutEvent = std::function<void(TOrvikLiquidIndicator* sender)>;

    explicit TOrvikLiquidIndicator(QWidget* parent = nullptr);
    ~TOrvikLiquidIndicator() override;

    // Ends the loading phase: from here on the size properties and ColorScheme
    // act at once. A holder calls it once, after setting the initial properties.
    void Loaded();
    // Ends loading of every control in a form that has not been loaded yet:
    // the form itself if it is a TOrvikLiquidIndicator, and all its
    // descendants, each by one call of Loaded. A program that builds its form
    // with uic (setupUi) or QUiLoader calls it once the form is built:
    //     ui.setupUi(this);
    //     TOrvikLiquidIndicator::finishLoading(this);
    static void finishLoading(QWidget* form);
    // Design mode: a control placed on a form in a form designer is ready
    // from creation, so the size properties and ColorScheme act at once.
    // Switching it on brings the drawing up to date as Loaded does.
    void setDesignMode(bool designing);
    bool designMode() const;
    // Ready: loaded (Imloaded) or in design mode. Until then SignNumber, the
    // three size properties and ColorScheme only store their values.
    bool isReady() const;

    // Colours are 0x00BBGGRR, red in the low byte; a high byte of 0xFF names a
    // system colour taken from the palette (0xFF00000F the button face).
    sorvo::display::TOVColorScheme ColorScheme() const;
    int SignNumber() const;
    int IndicatorWidth() const;
    int IndicatorHeight() const;
    // In tenths of a degree, counter-clockwise.
    int IndicatorAngle() const;
    int IndicatorGap() const;
    QString Indicatorstring() const;
    sorvo::display::TOVIndicatorKind IndicatorKind() const;
    sorvo::display::TOVBevelKind InnerBevel() const;
    sorvo::display::TOVBevelKind OuterBevel() const;
    int InnerBevelWidth() const;
    int OuterBevelWidth() const;
    uint BevelColor() const;
    uint BackColor() const;
    uint NumberForeColor() const;
    uint NumberForeColor1() const;
    uint NumberBackColor() const;
    sorvo::display::TOVIndicatorStyle IndicatorStyle() const;
    sorvo::display::TOVMouseAction MouseAction() const;
    sorvo::display::TOVTransparentMode TransparentMode() const;
    QImage BackMaterial() const;
    QImage ForeMaterial() const;
    sorvo::display::TOVMaterialShadowMode MaterialShadowMode() const;
    sorvo::display::TOVMaterialMode MaterialMode() const;
    sorvo::display::TOVMaterialMode ForeMaterialMode() const;

    // Setters refuse counts and sizes below 1 and ignore a value equal to the
    // current one (ColorScheme and the materials always act).
    virtual void setColorScheme(sorvo::display::TOVColorScheme value);
    virtual void setSignNumber(int value);
    virtual void setIndicatorWidth(int value);
    virtual void setIndicatorHeight(int value);
    virtual void setIndicatorAngle(int value);
    virtual void setIndicatorGap(int value);
    virtual void setIndicatorstring(const QString& value);
    virtual void setIndicatorKind(sorvo::display::TOVIndicatorKind value);
    virtual void setInnerBevel(sorvo::display::TOVBevelKind value);
    virtual void setOuterBevel(sorvo::display::TOVBevelKind value);
    virtual void setInnerBevelWidth(int value);
    virtual void setOuterBevelWidth(int value);
    virtual void setBevelColor(uint value);
    virtual void setBackColor(uint value);
    virtual void setNumberForeColor(uint value);
    virtual void setNumberForeColor1(uint value);
    virtual void setNumberBackColor(uint value);
    virtual void setIndicatorStyle(sorvo::display::TOVIndicatorStyle value);
    virtual void setMouseAction(sorvo::display::TOVMouseAction value);
    virtual void setTransparentMode(sorvo::display::TOVTransparentMode value);
    // A null image empties the material.
    virtual void setBackMaterial(const QImage& value);
    virtual void setForeMaterial(const QImage& value);
    virtual void setMaterialShadowMode(sorvo::display::TOVMaterialShadowMode value);
    virtual void setMaterialMode(sorvo::display::TOVMaterialMode value);
    virtual void setForeMaterialMode(sorvo::display::TOVMaterialMode value);

    const TMouseInOutEvent& onMouseEnter() const;
    void setOnMouseEnter(TMouseInOutEvent handler);
    const TMouseInOutEvent& onMouseExit() const;
    void setOnMouseExit(TMouseInOutEvent handler);

    // The pointer is over the control.
    bool Moused() const;
    // Loaded has run (design mode aside; see isReady).
    bool Imloaded() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::unique_ptr<TOrvikLiquidIndicatorPrivate> d_ptr;
    Q_DECLARE_PRIVATE(TOrvikLiquidIndicator)
};
