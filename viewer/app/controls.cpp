/*
 * Qt widgets and helpers for the viewer's form: the screen width, fonts scaled by the screen's
 * twips per pixel, labels that shrink their text to fit, and a beep that can be swapped out. Strip
 * is a coloured panel that calls onResize. PagePicture keeps an offscreen ImageSurface in twips,
 * sized to the widget, and paints it. ScrollBarControl maps a Min/Max/Value range, which may run
 * backwards, onto a QScrollBar's range starting at 0, and calls onChange only when the value
 * really changes.
 */
#include "viewer/app/controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/fonts.h"

namespace stagora::viewer {
namespace {

// 1440 twips per inch divided by 96 pixels per inch.
constexpr double kTwipsPerPixelAt96Dpi = 15;
// Used only when Qt reports no primary screen.
constexpr int kScreenWidthFallback = 1280;

// A function-local static holds one handler for the whole process; while it is empty, Beep uses
// the system beep.
BeepHandler& BeepHook() {
  static BeepHandler handler;
  return handler;
}

void SetBackColor(QWidget* w, plat::Color back) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(back));
  w->setPalette(pal);
}

}  // namespace

int ScreenWidthPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : kScreenWidthFallback;
}

QFont ScaledFont(const char* family, double nominal, bool bold) {
  QFont f(plat::ResolveFontFamily(family));
  // Example: at 12 twips per pixel, a nominal 10-point font becomes 10 * 12 / 15 = 8 points; at 15
  // the size is unchanged.
  f.setPointSizeF(nominal * ScreenTwipsPerPixelX() / kTwipsPerPixelAt96Dpi);
  f.setBold(bold);
  return f;
}

void SetTextWithinWidth(QLabel* label, const QString& text, QFont font, double smallest) {
  const int room = label->contentsRect().width() - 2 * label->margin();
  constexpr double kStep = 0.5;
  // Shrinks in 0.5-point steps while the text is too wide and the next step stays at or above
  // smallest: starting from 10 with smallest 8, it tries 9.5, 9, 8.5 and 8, then stops even if the
  // text still overflows.
  while (font.pointSizeF() - kStep >= smallest && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPointSizeF(font.pointSizeF() - kStep);
  }
  // The font is set only when it differs, so a label that already fits keeps its current font.
  if (label->font() != font) label->setFont(font);
  label->setText(text);
}

// nearbyint follows the current rounding mode; in the default mode halves go to even, so 2.5 gives
// 2 and 3.5 gives 4.
int RoundToInteger(double v) { return static_cast<int>(std::nearbyint(v)); }

void Beep() {
  if (BeepHook()) return BeepHook()();
  QApplication::beep();
}

// Returns the previous handler so the caller can put it back.
BeepHandler SetBeepHandler(BeepHandler handler) { return std::exchange(BeepHook(), std::move(handler)); }

// --- Strip ------------------------------------------------------------------------------

Strip::Strip(QWidget* parent, const char* name, plat::Color back) : QWidget(parent) {
  setObjectName(name);
  SetBackColor(this, back);
}

void Strip::resizeEvent(QResizeEvent*) {
  if (onResize) onResize();
}

// --- PagePicture ------------------------------------------------------------------------

PagePicture::PagePicture(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setFocusPolicy(Qt::StrongFocus);
}

plat::ImageSurface& PagePicture::surface() {
  // The surface is at least 1 by 1, so even a widget of zero size gets one.
  const int w = std::max(1, width());
  const int h = std::max(1, height());
  // Created on the first call, white, in twips and cleared; later calls only resize it when the
  // widget's size has changed.
  if (!surface_) {
    surface_ = std::make_unique<plat::ImageSurface>(w, h);
    surface_->setBackColor(plat::Rgb(255, 255, 255));
    surface_->setScaleMode(plat::ScaleMode::Twips);
    surface_->cls();
  } else if (surface_->deviceWidth() != w || surface_->deviceHeight() != h) {
    surface_->resize(w, h);
  }
  return *surface_;
}

void PagePicture::Cls() {
  surface().cls();
  update();
}

void PagePicture::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(e->rect(), Qt::white);
  // Until surface() has been called once, the widget shows plain white.
  if (surface_) p.drawImage(QPoint(0, 0), surface_->image());
}

// --- ScrollBarControl -------------------------------------------------------------------

ScrollBarControl::ScrollBarControl(QWidget* parent, const char* name, Qt::Orientation orientation)
    : bar_(new QScrollBar(orientation, parent)) {
  // The control becomes the bar's child, so it is destroyed along with the bar.
  setParent(bar_);
  bar_->setObjectName(name);
  // The widget runs from 0 at Min to |Max - Min| at Max.
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int position) {
    // syncing_ stops the bar's own updates during sync() from coming back as changes.
    if (syncing_) return;
    // Example: with Min 10 and Max 0, bar position 3 gives value 7.
    const int value = max_ >= min_ ? min_ + position : min_ - position;
    if (value == value_) return;
    value_ = value;
    if (onChange) onChange();
  });
  sync();
}

void ScrollBarControl::setMin(int v) {
  min_ = v;
  sync();
}

void ScrollBarControl::setMax(int v) {
  max_ = v;
  sync();
}

void ScrollBarControl::setValue(int v) {
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  const bool changed = v != value_;
  value_ = v;
  sync();
  // onChange runs after sync, so the bar already shows the new value when the handler reads it.
  if (changed && onChange) onChange();
}

void ScrollBarControl::sync() {
  syncing_ = true;
  // With Min 10, Max 0 and Value 7, the bar runs from 0 to 10 and sits at 3.
  bar_->setRange(0, std::abs(max_ - min_));
  bar_->setSingleStep(SmallChange);
  bar_->setPageStep(LargeChange);
  bar_->setValue(std::abs(value_ - min_));
  syncing_ = false;
}

}  // namespace stagora::viewer
