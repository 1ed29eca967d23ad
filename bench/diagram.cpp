// Calcular of the default design drawn on a 442 x 604 screen picture, end to end: reading the
// fields, calculating, drawing, the result fields and tables and the point labels. Every
// pointer move of a drag runs it, so it must fit well inside one 60 Hz frame: target under
// 2 ms. The core's drawing alone is measured beside it, on a picture of one and of two image
// pixels per pixel (a screen scaled to 200 %), for the default design and for designs of ever
// more stages. Calcular draws at the screen's ratio: run the program with QT_SCALE_FACTOR=2 to
// measure it on a scaled screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <memory>

#include "common/language_table.h"
#include "designer/calculation/design_calculation.h"
#include "designer/diagram/diagram.h"
#include "designer/window/controls.h"
#include "designer/window/diagram_texts.h"
#include "designer/window/form_main.h"
#include "platform/image_surface.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "bench/window_bench_main.h"

namespace {

constexpr int kPictureWidth = 442;
constexpr int kPictureHeight = 604;

// The legends and axis captions the window draws, from its English language file.
stagora::DiagramTexts Texts() { return stagora::designer::WindowDiagramTexts(stagora::LanguageTable("MAI")); }

// Whether the window's texts were read; a benchmark without them skips with an error.
bool TextsRead(benchmark::State& state, const stagora::DiagramTexts& texts) {
  if (!texts.Enrich_op_line.empty() && !texts.RotuloEjeX.empty()) return true;
  state.SkipWithError("the window's language file was not found beside the benchmarks");
  return false;
}

void BM_CalcularDefaultDesignOnScreen(benchmark::State& state) {
  auto form = std::make_unique<stagora::designer::FormMain>();
  form->Form_Load();
  form->Picture1->resize(kPictureWidth, kPictureHeight);
  form->Calcular(*form->Picture1, false);
  for (auto _ : state) {
    form->Calcular(*form->Picture1, false);
    benchmark::DoNotOptimize(form->NumPlatosTeor);
  }
  if (!form->LblERROR->text().isEmpty()) state.SkipWithError("the default design was refused");
}
BENCHMARK(BM_CalcularDefaultDesignOnScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawDefaultDiagram(benchmark::State& state) {
  using namespace stagora;
  const DesignResult r = CalculateDesign(DesignData{2, 0.5, 0.46, 0.85, 0.17, 3, 1}, false, nullptr);
  const EquilibriumModel eq = EquilibriumModel::Volatility(r.data.alpha);
  const stagora::DiagramTexts texts = Texts();
  if (!TextsRead(state, texts)) return;
  plat::ImageSurface picture(kPictureWidth, kPictureHeight, static_cast<double>(state.range(0)));
  picture.setFontName("Arial");
  picture.setFontSize(9);
  for (auto _ : state) {
    picture.cls();
    const PointLabelPlaces places = DrawDiagram(picture, DiagramTarget::kScreen, r, eq, texts);
    benchmark::DoNotOptimize(places);
  }
  benchmark::DoNotOptimize(picture.image());
}
BENCHMARK(BM_DrawDefaultDiagram)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The diagram of a design by how many stages it steps, redrawn as a drag redraws it: on the
// same picture, with the places of its fixed texts kept from the drawing before. Each stage
// number is placed by its stair and drawn; the more stages, the closer their stairs. Targets
// on a picture of one image pixel per pixel (two: under twice as much): the default design
// (8 stages) and a high-purity column (xD 0.99, 15 stages) under 0.3 ms, 50 stages under
// 0.4 ms, 200 stages under 0.8 ms, 495 stages under 2 ms.
// The designs of the two benchmarks below, by their argument.
struct StagedDesign {
  const char* name;
  stagora::DesignData data;
};
constexpr StagedDesign kStagedDesigns[] = {
    {"default, 8 stages", {2, 0.5, 0.46, 0.85, 0.17, 3, 1}},
    {"xD 0.99, 15 stages", {2.5, 1, 0.46, 0.99, 0.01, 3, 1}},
    {"50 stages", {1.25, 1, 0.5, 0.99, 0.01, 20, 1}},
    {"200 stages", {1.06, 1, 0.5, 0.99, 0.01, 80, 1}},
    {"495 stages", {1.02, 1, 0.5, 0.99, 0.01, 803, 1}},
};

// Draws design `state.range(0)` at pixel ratio `state.range(1)` once per iteration, on one
// picture with kept places or, with `fresh`, on a new picture with nothing kept.
void DrawStagedDesign(benchmark::State& state, bool fresh) {
  using namespace stagora;
  const StagedDesign& design = kStagedDesigns[state.range(0)];
  const DesignResult r = CalculateDesign(design.data, false, nullptr);
  if (!r.ok()) {
    state.SkipWithError("the design was refused");
    return;
  }
  const EquilibriumModel eq = EquilibriumModel::Volatility(r.data.alpha);
  const stagora::DiagramTexts texts = Texts();
  if (!TextsRead(state, texts)) return;
  const double ratio = static_cast<double>(state.range(1));
  const auto prepared = [ratio] {
    auto picture = std::make_unique<plat::ImageSurface>(kPictureWidth, kPictureHeight, ratio);
    picture->setFontName("Arial");
    picture->setFontSize(9);
    return picture;
  };
  std::unique_ptr<plat::ImageSurface> picture = prepared();
  DiagramTextPlaces kept;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      picture = prepared();
      kept = DiagramTextPlaces();
      state.ResumeTiming();
    }
    picture->cls();
    const PointLabelPlaces places = DrawDiagram(*picture, DiagramTarget::kScreen, r, eq, texts, false, &kept);
    benchmark::DoNotOptimize(places);
  }
  benchmark::DoNotOptimize(picture->image());
  state.SetLabel(design.name);
}

void BM_DrawDiagramByStages(benchmark::State& state) { DrawStagedDesign(state, false); }
BENCHMARK(BM_DrawDiagramByStages)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})
    ->ArgNames({"design", "ratio"})
    ->Unit(benchmark::kMicrosecond);

// The same designs drawn first on a new picture, nothing of them kept: the first drawing of a
// window's picture after a resize, and every report picture (the texts measured and laid out
// by earlier pictures stay so for the program). Targets on a picture of one image pixel per
// pixel (two: under twice as much): up to 50 stages under 0.4 ms, 200 stages under 0.8 ms, 495
// stages under 2 ms.
void BM_DrawDiagramByStagesOnAFreshPicture(benchmark::State& state) { DrawStagedDesign(state, true); }
BENCHMARK(BM_DrawDiagramByStagesOnAFreshPicture)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})
    ->ArgNames({"design", "ratio"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return stagora::bench::RunWindowBenchmarks(argc, argv); }
