/*
 * Turns the steel coefficients kept by the design into real bars and writes the result in the
 * note. The section-level function reads each automatic zone's coefficient from the shared
 * envelope vector, makes an area of it and hands it to the zone-level function. That one tries the
 * zone's selected sizes on the positions already laid out, and lays the zone out again when none
 * is large enough. The envelope must be filled beforehand, at the ranks of the designable zones.
 */
#include "dimensioning/automatic_adjustment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/simple_records.h"
#include "core/steel_selection.h"
#include "core/text.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_context.h"
#include "engine/engine.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

// The gross area (m2) of the section with every zone but its cables active.
double aire_section(std::string_view nom_section, std::int32_t numero_section) {
  KVO_ACTIVER_SECTION(nom_section, true);
  // Comes after the activation of the whole section, which would otherwise bring the cables back
  // into the area.
  KVO_DESACTIVER_CABLES_SECTION(nom_section);
  double y_g = 0.0, z_g = 0.0, angle = 0.0, aire = 0.0, i1 = 0.0, i2 = 0.0;
  SC2_STATUT s;
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section, ENGINE_ETAT_LIM_MECA, y_g, z_g, angle, aire, i1, i2,
                                  std::array<double, 3>{0.0, 0.0, 0.0}, s);
  // A section without axial stiffness has no gross area: zero, as the
  // engine leaves it.
  KVO_VERIFIER_STATUT(s, "SC2_CARACTERISTIQUES_MECANIQUES", {ERR_E_SX_NUL});
  return aire;
}

std::int32_t barres_par_groupe(const KVO_FERRAILLAGE& zone) { return std::max(zone.m_le_nombre_barres_groupe, 1); }

// The bullets of the bars placed: label, count, area and the zone's
// effective spacings.
void ecrire_resultat(const KVO_FERRAILLAGE& zone, const KVO_SELECTION_ACIER& barre, std::int32_t nombre_barres,
                     double aire_placee) {
  UTL_02_ECRIRE_PUCE("Label acier optimal          : " + barre.m_le_libelle);
  UTL_02_ECRIRE_PUCE("Nombre aciers places         : " + KVO_CHAINE_NUMERIQUE_ENTIER(nombre_barres));
  UTL_02_ECRIRE_PUCE("section acier placee         : " + KVO_TEXTE_CM2(aire_placee) + " cm2");
  UTL_02_ECRIRE_PUCE("Espacement max effectif      : " + KVO_TEXTE_MM(zone.ESPACEMENT_MAX_EFFECTIF) + " mm");
  UTL_02_ECRIRE_PUCE("Espacement min effectif      : " + KVO_TEXTE_MM(zone.ESPACEMENT_MIN_EFFECTIF) + " mm");
  UTL_02_ECRIRE_PUCE("Espacement moyen effectif    : " + KVO_TEXTE_MM(zone.ESPACEMENT_MOYEN_EFFECTIF) + " mm");
}

// The zone takes the bar size with coefficient 1: its diameter, its matter
// parameter (every bar of a group) and the engine zone's parameters.
void donner_barre(KVO_FERRAILLAGE& zone, const KVO_SELECTION_ACIER& barre, std::int32_t numero_section,
                  std::int32_t numero_zone) {
  zone.m_le_diametre = barre.m_le_diametre / 1000.0;
  const double pi = 2.0 * std::acos(0.0);
  // Two bars of 20 mm in a group give 2 * pi * 0.02 * 0.02 / 4 = 0.000628 m2 at each position.
  zone.m_l_aire_matiere = barres_par_groupe(zone) * pi * zone.m_le_diametre * zone.m_le_diametre / 4.0;
  SC2_STATUT s;
  // A zone's steel is its matter parameter times its coefficient times its points, so 1 makes it
  // equal to the bars placed.
  SC2_FIXER_C_REMPLISSAGE(numero_section, numero_zone, 1.0, s);
  KVO_VERIFIER_STATUT(s, "SC2_FIXER_C_REMPLISSAGE");
  SC2_FIXER_PARAM_ZONE(zone.GET_NUMERO_SECTION_SC2(), zone.GET_NUMERO_ZONE_SC2(), zone.m_l_aire_matiere,
                       zone.m_l_aire_encombrement, s);
  KVO_VERIFIER_STATUT(s, "SC2_FIXER_PARAM_ZONE");
}

