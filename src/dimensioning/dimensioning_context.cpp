#include "dimensioning/dimensioning_context.h"

#include <memory>
#include <string>

#include "core/command_errors.h"
#include "core/run_context.h"
#include "core/text.h"
#include "dimensioning/prestressed_pass.h"
#include "dimensioning/rc_pass.h"

namespace kvo {
namespace {

DimensioningContext nouveau_contexte() {
  DimensioningContext c;
  c.passes.fill(&KVO_DIMENSIONNER_NON_DISPONIBLE);
  c.passes[static_cast<std::size_t>(TypePasse::BetonArme)] = &KVO_DIMENSIONNER_BA;
  c.passes[static_cast<std::size_t>(TypePasse::PrecontraintEurocode)] = &KVO_DIMENSIONNER_BP_EC;
  c.passes[static_cast<std::size_t>(TypePasse::PrecontraintRetourEtat0)] = &KVO_DIMENSIONNER_BP_ETAT_0;
  return c;
}

std::unique_ptr<DimensioningContext>& contexte() {
  static std::unique_ptr<DimensioningContext> c = std::make_unique<DimensioningContext>(nouveau_contexte());
  return c;
}

const bool registered = register_run_context("dimensioning", &reset_dimensioning);

}  // namespace

DimensioningContext& dimensioning() { return *contexte(); }

void reset_dimensioning() { contexte() = std::make_unique<DimensioningContext>(nouveau_contexte()); }

PasseDimensionnement& passe(TypePasse type) { return dimensioning().passes[static_cast<std::size_t>(type)]; }

void KVO_DIMENSIONNER_NON_DISPONIBLE(std::string_view /*nom_section*/, std::string_view nom_sollicitations,
                                     bool /*premiere_iteration*/, std::int32_t& statut) {
  statut = PASSE_ECHEC;
  bool erreur = false;
  KVO_ERREUR_COMMANDE("Dimensionnement non disponible pour la sollicitation : " +
                          std::string(text::trim_right(nom_sollicitations)),
                      erreur);
  KVO_ARRET();
}

}  // namespace kvo
