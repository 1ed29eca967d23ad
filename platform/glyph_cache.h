// The fonts the painter surfaces have drawn and measured with, and what they laid out in them:
// text set one character at a time (the typesetting engine's way) is then shaped once per
// character, not on every call, and the legends and numbers a picture prints again on every
// redraw are shaped once too. They are kept for the whole program, so that a new picture (a
// page turned into a new window, a report picture made for every run) finds its texts shaped
// by the pictures before it. Only measures and glyphs are kept, never drawn pixels.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/surface.h"

class QPaintDevice;

namespace plat {

// The glyphs of a text laid out in one font, on one line.
struct LaidOut {
  QList<QGlyphRun> runs;  // glyphs of the text, with any fallback font's
  double baseline = 0;    // below the runs' origin
  QRectF ink;             // what the glyphs cover, from the runs' origin
  // Of a text laid out in one run, what a batch of glyphs takes from it, read out once: which
  // of its font's faces (raw font and flags) the run is in, and its glyphs and their places.
  int face = -1;
  std::vector<quint32> indexes;
  std::vector<QPointF> positions;
};

// What a text is laid out for besides its font: the resolution of the device (the printer's is
// not the screen's), its device pixels per pixel (a picture for a dense screen) and its kind.
struct FontResolution {
  int dpi = 96;
  double ratio = 1;
  int deviceType = 0;
  bool operator==(const FontResolution&) const = default;
};

// Texts and what is kept of each, no more than the capacity. Each entry carries when it was
// last used; when the map is full, the quarter used longest ago makes room for new texts. A
// picture redrawn with the same texts again and again so keeps every one of them as long as
// they fit, whatever else was met in between, and a run of texts met once each pushes out only
// the oldest. A hit costs the hash lookup and one stamp (a list of uses to relink cost more);
// room is made once for every quarter of the capacity's new texts, in one pass over the map.
template <class Value>
class RecentTexts {
 public:
  explicit RecentTexts(std::size_t capacity) : capacity_(capacity) {}

  // What is kept for the text, now its most recent use; null when it is not kept.
  Value* find(const std::u16string& text) {
    const auto it = kept_.find(text);
    if (it == kept_.end()) return nullptr;
    it->second.used = ++clock_;
    return &it->second.value;
  }
  // Keeps the value of a text not kept yet. Room is made before it is added, so the value
  // returned stays until the next add; what earlier calls returned for other texts may go.
  Value& add(const std::u16string& text, Value value) {
    if (kept_.size() >= capacity_) dropOldest();
    return kept_.emplace(text, Entry{std::move(value), ++clock_}).first->second.value;
  }
  std::size_t size() const { return kept_.size(); }

 private:
  struct Entry {
    Value value;
    std::uint64_t used;
  };

  void dropOldest() {
    const std::size_t drop = std::max<std::size_t>(1, kept_.size() / 4);
    if (drop >= kept_.size()) {
      kept_.clear();
      return;
    }
    std::vector<std::uint64_t> uses;
    uses.reserve(kept_.size());
    for (const auto& [text, entry] : kept_) uses.push_back(entry.used);
    // Every use has a stamp of its own: exactly `drop` entries were used before the one at
    // that place in order of use.
    const auto kept = uses.begin() + static_cast<std::ptrdiff_t>(drop);
    std::nth_element(uses.begin(), kept, uses.end());
    std::erase_if(kept_, [oldestKept = *kept](const auto& entry) { return entry.second.used < oldestKept; });
  }

  std::size_t capacity_;
  std::unordered_map<std::u16string, Entry> kept_;
  std::uint64_t clock_ = 0;
};

// One font at one device resolution, with its measures and what was laid out in it.
class CachedFont {
 public:
  // Measured on the device, of that resolution.
  CachedFont(const FontSpec& fontSpec, QPaintDevice* device, const FontResolution& resolution);

