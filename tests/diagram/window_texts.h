// The texts the designer's window hands the diagram in English, with the longest axis captions
// it builds.
#pragma once

#include "designer/diagram/text_places.h"

namespace stagora {

inline DiagramTexts WindowTexts() {
  DiagramTexts t;
  t.Enrich_op_line = "Enriching operating line";
  t.Exhaus_op_line = "Exhausting operating line";
  t.q_line = "q-line";
  t.RotuloEjeX = "x, mole fraction of the more volatile component in the liquid";
  t.RotuloEjeY = "y, mole fraction of the more volatile component in the vapour";
  return t;
}

}  // namespace stagora
