// Calcular: the main window's side of the design calculation. It reads the fields, hands
// them to the calculation core, has the diagram drawn and shows either the error text or the
// results. The numbers, texts and drawing are the core's; the window moves text in and out
// and puts the point labels where the drawing says.
#include <QLabel>
#include <QRect>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "common/number_text.h"
#include "designer/calculation/design_calculation.h"
#include "designer/diagram/diagram.h"
#include "designer/calculation/result_tables.h"
#include "designer/calculation/result_texts.h"
#include "designer/print/print_request.h"
#include "designer/window/controls.h"
#include "designer/window/designer_state.h"
#include "designer/window/diagram_texts.h"
#include "designer/window/form_main.h"
#include "platform/encoding.h"

namespace stagora::designer {
namespace {

// Beyond this a label position is no longer a widget coordinate.
constexpr double kFarthestLabelPosition = QWIDGETSIZE_MAX;

std::string FieldText(const QLineEdit* field) { return plat::Utf16ToCp1252(field->text().toStdU16String()); }

// The diagram is written in the picture's own font, as the window set it.
plat::FontSpec PictureFont(const PictureBox& picture) {
  plat::FontSpec fontSpec;
  fontSpec.name = "Arial";
  fontSpec.size = picture.font().pointSizeF();
  fontSpec.bold = picture.font().bold();
  return fontSpec;
}

// A result field is written only when its text changes: the same text written again fires no
// change handler either, but would still be laid out and repainted on every move of a drag.
void WriteResult(QLineEdit* field, const std::string& cp1252) {
  const QString text = QText(cp1252);
  if (field->text() != text) field->setText(text);
}

}  // namespace

void FormMain::Calcular(PictureBox& Lienzo, bool EnImpresora, bool ImprimirBN) {
  // Entry. A printout leaves the picture as it is: the screen keeps showing the diagram
  // while it goes to paper.
  ++CalcularRuns;
  plat::ImageSurface& picture = Lienzo.surface();
  if (!EnImpresora) picture.cls();
  // The two plate counts are emptied where a run stops, not here: written only on success,
  // they would otherwise be cleared and rewritten on every move of a drag.
  LblERROR->clear();
  // The readout follows the pointer, and a drag by the pointer writes it anew. Any other
  // recalculation (a field's Enter, a menu, a button, the mode) may change the curve under a
  // readout that the pointer left standing.
  if (&Lienzo == Picture1 && !EnImpresora && !Arrastrando && !ArrastrandoCurva) LblCOOR->hide();
  NumPlatosTeor = 0;
  PlatoAlimTeor = 0;

  DesignInput input;
  input.fields.Text1 = FieldText(Text[field::kAlpha]);
  input.fields.Text2 = FieldText(Text[field::kThermalQ]);
  input.fields.Text3 = FieldText(Text[field::kXFeed]);
  input.fields.Text4 = FieldText(Text[field::kXDistillate]);
  input.fields.Text5 = FieldText(Text[field::kXBottoms]);
  input.fields.Text6 = FieldText(Text[field::kRefluxRatio]);
  input.fields.Text15 = FieldText(Text[field::kEfficiency]);
  input.SimboloDecimal = SimboloDecimal;
  input.UsarTabla = state_.UsarTabla;
  input.lookup = &state_.SuperTablasELV;
  const DesignResult result = CalculateDesign(input);
  if (result.pendienteMinSet()) PendienteMin = result.reflux.PendienteMin;

  // The surface and the background, drawn whatever the data, so a design that does not read
  // or does not pass still shows the empty diagram.
  DiagramTarget target = DiagramTarget::kScreen;
  if (EnImpresora) {
    target = DiagramTarget::kPrinter;
  } else if (&Lienzo == Picture4) {
    target = DiagramTarget::kReport;
  }
  if (target == DiagramTarget::kScreen) {
    for (std::optional<QPointF>& centre : pointCentres_) centre.reset();
  }
  plat::Surface& surface = EnImpresora ? static_cast<plat::Surface&>(Printer()) : picture;
  if (!EnImpresora) surface.setFont(PictureFont(Lienzo));

  // A refused design's message stands over the top of the window's picture, laid out for its
  // text: the plot gives it room, its top edge lowered by the message's height, so that the
  // message covers no mark, caption or tick label and the plot keeps its own margin under it.
  if (!result.ok()) {
    LblERROR->setText(QText(result.errorKey.empty() ? result.errorText : GetL_win(result.errorKey)));
    FitErrorLabel();
  }
  if (target == DiagramTarget::kScreen) plotTop_ = kScreenMargin + (result.ok() ? 0 : LblERROR->height());
  // The window's picture is drawn again on every pointer move of a drag, with the same legends
  // and axis captions in the same places.
  DiagramDrawing diagram(surface, target, EnImpresora && ImprimirBN,
                         target == DiagramTarget::kScreen ? &diagramTextPlaces_ : nullptr,
                         target == DiagramTarget::kScreen ? plotTop_ : kScreenMargin);
  diagram.DrawBackground(SimboloDecimal);

  // What the calculation reached before it stopped: the three given points as read, then
  // the equilibrium curve once they passed validation.
  const auto placeLabels = [this, &diagram](const PointLabelPlaces& places) {
    for (int i = 0; i < kPointLabels; ++i) {
      const auto& centre = places.centre[static_cast<std::size_t>(i)];
      if (!centre) continue;
      const QPointF at(centre->X, centre->Y);
      if (PutPointLabel(i, at, diagram.frame())) pointCentres_[static_cast<std::size_t>(i)] = at;
    }
  };
  const EquilibriumModel equilibrium = EquilibriumModelOf(result, &state_.SuperTablasELV);
  // The legends' and axis captions' texts are known before the design is: the point captions
  // keep clear of them.
  const DiagramTexts diagramTexts = WindowDiagramTexts(idioma_, RotuloEjeX, RotuloEjeY);
  // The captions keep off the message all the same.
  if (!result.ok() && target == DiagramTarget::kScreen) {
    const QRect strip = LblERROR->geometry();
    diagram.KeepCaptionsOff(SurfaceArea{static_cast<double>(strip.left()), static_cast<double>(strip.top()),
                                        static_cast<double>(strip.left() + strip.width()),
                                        static_cast<double>(strip.top() + strip.height())});
  }
  if (result.phase > CalcPhase::kReadInputs) {
    diagram.DrawPointMarksAndCurve(result, result.phase > CalcPhase::kValidation ? &equilibrium : nullptr,
                                   diagramTexts);
    placeLabels(diagram.labels());
    if (target == DiagramTarget::kScreen) yCaptionMoreLines_ = diagram.YCaptionMoreLines();
  }

  if (!result.ok()) {
    Text[field::kRealPlates]->clear();
    Text[field::kFeedPlate]->clear();
    // Refused for a reflux ratio not above this design's minimum, or for a minimum that is not
    // positive: the Rmin beside the message is this design's, the one the message speaks of,
    // and the R knob is placed by it. Any other refusal leaves the last good design's results
    // standing.
    const bool aboutRmin =
        result.errorKey == calc_key::kRefluxRatioBelowMin || result.errorKey == calc_key::kMinRefluxRatioNegative;
    if (aboutRmin && result.pendienteMinSet()) {
      WriteResult(Text[field::kMinRefluxRatio], RminText(result.reflux.Rmin, result.SimboloDecimal));
    }
    if (target == DiagramTarget::kScreen) KeepPointLabelsOn(diagram.frame());
    Lienzo.updateChanged();
    return;
  }

  LblERROR->hide();
  NumPlatosTeor = result.NumPlatosTeor;
  PlatoAlimTeor = result.PlatoAlimTeor;
  const ResultTexts texts = MakeResultTexts(result);
  WriteResult(Text[field::kMinRefluxRatio], texts.Text7);
  WriteResult(Text[field::kQLine], texts.Text8);
  WriteResult(Text[field::kEnrichingLine], texts.Text9);
  WriteResult(Text[field::kStrippingLine], texts.Text10);
  WriteResult(Text[field::kLinesMeet], texts.Text11);
  WriteResult(Text[field::kPinchPoint], texts.Text12);
  WriteResult(Text[field::kFeedPlate], texts.Text13);
  WriteResult(Text[field::kRealPlates], texts.Text14);

  diagram.DrawConstruction(result, diagramTexts);
  placeLabels(diagram.labels());
  // The point labels belong to the screen picture; a printout or the report's picture
  // neither moves nor shows them.
  if (diagram.labels().show && target == DiagramTarget::kScreen) {
    for (QLabel* label : Label2) label->setVisible(true);
  }

  if (!tablesSource_) tablesSource_ = std::make_unique<TablesSource>();
  TablesSource& source = *tablesSource_;
  source.pending = true;
  source.staircase = result.staircase;
  source.simbolo = result.SimboloDecimal;
  source.alpha.reset();
  if (equilibrium.UsarTabla()) {
    EquilibriumTables curve = MakeEquilibriumTables(equilibrium, result.SimboloDecimal);
    tables_.TablaELV_TXT = std::move(curve.TablaELV_TXT);
    tables_.TablaELV_HTFC = std::move(curve.TablaELV_HTFC);
  } else {
    source.alpha = equilibrium.alpha();
  }
  Lienzo.updateChanged();
}

bool FormMain::PutPointLabel(int Index, QPointF centre, const PlotFrame& frame) {
  const auto i = static_cast<std::size_t>(Index);
  QLabel* label = Label2[i];
  const double left = std::nearbyint(centre.x() - label->width() / 2.0);
  const double top = std::nearbyint(centre.y() - label->height() / 2.0);
  // A point far off the picture cannot be a widget position: the label stays put.
  if (std::abs(left) > kFarthestLabelPosition || std::abs(top) > kFarthestLabelPosition) return false;
  label->move(static_cast<int>(left), static_cast<int>(top));
  labelStands_[i] = LabelStand{centre, frame};
  return true;
}

void FormMain::KeepPointLabelsOn(const PlotFrame& drawn) {
  for (std::size_t i = 0; i < labelStands_.size(); ++i) {
    // Placed by this drawing, or standing on this plot already.
    if (pointCentres_[i] || !labelStands_[i] || labelStands_[i]->frame == drawn) continue;
    const LabelStand stand = *labelStands_[i];
    const double x = stand.frame.DiagramX(stand.centre.x());
    const double y = stand.frame.DiagramY(stand.centre.y());
    PutPointLabel(static_cast<int>(i), QPointF(drawn.X(x), drawn.Y(y)), drawn);
  }
}

PlotFrame FormMain::ScreenFrame() const { return PlotFrame::Screen(Picture1->width(), Picture1->height(), plotTop_); }

const ResultTables& FormMain::Tablas() const {
  if (tablesSource_ && tablesSource_->pending) {
    const TablesSource& source = *tablesSource_;
    StageTables stages = MakeStageTables(source.staircase, source.simbolo);
    tables_.TablaPlatos_TXT = std::move(stages.TablaPlatos_TXT);
    tables_.TablaPlatos_HTFC = std::move(stages.TablaPlatos_HTFC);
    if (source.alpha) {
      EquilibriumTables curve = MakeEquilibriumTables(EquilibriumModel::Volatility(*source.alpha), source.simbolo);
      tables_.TablaELV_TXT = std::move(curve.TablaELV_TXT);
      tables_.TablaELV_HTFC = std::move(curve.TablaELV_HTFC);
    }
    tablesSource_->pending = false;
  }
  return tables_;
}

}  // namespace stagora::designer