  const FontSpec& spec() const { return fontSpec_; }
  const FontResolution& resolution() const { return resolution_; }
  int dpi() const { return resolution_.dpi; }
  const QFont& font() const { return font_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  double ascent() const { return ascent_; }
  double height() const { return height_; }

  // The glyphs of one character, laid out once.
  const LaidOut& glyphsOf(char16_t ch, QPaintDevice* device);
  double advanceOf(char16_t ch);
  // The glyphs of a whole text, and its advance, each kept for up to kMaxTexts texts: those
  // used longest ago go first. The glyphs returned stay until the next whole text not kept yet
  // is laid out.
  const LaidOut& glyphsOf(const std::u16string& text, QPaintDevice* device);
  double advanceOf(const std::u16string& text);
  // The font's measures as a surface tells them.
  const FontMetrics& measures();

  std::size_t entries() const { return advances_.size() + glyphs_.size() + texts_.size() + textAdvances_.size(); }
  // How many texts and characters the font engine has laid out or measured for this font:
  // each once while it is kept, so a picture drawn again with the same texts adds none.
  std::size_t shaped() const { return shaped_; }

  // Whole texts kept, each for its glyphs and for its advance. The designer's diagram draws
  // and measures about 510 in one font at every redraw of a drag: up to 495 stage numbers (all
  // but nine of them whole texts), its tick labels, legends and captions. The three quarters
  // that stay when room is made hold them with half as many again to spare, for the tick
  // labels of the other decimal symbol, captions in another language and whatever else the
  // program draws in that font between two drawings. The viewer's typesetting sets text a
  // character at a time and keeps only a few whole texts (exponents, brackets, page numbers).
  static constexpr std::size_t kMaxTexts = 1024;

 private:
  // A one-line layout of the text, with the face of a single run found among (or added to)
  // the font's faces.
  LaidOut layOut(const QString& text, QPaintDevice* device);

  FontSpec fontSpec_;
  FontResolution resolution_;
  QFont font_;
  QFontMetricsF metrics_;
  // Read once: the font engine looks them up anew at every call, and every character drawn
  // needs them.
  double ascent_;
  double height_;
  // The faces the font's single-run texts came out in (a fallback font's glyphs are in a face
  // of their own): a handful, as many as the fonts that supply the characters drawn.
  std::vector<QGlyphRun> faces_;
  // The font's measures, read from the font engine once: the typesetter asks for them for
  // every part of every construct.
  std::optional<FontMetrics> measures_;
  std::unordered_map<char16_t, double> advances_;
  std::unordered_map<char16_t, LaidOut> glyphs_;
  // The same for whole texts: a picture redrawn on every pointer move prints the same legends,
  // captions and numbers each time. Bounded, so no sequence of texts makes it grow for ever.
  RecentTexts<LaidOut> texts_{kMaxTexts};
  RecentTexts<double> textAdvances_{kMaxTexts};
  std::size_t shaped_ = 0;
};

// The fonts met so far, each at the resolution it was measured at. Used from the thread the
// pictures are drawn on.
class GlyphCache {
 public:
  // The program's one cache, which every painter surface draws and measures through. It is
  // emptied when the fonts the system offers change, and before the application's own fonts go
  // at its end.
  static GlyphCache& Shared();

  // The font of the description at the device's resolution, made on first use.
  CachedFont& fontFor(const FontSpec& fontSpec, QPaintDevice* device, const FontResolution& resolution);
  // How many fonts, glyphs and texts are kept (all of them bounded).
  std::size_t entries() const;
  // How many texts and characters the fonts kept have had laid out or measured (see
  // CachedFont::shaped).
  std::size_t shaped() const;
  // Forgets everything laid out: what is drawn next is shaped anew.
  void clear();

 private:
  // Enough for every style and size of a page at a zoom or two, the printer's and the
  // diagram's; beyond it the cache starts again.
  static constexpr std::size_t kMaxFonts = 128;
  std::vector<std::unique_ptr<CachedFont>> fonts_;
  CachedFont* last_ = nullptr;
};

}  // namespace plat
