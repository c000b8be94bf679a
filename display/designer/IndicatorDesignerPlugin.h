// The Qt Designer plugin of TOrvikLiquidIndicator: puts the control into
// Designer's widget box (group "Display Widgets") and makes it for forms.
// Inside Designer the control is in design mode, so its size properties and
// ColorScheme act at once; QUiLoader, which loads the same plugin at run time,
// gets a control that ends its loading by itself once the form is read.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;

class IndicatorDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit IndicatorDesignerPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    // In Designer (initialised with its core) the new control is in design
    // mode; elsewhere (QUiLoader) it is an ordinary control still loading.
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    // A scheme chosen in the property editor replaces five colours of the
    // control; they are set again through the form, so that Designer counts
    // them as changed and saves them with the scheme (a form being read
    // records the scheme without applying it). A colour chosen through its
    // QColor view is set again through its number, and the view is left
    // unchanged, so that a form stores each colour once, as a number.
    void followPropertyEditor();
    void propertyEdited(const QString& property);

    QDesignerFormEditorInterface* m_core = nullptr;
    bool m_followingEditor = false;
};
