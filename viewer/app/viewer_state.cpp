/*
 * Sets up the viewer's start-up state: the constructor points the engine values at the state's own
 * picture stores, then sets the number symbols and Pi; the other two functions hand TempPath, or a
 * fixed failure message, to the platform helpers.
 */
#include "viewer/app/viewer_state.h"

#include <cmath>

#include "platform/paths.h"

namespace stagora::viewer {

ViewerState::ViewerState() {
  EngineValues.Pictures = &DecodedPictures;
  EngineValues.DocumentPictures = &DocumentPictures;
  InicializarGlobales();
}

void ViewerState::InicializarGlobales() {
  engine::ViewerValues& v = EngineValues;
  v.SimboloExponente = "\xD7" "10";  // times ten
  v.SimboloDecimal = ".";
  v.ParentesisAbre = "(";
  v.ParentesisCierra = ")";
  v.SimboloFA = "n";
  v.SimboloDT = "&sigma";
  v.SimboloLista = ";";
  v.SimboloMoneda = "\x80";  // the euro sign
  v.NombreMonedaSing = "euro";
  v.NombreMonedaPlur = "euros";
  v.SignoDividir = "\xF7";
  v.SignoMultiplicar = "\xD7";
  // atan(1) is pi/4, so four times it gives Pi at double precision.
  v.Pi = 4 * std::atan(1.0);
}

std::string ViewerState::ScratchFolder() const { return plat::ScratchFolderOf(TempPath); }

void AbrirURL(const std::string& address, const TellLater& tellLater) {
  stagora::AbrirURL(address, "Sorry, cannot connect", tellLater);
}

}  // namespace stagora::viewer
