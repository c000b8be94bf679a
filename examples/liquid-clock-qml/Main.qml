// The clock's window: the time on a nine-segment display, the date on a dot
// matrix below it, and the seconds on a small turned display beside them.
import QtQuick
import Orvik.LiquidIndicator

Window {
    id: root

    // The time shown; while ticking, the clock follows the system's clock.
    property date shownTime: new Date()
    property bool ticking: true

    width: content.implicitWidth + 32
    height: content.implicitHeight + 32
    visible: true
    title: qsTr("Liquid clock")

    // The backdrop, an item of the scene (the turned display's see-through
    // background shows it), so that a grab of the scene holds it too.
    Rectangle {
        anchors.fill: parent
        color: "#24303c"
    }

    Timer {
        interval: 250
        repeat: true
        running: root.ticking
        onTriggered: root.shownTime = new Date()
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 16

        Column {
            spacing: 12

            LiquidIndicator {
                kind: LiquidIndicator.NineSegment
                cells: 8
                indicatorWidth: 312
                indicatorHeight: 64
                gap: 4
                colorScheme: LiquidIndicator.Plasma
                mouseAction: LiquidIndicator.HoverColor
                text: Qt.formatTime(root.shownTime, "hh:mm:ss")
            }

            LiquidIndicator {
                kind: LiquidIndicator.Matrix5x7
                cells: 10
                indicatorWidth: 312
                indicatorHeight: 40
                colorScheme: LiquidIndicator.Vorn
                outerBevel: LiquidIndicator.Sunken
                innerBevel: LiquidIndicator.NoBevel
                text: Qt.formatDate(root.shownTime, "ddd d MMM")
            }
        }

        LiquidIndicator {
            anchors.verticalCenter: parent.verticalCenter
            cells: 2
            indicatorWidth: 72
            indicatorHeight: 48
            angle: 20
            colorScheme: LiquidIndicator.Black
            transparentMode: LiquidIndicator.TransparentBackground
            text: Qt.formatTime(root.shownTime, "ss")
        }
    }
}
