/*
 * Carries designed filling coefficients into the reinforcement through vectors indexed by zone
 * rank. Between iterated passes the change of steel is measured and the current coefficients
 * become the previous ones; after a set that did not fail, the engine's coefficients are merged
 * into the envelope, which is written back when the block ends. Each function walks the designable
 * zones afresh to find the ranks, so their order must stay the same throughout a block.
 */
#include "dimensioning/envelope.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_context.h"
#include "engine/engine.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

KVO_DOUBLE boite(double valeur) {
  KVO_DOUBLE d;
  d.m_la_valeur = valeur;
  return d;
}

double valeur(const UEF_VECTOR& vecteur, std::int32_t k) { return KVO_CP_DOUBLE(*VECTOR_COPIER(vecteur, k)).m_la_valeur; }

// Pi / 4 as the single-precision arc cosine gives it.
double quart_pi_simple() { return static_cast<double>(2.0f * std::acos(0.0f) / 4.0f); }

}  // namespace

void KVO_ENVELOPPER_ACIERS_DIMENSIONNES_TOUTES_SOLLICITATIONS(std::string_view nom_section) {
  const std::int32_t numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  UEF_VECTOR& enveloppe = dimensioning().Rem_zone_dim_toutes_sollicitations;
  std::int32_t k = 0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section)) {
    ++k;
    const double c = KVO_C_REMPLISSAGE_ZONE(numero_section, z.numero_zone_sc2);
    // The first merge appends rank by rank; later ones keep the larger value, so 0.4 followed by
    // 0.3 stays 0.4.
    if (VECTOR_NOMBRE(enveloppe) < k) {
      VECTOR_AJOUTER(enveloppe, boite(c));
    } else {
      const double garde = valeur(enveloppe, k);
      VECTOR_REMPLACER(enveloppe, k, boite(garde < c ? c : garde));
    }
  }
}

double KVO_VARIATION_QUANTITE_ACIER(std::string_view nom_section) {
  const std::int32_t numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  DimensioningContext& d = dimensioning();
  double somme = 0.0;
  std::int32_t k = 0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section)) {
    ++k;
    const double p = KVO_PARAM_MATIERE_ZONE(numero_section, z.numero_zone_sc2);
    const double n = KVO_NOMBRE_POINTS_ZONE(numero_section, z.numero_zone_sc2);
    const double courant = valeur(d.Rem_zone_dim_sollicitation_ite_courante, k);
    // A rank with no stored value counts as 0, so its whole designed area enters the change.
    double precedent = 0.0;
    if (VECTOR_NOMBRE(d.Rem_zone_dim_sollicitation_ite_precedente) >= k) {
      precedent = valeur(d.Rem_zone_dim_sollicitation_ite_precedente, k);
      VECTOR_REMPLACER(d.Rem_zone_dim_sollicitation_ite_precedente, k, boite(courant));
    } else {
      VECTOR_AJOUTER(d.Rem_zone_dim_sollicitation_ite_precedente, boite(courant));
    }
    // With p = 0.0001 m2, n = 10 and a coefficient going from 0.5 to 0.7, the zone changes by
    // 0.0002 m2, or 2 cm2. Squaring keeps a gain in one zone from cancelling a loss in another.
    const double ecart = (courant - precedent) * p * n;
    somme += ecart * ecart;
  }
  return std::sqrt(somme);
}

void KVO_AFFECTER_ACIERS_DIMENSIONNES(std::string_view nom_section, std::int32_t numero_section_sc2) {
  const UEF_VECTOR& enveloppe = dimensioning().Rem_zone_dim_toutes_sollicitations;
  const double q = quart_pi_simple();
  bool titre = false;
  std::int32_t k = 0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section_sc2)) {
    ++k;
    // The rank has already advanced, so skipping a zone keeps the following ones aligned with the
    // envelope.
    if (z.zone->m_la_disposition != DISPOSITION_POINTS) continue;
    if (!titre) {
      UTL_02_ECRIRE_TITRE("Dimensionnement enveloppe du ferraillage explicite", 2);
      UTL_02_DEBUT_PUCE();
      titre = true;
    }
    const double c = valeur(enveloppe, k);
    const std::string de_zone = " de la zone " + std::string(text::trim_right(z.zone->GET_NOM_ZONE()));
    KVO_VERIFIER_CALCULABLE(c, "Coef rem" + de_zone);
    SC2_STATUT s;
    SC2_FIXER_C_REMPLISSAGE(numero_section_sc2, z.numero_zone_sc2, c, s);
    KVO_VERIFIER_STATUT(s, "SC2_FIXER_C_REMPLISSAGE");
    const double p = KVO_PARAM_MATIERE_ZONE(numero_section_sc2, z.numero_zone_sc2);
    const double aire_calculee = p * c * KVO_NOMBRE_POINTS_ZONE(numero_section_sc2, z.numero_zone_sc2);
    KVO_VERIFIER_CALCULABLE(aire_calculee, "Section d'acier necessaire" + de_zone);
    // The diameter solves p c = q d^2: for p c = 0.0002 m2, d is 15.96 mm, rounded up to 16.
    KVO_VERIFIER_CALCULABLE(1000.0 * std::sqrt(p * c / q), "diametre minimal" + de_zone);
    const double aire = KVO_AIRE_AFFICHEE(aire_calculee);
    std::int32_t diametre_mm = KVO_PLAFOND_ENTIER(1000.0 * std::sqrt(p * c / q));
    // Without this, a trace of steel shown as 0 would still round up to a 1 mm bar.
    if (aire == 0.0) diametre_mm = 0;
    UTL_02_ECRIRE_PUCE("Ferraillage : " + std::string(text::trim_right(z.zone->GET_NOM_ZONE())) +
                       " - Section d'acier totale necessaire: " + KVO_TEXTE_CM2(aire) +
                       "cm2 - diametre minimal:" + KVO_TEXTE_ENTIER(diametre_mm) + "mm");
    z.zone->m_le_diametre = diametre_mm / 1000.0;
  }
  if (titre) UTL_02_FIN_PUCE();
}

}  // namespace kvo
