// The main of the benchmarks that need the designer's windows: an offscreen application, the
// window's language file from the program folder beside the benchmarks, and settings in a
// scratch folder, so the user's own are neither read nor written.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/paths.h"
#include "platform/settings.h"

namespace stagora::bench {

// Runs every registered benchmark; `after` runs once they are done (a clean-up of their own).
template <typename After = void (*)()>
int RunWindowBenchmarks(int argc, char** argv, After after = [] {}) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  plat::SetProgramFolder(QDir(QCoreApplication::applicationDirPath() + "/../program").absolutePath().toStdString());
  // Settings of this process's own, so that benchmarks run side by side do not share them.
  const std::string settings = QDir::tempPath().toStdString() + "/stagora-bench-settings-" + std::to_string(::getpid());
  plat::SetSettingsFolder(settings);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  after();
  std::error_code ignored;
  std::filesystem::remove_all(settings, ignored);
  return 0;
}

}  // namespace stagora::bench