[[noreturn]] void refuser(const KVO_FERRAILLAGE& zone) {
  KVO_ERREUR_ARRET("Ajustement du ferraillage automatique impossible pour la zone : " +
                   std::string(text::trim_right(zone.GET_NOM_ZONE())));
}

// Lays the zone out again with more bars of the size; returns the steel
// placed (m2).
double reposer(KVO_FERRAILLAGE& zone, const KVO_SELECTION_ACIER& barre, std::int32_t numero_section,
               std::int32_t numero_zone, double aire_requise, bool& ok) {
  UTL_02_ECRIRE_PUCE("Ajustement des espacements :");
  UTL_02_DEBUT_PUCE();
  const std::int32_t groupe = barres_par_groupe(zone);
  const std::int32_t lits =
      EST_RENSEIGNE_INTEGER(zone.m_le_nombre_lits_maxi) ? std::max(zone.m_le_nombre_lits_maxi, 1) : 1;
  // Rounded up so that the layers together reach the required area: 0.0040 m2 in 2 layers of
  // single bars of 0.000314 m2 gives 6.37, hence 7 a layer. A required area of zero still asks for
  // one.
  const std::int32_t barres_par_lit =
      std::max(KVO_PLAFOND_ENTIER(aire_requise / lits / (groupe * barre.m_l_aire)), 1);
  zone.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(barres_par_lit, ok);
  zone.m_le_diametre = barre.m_le_diametre / 1000.0;
  // The points are counted again after the new layout, so the steel placed follows what the engine
  // zone holds and not the number asked for.
  const std::int32_t nombre = KVO_NOMBRE_POINTS_ZONE(numero_section, numero_zone) * groupe;
  const double aire_placee = barre.m_l_aire * nombre;
  ecrire_resultat(zone, barre, nombre, aire_placee);
  if (ok) {
    UTL_02_ECRIRE_PUCE("Ajustement Espacements       : reussi");
  } else {
    UTL_02_ECRIRE_PUCE("Espacement max prescrit      : " + KVO_TEXTE_MM(zone.m_l_espacement_maxi) + " mm");
    UTL_02_ECRIRE_PUCE("Espacement min prescrit      : " + KVO_TEXTE_MM(zone.m_l_espacement_mini) + " mm");
    UTL_02_ECRIRE_PUCE("Ajustement Espacements       : en echec");
  }
  donner_barre(zone, barre, numero_section, numero_zone);
  // The new engine zone is made inactive and not designable: it is put
  // back as the design left the others.
  zone.KVO_ACTIVER_ZONE_RECURSIVE(numero_section, {0.0, 0.0, 0.0});
  zone.KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES();
  UTL_02_FIN_PUCE();
  // The negated comparison also stops the run on an area that is not a number. By now the note and
  // the zone already carry the new layout.
  if (!(aire_placee >= aire_requise)) refuser(zone);
  return aire_placee;
}

}  // namespace

void KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(KVO_FERRAILLAGE& zone, std::int32_t numero_section_sc2,
                                         std::int32_t numero_zone_sc2, double aire_requise, bool& ok,
                                         double& aire_placee) {
  ok = false;
  const std::int32_t selection = VECTOR_NOMBRE(zone.m_la_selection_aciers);
  // The re-layout divides by the area of the last size read, so at least one size must exist.
  if (selection < 1) refuser(zone);
  const std::int32_t groupe = barres_par_groupe(zone);
  const std::int32_t nombre = KVO_NOMBRE_POINTS_ZONE(numero_section_sc2, numero_zone_sc2) * groupe;
  // Steel each bar must carry: 0.0012 m2 on 6 positions in groups of 2 is 0.0001 m2 a bar. A 10 mm
  // bar (0.0000785 m2) is passed over and a 12 mm bar (0.000113 m2) taken. Without points nothing
  // is divided and the loop accepts no size.
  const double par_barre = nombre > 0 ? aire_requise / nombre : aire_requise;
  KVO_SELECTION_ACIER barre;
  // The selection is not sorted here: its own order decides when several sizes would do.
  for (std::int32_t i = 1; i <= selection; ++i) {
    barre = KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(zone.m_la_selection_aciers, i));
    if (nombre > 0 && barre.m_l_aire >= par_barre) {
      aire_placee = barre.m_l_aire * nombre;
      ecrire_resultat(zone, barre, nombre, aire_placee);
      ok = true;
      donner_barre(zone, barre, numero_section_sc2, numero_zone_sc2);
      return;
    }
  }
  // barre still holds the last size read by the loop, and ok now tells whether the prescribed
  // spacings were kept.
  aire_placee = reposer(zone, barre, numero_section_sc2, numero_zone_sc2, aire_requise, ok);
}

