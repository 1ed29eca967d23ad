/*
 * Fills the diagram's texts from a language table: the three line legends always come from its
 * entries, and the axis captions are either passed in or, in the shorter form, read from the
 * table.
 */
#include "designer/window/diagram_texts.h"

#include <utility>

namespace stagora::designer {

DiagramTexts WindowDiagramTexts(const LanguageTable& language, std::string RotuloEjeX, std::string RotuloEjeY) {
  DiagramTexts texts;
  texts.Enrich_op_line = language.GetL_win("Enrich_op_line");
  texts.Exhaus_op_line = language.GetL_win("Exhaus_op_line");
  texts.q_line = language.GetL_win("q_line");
  // The captions are taken by value and moved in, so a caller that passes temporaries pays no
  // extra copy.
  texts.RotuloEjeX = std::move(RotuloEjeX);
  texts.RotuloEjeY = std::move(RotuloEjeY);
  return texts;
}

DiagramTexts WindowDiagramTexts(const LanguageTable& language) {
  return WindowDiagramTexts(language, language.GetL_win("X_liqui_mostVol"), language.GetL_win("Y_vapor_mostVol"));
}

}  // namespace stagora::designer
