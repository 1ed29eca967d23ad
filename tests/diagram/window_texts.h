// The texts the designer's window hands the diagram in English, read from its language file as
// the window reads them, with the longest axis captions it builds.
#pragma once

#include "common/language_table.h"
#include "designer/diagram/text_places.h"
#include "designer/window/diagram_texts.h"

namespace stagora {

inline DiagramTexts WindowTexts() { return designer::WindowDiagramTexts(LanguageTable("MAI")); }

}  // namespace stagora
