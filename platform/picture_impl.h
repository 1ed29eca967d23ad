#pragma once

#include <QImage>

#include "platform/surface.h"

namespace plat {

struct Picture::Impl {
  QImage image;
  // The picture scaled to the size, in device pixels, it was last drawn at on a picture in
  // memory: a page drawn again, or on a new picture at the same zoom, copies it instead of
  // scaling the picture anew (painter_surface.cpp). Pictures are drawn on one thread.
  mutable QImage scaled = QImage();
};

}  // namespace plat
