// The alarm notice window TFSorvo2: created hidden at start-up, shown modally
// when the countdown reaches zero. Showing it plays the alarm sound, posts a
// desktop notification and forces the window to the foreground.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFSorvo2;
}

class TFSorvo2 : public QDialog
{
    Q_OBJECT

public:
    // The caption is copied from mainWindow now and not updated later.
    explicit TFSorvo2(QWidget* mainWindow);
    ~TFSorvo2() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(QWidget* mainWindow);
    void FormShow();

    std::unique_ptr<Ui::TFSorvo2> m_ui;
};
