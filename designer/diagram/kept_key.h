// What something the diagram keeps from one run to the next was made from: the background
// and the curve kept as layers of a picture, and the places of the legends and axis captions.
// Each adds the values it depends on, in one order; two keys are equal exactly when every
// value added to them was equal, bit for bit, so a kept part is used only where a fresh run
// would make the same one.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/surface.h"

namespace stagora {

class KeptKey {
 public:
  // `what` names the kept part, so that keys of two parts never meet.
  explicit KeptKey(std::string_view what) { add(what); }

  template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  KeptKey& add(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  // A text with its length, so that "ab" + "c" and "a" + "bc" differ.
  KeptKey& add(std::string_view text) {
    add(text.size());
    bytes_.append(text);
    return *this;
  }
  KeptKey& add(const char* text) { return add(std::string_view(text)); }
  KeptKey& add(const std::string& text) { return add(std::string_view(text)); }
  KeptKey& add(const plat::FontSpec& font) {
    add(font.name).add(font.size);
    for (const bool style : {font.bold, font.italic, font.underline, font.strikethru}) add(style);
    return *this;
  }
  KeptKey& add(const plat::Segment& s) { return add(s.x1).add(s.y1).add(s.x2).add(s.y2); }
  template <class T>
  KeptKey& add(const std::vector<T>& values) {
    add(values.size());
    for (const T& v : values) add(v);
    return *this;
  }

  std::string_view bytes() const { return bytes_; }
  bool operator==(const KeptKey&) const = default;

 private:
  std::string bytes_;
};

}  // namespace stagora
