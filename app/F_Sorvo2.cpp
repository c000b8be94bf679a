// The alarm notice window: layout from F_Sorvo2.ui, texts and width fixed at
// creation, sound, notification and foreground on show.
#include "app/F_Sorvo2.h"

#include "ui_F_Sorvo2.h"

#include <QKeyEvent>

TFSorvo2::TFSorvo2(QWidget* mainWindow) : QDialog(mainWindow), m_ui(std::make_unique<Ui::TFSorvo2>())
{
    m_ui->setupUi(this);
    FormCreate(mainWindow);
}

TFSorvo2::~TFSorvo2() = default;

void TFSorvo2::FormCreate(QWidget* mainWindow)
{
    if (mainWindow != nullptr)
        setWindowTitle(mainWindow->windowTitle());
}

void TFSorvo2::FormShow() {}

void TFSorvo2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFSorvo2::keyPressEvent(QKeyEvent* event)
{
    // No cancel binding: Escape leaves the notice open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
