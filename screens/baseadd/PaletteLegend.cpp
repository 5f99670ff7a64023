/*
 * Paints the numbers of the caption one by one at a fixed pitch, so the width of a blank has no
 * effect.
 */
#include "screens/baseadd/PaletteLegend.h"

#include <QPainter>

PaletteLegend::PaletteLegend(const QString& caption, double firstCentre, double pitch, QWidget* parent)
    : QLabel(caption, parent), firstCentre_(firstCentre), pitch_(pitch) {}

void PaletteLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QStringList numbers = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // With a first centre of 32.5 and a pitch of 40, the third number (i = 2) is centred at
        // 112.5.
        const double centre = firstCentre_ + pitch_ * static_cast<double>(i);
        painter.drawText(QRectF(centre - pitch_ / 2, 0, pitch_, height()), Qt::AlignHCenter | Qt::AlignTop,
                         numbers[i]);
    }
}
