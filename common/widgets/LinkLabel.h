// A label that looks and acts like a link: drawn in the palette's link colour
// (blue in a light palette, and one that reads on a dark or high-contrast
// palette, following the palette when it changes), underlined, a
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
    // Without text, as a form layout creates it.
    explicit LinkLabel(QWidget* parent = nullptr) : LinkLabel(QString(), parent) {}

    // Puts the label where its text starts at textOrigin (in the parent's
    // coordinates) and sizes it with room around the text for the focus
    // frame, so that the frame never crosses a letter or the underline.
    void placeText(QPoint textOrigin);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
