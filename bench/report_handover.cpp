// The designer's side of the worked-solution button, from the click to the viewer's start:
// the diagram drawn on the 700 x 700 report picture, saved as a bitmap, converted to JPEG,
// the worked solution written and the result document saved. The viewer's own start and first
// page come after it, and the whole road from the click to the first page drawn must stay
// under half a second: target for this part under 100 ms. Each step is measured beside the
// whole, to show where the time goes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "common/bmp2jpg.h"
#include "designer/report/report_document.h"
#include "designer/window/controls.h"
#include "designer/window/designer_state.h"
#include "designer/window/form_main.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "bench/window_bench_main.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own: another benchmark starting meanwhile clears its own.
std::string BenchTemp() {
  return QDir::tempPath().toStdString() + "/stagora-bench-report-" + std::to_string(::getpid());
}

// A loaded window with its default design calculated, writing into a scratch folder of its own
// and starting no viewer.
std::unique_ptr<stagora::designer::FormMain> ReportWindow() {
  fs::remove_all(BenchTemp());
  fs::create_directories(BenchTemp());
  plat::SetStartProgramHandler([](const std::string&, const std::string&) { return true; });
  auto form = std::make_unique<stagora::designer::FormMain>();
  form->State().TempPath = BenchTemp();
  form->Form_Load();
  form->Calcular(*form->Picture1, false);
  return form;
}

void ClearScratch() {
  for (const auto& e : fs::directory_iterator(plat::ScratchFolderOf(BenchTemp()))) fs::remove(e.path());
}

void BM_ReportHandoverDesignerSide(benchmark::State& state) {
  auto form = ReportWindow();
  for (auto _ : state) {
    form->CrearINFORME_HTFC();
    state.PauseTiming();
    ClearScratch();
    state.ResumeTiming();
  }
  if (!form->LblERROR->text().isEmpty()) state.SkipWithError("the default design was refused");
}
BENCHMARK(BM_ReportHandoverDesignerSide)->Unit(benchmark::kMillisecond);

void BM_ReportPicture(benchmark::State& state) {
  auto form = ReportWindow();
  for (auto _ : state) {
    form->Calcular(*form->Picture4, false);
    benchmark::DoNotOptimize(form->Picture4->surface().image());
  }
}
BENCHMARK(BM_ReportPicture)->Unit(benchmark::kMillisecond);

void BM_ReportBitmap(benchmark::State& state) {
  auto form = ReportWindow();
  form->Calcular(*form->Picture4, false);
  const std::string bmp = BenchTemp() + "/stgr_temp100000.bmp";
  for (auto _ : state) benchmark::DoNotOptimize(form->Picture4->surface().saveBmp(bmp));
}
BENCHMARK(BM_ReportBitmap)->Unit(benchmark::kMillisecond);

void BM_ReportJpeg(benchmark::State& state) {
  auto form = ReportWindow();
  form->Calcular(*form->Picture4, false);
  const std::string bmp = BenchTemp() + "/stgr_temp100000.bmp";
  form->Picture4->surface().saveBmp(bmp);
  for (auto _ : state) benchmark::DoNotOptimize(stagora::BMP2JPG(bmp, BenchTemp() + "/stgr_temp100000.jpg", 95));
}
BENCHMARK(BM_ReportJpeg)->Unit(benchmark::kMillisecond);

void BM_ReportDocument(benchmark::State& state) {
  auto form = ReportWindow();
  const std::string rex = BenchTemp() + "/restemp100000.rex";
  for (auto _ : state) {
    const auto solution = form->HTFC_Informe_NEU("stgr_temp100000.jpg");
    benchmark::DoNotOptimize(plat::WriteTextFile(rex, stagora::AssembleReportDocument(".", *solution)));
  }
}
BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return stagora::bench::RunWindowBenchmarks(argc, argv, [] { fs::remove_all(BenchTemp()); });
}