void KVO_AJUSTER_FERRAILLAGES_AUTOMATIQUES(std::string_view nom_section, std::int32_t numero_section_sc2,
                                           bool& verdict, bool& chapitre) {
  const double aire_sec = aire_section(nom_section, numero_section_sc2);
  const UEF_VECTOR& enveloppe = dimensioning().Rem_zone_dim_toutes_sollicitations;
  chapitre = false;
  verdict = true;
  double total = 0.0;
  std::int32_t k = 0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section_sc2)) {
    // The rank advances before point layouts are skipped, because they have a place in the
    // envelope too; otherwise later zones would get the wrong coefficient.
    ++k;
    if (z.zone->m_la_disposition == DISPOSITION_POINTS) continue;
    // Opened by the first zone to adjust, so a section with only point layouts writes nothing and
    // returns verdict true, chapitre false.
    if (!chapitre) {
      UTL_02_ECRIRE_TITRE("Dimensionnement enveloppe du ferraillage automatique", 2);
      UTL_02_DEBUT_PUCE();
      UTL_02_ECRIRE_PUCE("Dimensionnement enveloppe");
      UTL_02_DEBUT_PUCE();
      chapitre = true;
    }
    const double c = KVO_CP_DOUBLE(*VECTOR_COPIER(enveloppe, k)).m_la_valeur;
    const double aire =
        KVO_AIRE_AFFICHEE(KVO_AIRE_DIMENSIONNEE(numero_section_sc2, z.numero_zone_sc2, c));
    UTL_02_ECRIRE_PUCE("Ferraillage: " + std::string(text::trim_right(z.zone->GET_NOM_ZONE())));
    UTL_02_DEBUT_PUCE();
    UTL_02_ECRIRE_PUCE("Section acier necessaire     : " + KVO_TEXTE_CM2(aire) + " cm2");
    bool ok = false;
    double aire_placee = 0.0;
    KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(*z.zone, numero_section_sc2, z.numero_zone_sc2, aire, ok, aire_placee);
    total += aire_placee;
    if (ok) {
      UTL_02_ECRIRE_PUCE("Ajustement du ferraillage : Effectue");
    } else {
      UTL_02_ECRIRE_PUCE(
          "Ajustement du ferraillage  :  effectue mais sans respecter les espacements specifies"
          " (modifiez vos parametres de ferraillage)");
      // One miss settles the verdict, but the remaining zones are still adjusted.
      verdict = false;
    }
    UTL_02_FIN_PUCE();
  }
  if (!chapitre) return;
  UTL_02_FIN_PUCE();
  UTL_02_ECRIRE_PUCE(verdict ? "Resultat final dimensionnement automatique : Effectue"
                             : "Resultat final dimensionnement automatique : Effectue avec non respect des "
                               "espacements specifies");
  // Rounded up to a whole percent: 0.0051 m2 of steel in a section of 0.25 m2 is 2.04, written 3%.
  UTL_02_ECRIRE_PUCE("Pourcentage de Ferraillage total : " + KVO_TEXTE_ENTIER(KVO_PLAFOND_ENTIER(total * 100.0 / aire_sec)) +
                     "%");
  UTL_02_FIN_PUCE();
}

}  // namespace kvo
