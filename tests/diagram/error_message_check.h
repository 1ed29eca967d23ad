// The error label over the diagram shows every line of its message: the text, wrapped at the
// label's width in its font on its screen, fits the label's height, and the label lies across
// the picture's top inside it.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QRect>

#include "designer/window/controls.h"
#include "designer/window/form_main.h"

namespace stagora::test {

inline void ExpectWholeErrorMessage(const designer::FormMain& f) {
  const QLabel* label = f.LblERROR;
  ASSERT_FALSE(label->text().isEmpty());
  const QFontMetrics fm(label->font(), label);
  const QRect needed =
      fm.boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
  EXPECT_LE(needed.height(), label->height()) << label->text().toStdString() << ", " << label->width() << " wide";
  EXPECT_EQ(label->x(), 3);
  EXPECT_EQ(label->width(), f.Picture1->width() - 4);
  EXPECT_LE(label->y() + label->height(), f.Picture1->height());
}

}  // namespace stagora::test
