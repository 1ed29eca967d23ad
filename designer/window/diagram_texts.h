// The texts the main window hands the diagram, from its language table: the legends of the
// three lines and the axis captions. The window builds them here for every drawing; the
// diagram's benchmarks and tests take the same texts from here.
#pragma once

#include <string>

#include "common/language_table.h"
#include "designer/diagram/text_places.h"

namespace stagora::designer {

// The legends from the table, with the axis captions the window shows.
DiagramTexts WindowDiagramTexts(const LanguageTable& language, std::string RotuloEjeX, std::string RotuloEjeY);
// With the axis captions of a design that names no component ("the more volatile component").
DiagramTexts WindowDiagramTexts(const LanguageTable& language);

}  // namespace stagora::designer
