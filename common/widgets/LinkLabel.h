// A label that looks and acts like a link: blue (0x0000FF), underlined, a
// pointing-hand cursor, and a clicked() signal on a left click. When it has
// the keyboard focus it shows a dotted focus frame, so that a keyboard
// user sees where Space or Enter will act; otherwise it looks like plain text.
#pragma once

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
