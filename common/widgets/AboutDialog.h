// The About dialog: title, version, freeware line, copyright year and the
// maker's web and e-mail links, in the language LanguageIndex. Built in code,
// shown modally and destroyed when it closes.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Shows the dialog centred over parent (or over the active window), and
// returns when it has closed.
void ShowAboutDialog(QWidget* parent = nullptr);

// The dialog itself; its controls carry object names (LTitle, LVersion,
// LFreeware, LCopyright, LWebCaption, LWeb, LEmailCaption, LEmail, BBOK,
// IIcon) so that tests and styles can find them.
class TFAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFAbout(QWidget* parent = nullptr);

public slots:
    void WebClick();   // opens the web label's caption
    void EmailClick(); // opens "mailto:" with the e-mail label's caption

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, QPoint position, const QFont& labelFont);
    QLabel* addLink(const char* name, const QString& text, QPoint position, void (TFAbout::*onClick)());
    void fitClientSize();
    void centreOver(QWidget* owner);

    QLabel* m_web = nullptr;
    QLabel* m_email = nullptr;
    QPushButton* m_ok = nullptr;
};
