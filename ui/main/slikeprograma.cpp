/*
 * Paints the program's icons and the tree background into pixmaps with QPainter at run time. Each
 * icon starts from a transparent square canvas, so only the drawn shapes are opaque. The logo
 * canvas is 64 pixels and the action icons are 32. The background is one fixed 400×300 picture,
 * and its light variant is the same scene under a white wash.
 */
#include "ui/main/slikeprograma.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rivomar {

namespace {

// The transparent fill is needed because a newly created QPixmap holds undefined contents.
QPixmap platno(int velicina = 32)
{
    QPixmap p(velicina, velicina);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QIcon IkonaPrograma()
{
    QPixmap p = platno(64);
    QPainter s(&p);
    s.setRenderHint(QPainter::Antialiasing);
    s.setBrush(QColor(0, 70, 140));
    s.setPen(Qt::NoPen);
    s.drawEllipse(2, 2, 60, 60);
    s.setPen(QPen(QColor(213, 255, 255), 5, Qt::SolidLine, Qt::RoundCap));
    // Three strokes are spaced 12 pixels apart. Each curve ends at its starting height, and its
    // control points pull it 8 pixels up and then 8 down into a wave.
    for (int y : {22, 34, 46}) {
        QPainterPath val;
        val.moveTo(12, y);
        val.cubicTo(24, y - 8, 36, y + 8, 52, y);
        s.drawPath(val);
    }
    return QIcon(p);
}

QIcon IkonaPopisa()
{
    QPixmap p = platno();
    QPainter s(&p);
    s.setPen(QPen(QColor(0, 0, 128), 2));
    s.setBrush(Qt::white);
    s.drawRect(5, 3, 22, 26);
    // Lines are drawn at y 9, 14 and 19, since the next step to 24 passes the limit of 23.
    for (int y = 9; y <= 23; y += 5)
        s.drawLine(9, y, 23, y);
    return QIcon(p);
}

QIcon IkonaNedostupno()
{
    QPixmap p = platno();
    QPainter s(&p);
    s.setRenderHint(QPainter::Antialiasing);
    s.setPen(QPen(QColor(160, 160, 160), 2));
    s.setBrush(QColor(235, 235, 235));
    s.drawRect(5, 3, 22, 26);
    // The red ring with a diagonal bar over the greyed sheet marks the action as unusable.
    s.setPen(QPen(QColor(200, 0, 0), 3));
    s.drawEllipse(6, 6, 20, 20);
    s.drawLine(9, 23, 23, 9);
    return QIcon(p);
}

QIcon IkonaPrikaza()
{
    QPixmap p = platno();
    QPainter s(&p);
    s.setPen(QPen(QColor(0, 0, 128), 2));
    s.setBrush(QColor(213, 255, 255));
    s.drawRect(3, 5, 26, 22);
    // The band sits one pixel inside the 2-pixel border along the top, like a window's title bar.
    s.fillRect(4, 6, 25, 5, QColor(0, 0, 128));
    return QIcon(p);
}

QIcon IkonaNeaktivno()
{
    QPixmap p = platno();
    QPainter s(&p);
    s.setPen(QPen(QColor(150, 150, 150), 2));
    s.setBrush(QColor(230, 230, 230));
    s.drawRoundedRect(4, 8, 24, 16, 3, 3);
    return QIcon(p);
}

QPixmap PozadinaStabla(bool posvijetljena)
{
    // No transparent fill is needed here, because the gradient below covers every pixel.
    QPixmap p(400, 300);
    QPainter s(&p);
    s.setRenderHint(QPainter::Antialiasing);
    QLinearGradient nebo(0, 0, 0, 300);
    nebo.setColorAt(0, QColor(170, 205, 235));
    nebo.setColorAt(0.55, QColor(225, 240, 250));
    nebo.setColorAt(1, QColor(120, 170, 120));
    s.fillRect(p.rect(), nebo);
    QPainterPath brda;
    brda.moveTo(0, 190);
    brda.cubicTo(90, 120, 170, 200, 260, 150);
    brda.cubicTo(320, 120, 360, 160, 400, 140);
    // Closing the path down the right edge and along the bottom turns the ridge line into a filled
    // hill area.
    brda.lineTo(400, 300);
    brda.lineTo(0, 300);
    s.fillPath(brda, QColor(95, 145, 95));
    QPainterPath rijeka;
    rijeka.moveTo(0, 260);
    rijeka.cubicTo(120, 210, 200, 290, 400, 230);
    s.setPen(QPen(QColor(60, 110, 190), 18, Qt::SolidLine, Qt::RoundCap));
    s.drawPath(rijeka);
    // A white overlay at alpha 185 of 255, about 73%, washes the scene out so the rows stay
    // readable over it.
    if (posvijetljena)
        s.fillRect(p.rect(), QColor(255, 255, 255, 185));
    return p;
}

} // namespace rivomar
