#include "dimensioning/design_step.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <string>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_context.h"
#include "engine/engine.h"
#include "loadings/loading_sets.h"
#include "report/note_bullets.h"

namespace kvo {
namespace {

constexpr std::string_view ECHEC_BETON =
    "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines";
constexpr std::string_view ECHEC_NON_OPTIMAL = "Echec de l optimisation : solution obtenue non optimale ";
constexpr std::string_view ECHEC_SANS_AIRES =
    "Echec de l optimisation : aucune section d acier trouvee equilibrant tous les efforts";
constexpr std::string_view ECHEC_ITERATIONS =
    "==> Echec de l optimisation : Reduire le nombre d iterations a 1"
    " (Cf. Option ITERATION de la commande DIMENSIONNER)";

// The largest storage the design may ask of the engine (bytes).
constexpr double TAILLE_PROGRAMME_MAXI = 268435456.0;  // 2^28
// The efforts of the engine's first linear programme.
constexpr std::int64_t NB_EFFORTS_PREMIER_PROGRAMME = 8;

// Stops the run: the set of n efforts is too large for the design.
[[noreturn]] void refuser_nombre_efforts(std::int64_t nombre_efforts) {
  KVO_ERREUR_ARRET("Dimensionnement impossible - nombre d efforts trop grand : " +
                   std::string(text::trim(fmt::edit_i(nombre_efforts, 0))));
}

std::string texte_reel_etape(double valeur) { return std::string(text::trim(KVO_CHAINE_NUMERIQUE_DOUBLE(valeur))); }

void rappeler_efforts(const ListesDimensionnement& l) {
  UTL_02_DEBUT_PUCE();
  for (std::int32_t i = 0; i < l.nombre(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    UTL_02_ECRIRE_PUCE("Efforts     : " + l.LES_TITRE_EFFORT[k]);
    UTL_02_DEBUT_PUCE();
    UTL_02_ECRIRE_PUCE("Situation   : " + l.LES_LABEL_SITUATION[k]);
    UTL_02_ECRIRE_PUCE("Etat_limite : " + l.LES_LABEL_ETAT_LIMITE[k]);
    UTL_02_ECRIRE_PUCE("Nx: " + texte_reel_etape(l.LES_EFFORTS_SECTION(0, i)) + " My: " +
                       texte_reel_etape(l.LES_EFFORTS_SECTION(1, i)) + " Mz: " + texte_reel_etape(l.LES_EFFORTS_SECTION(2, i)));
    UTL_02_FIN_PUCE();
  }
  UTL_02_FIN_PUCE();
}

}  // namespace

ListesDimensionnement::ListesDimensionnement(std::int32_t n)
    : LES_LABEL_SITUATION(static_cast<std::size_t>(n)),
      LES_LABEL_ETAT_LIMITE(static_cast<std::size_t>(n)),
      LES_TITRE_EFFORT(static_cast<std::size_t>(n)),
      LES_NUM_ETAT_LIM_SC2(static_cast<std::size_t>(n), 0),
      LES_ETATS_EFFORTS(static_cast<std::size_t>(n), ENGINE_ETAT_TRAVAIL),
      LES_EFFORTS_SECTION(3, n) {}

EffortsDimensionnementPasse::EffortsDimensionnementPasse(std::int64_t total, std::string_view message_incoherence)
    : listes_(static_cast<std::int32_t>(
          total < 0 || total > std::numeric_limits<std::int32_t>::max() ? 0 : total)),
      message_(message_incoherence) {
  KVO_ASSERT(listes_.nombre() == total, message_);
}

void EffortsDimensionnementPasse::ajouter(std::int32_t etat, const CoupleEtatLimite& couple,
                                          const std::string& titre, double n, double my, double mz,
                                          std::string_view message_ecriture) {
  KVO_ASSERT(ecrits_ < listes_.nombre(), message_ecriture.empty() ? message_ : message_ecriture);
  const auto j = static_cast<std::size_t>(ecrits_);
  listes_.LES_ETATS_EFFORTS[j] = etat;
  listes_.LES_LABEL_SITUATION[j] = couple.LABEL_SITUATION;
  listes_.LES_LABEL_ETAT_LIMITE[j] = couple.LABEL_ETAT_LIMITE;
  listes_.LES_TITRE_EFFORT[j] = titre;
  listes_.LES_NUM_ETAT_LIM_SC2[j] = couple.numero_etat_limite;
  listes_.LES_EFFORTS_SECTION(0, ecrits_) = n;
  listes_.LES_EFFORTS_SECTION(1, ecrits_) = my;
  listes_.LES_EFFORTS_SECTION(2, ecrits_) = mz;
  ++ecrits_;
}

const ListesDimensionnement& EffortsDimensionnementPasse::completes() const {
  KVO_ASSERT(ecrits_ == listes_.nombre(), message_);
  return listes_;
}

void KVO_DIMENSIONNER_SECTION(std::string_view nom_section, std::string_view nom_sollicitations,
                              const ListesDimensionnement& listes, std::int32_t numero_section_sc2, bool rappel,
                              std::int32_t& statut, const AppelDimensionnement& appel) {
  UTL_02_ECRIRE_PUCE("Etape : Dimensionnement - Rappel des efforts appliques :");
  if (rappel) rappeler_efforts(listes);

  // A failed design leaves the engine's last trial in the zones: their
  // coefficients are put back as they were.
  const std::vector<ZoneDimensionnable> zones = KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section_sc2);
  std::vector<double> coefficients;
  coefficients.reserve(zones.size());
  for (const ZoneDimensionnable& z : zones)
    coefficients.push_back(KVO_C_REMPLISSAGE_ZONE(numero_section_sc2, z.numero_zone_sc2));

  SC2_STATUT s;
  if (appel) {
    appel(numero_section_sc2, listes.LES_NUM_ETAT_LIM_SC2, listes.LES_ETATS_EFFORTS, listes.LES_EFFORTS_SECTION, 1, s);
  } else {
    SC2_DIMENSIONNER(numero_section_sc2, listes.LES_NUM_ETAT_LIM_SC2, listes.LES_ETATS_EFFORTS,
                     listes.LES_EFFORTS_SECTION, 1, s);
  }

  // A programme of the design beyond the engine's bound, the first or one
  // grown by the loadings found violated, ends as the count check does.
  if (s.code == ERR_TAILLE_DIM) refuser_nombre_efforts(listes.nombre());
  if (s.code == ERR_DIM_NON_CALCULABLE) {
    for (std::size_t k = 0; k < zones.size(); ++k) {
      SC2_STATUT f;
      SC2_FIXER_C_REMPLISSAGE(numero_section_sc2, zones[k].numero_zone_sc2, coefficients[k], f);
      KVO_VERIFIER_STATUT(f, "SC2_FIXER_C_REMPLISSAGE");
    }
    KVO_ERREUR_NON_CALCULABLE(
        "Dimensionnement de " + std::string(text::trim(nom_section)) + " sous " +
        std::string(text::trim(nom_sollicitations)) +
        " impossible : pas d equilibre calculable de la section sous ses efforts - verifier les dimensions, "
        "la position des aciers et les caracteristiques des materiaux");
  }
  // Areas kept by the design must be numbers before any line of them, or
  // the warning of a design not shown optimal, is written.
  if (s.code == 0 || s.code == ERR_ECHEC_OPTIM) {
    for (const ZoneDimensionnable& z : zones)
      KVO_VERIFIER_CALCULABLE(KVO_C_REMPLISSAGE_ZONE(numero_section_sc2, z.numero_zone_sc2),
                              "Coef rem de la zone " + std::string(text::trim_right(z.zone->GET_NOM_ZONE())));
  }
  if (s.code == ERR_DIM_ACIERS || s.code == ERR_ECHEC_METHODES) {
    for (std::size_t k = 0; k < zones.size(); ++k) {
      SC2_STATUT f;
      SC2_FIXER_C_REMPLISSAGE(numero_section_sc2, zones[k].numero_zone_sc2, coefficients[k], f);
      KVO_VERIFIER_STATUT(f, "SC2_FIXER_C_REMPLISSAGE");
    }
    if (s.code == ERR_ECHEC_METHODES || s.detail == DIM_SANS_AIRES_EQUILIBRANTES) {
      // The design found no areas that balance every effort (or both its
      // methods failed with nothing after them): a failure, never areas
      // listed as designed.
      UTL_02_ECRIRE_PUCE(ECHEC_SANS_AIRES);
      report_list({"==> ", ECHEC_SANS_AIRES});
    } else {
      UTL_02_ECRIRE_PUCE(ECHEC_BETON);
      if (dimensioning().GLO_ITERATION_DIMENSIONNEMENT > 1) {
        report_list({ECHEC_ITERATIONS});
      } else {
        report_list({"==> ", ECHEC_BETON});
      }
    }
    statut = PASSE_ECHEC;
  } else if (s.code == ERR_ECHEC_OPTIM) {
    // Areas that balance every effort but that the design did not show to
    // be the least.
    UTL_02_ECRIRE_PUCE(ECHEC_NON_OPTIMAL);
    KVO_LISTER_ACIERS_DIMENSIONNES(nom_section, nom_sollicitations, numero_section_sc2);
    report_list({"==> ", text::trim_right(ECHEC_NON_OPTIMAL)});
    statut = PASSE_NON_OPTIMALE;
  } else {
    // Only a design that succeeded lists its areas as designed: any other
    // engine status is the engine's own failure, reported as such.
    KVO_VERIFIER_STATUT(s, "SC2_DIMENSIONNER");
    KVO_LISTER_ACIERS_DIMENSIONNES(nom_section, nom_sollicitations, numero_section_sc2);
    statut = PASSE_DIMENSIONNEE;
  }
}

void KVO_LISTER_ACIERS_DIMENSIONNES(std::string_view nom_section, std::string_view nom_sollicitations,
                                    std::int32_t numero_section_sc2) {
  UTL_02_ECRIRE_PUCE("Resultat dimensionnement sous :" + std::string(text::trim(nom_sollicitations)));
  UTL_02_DEBUT_PUCE();
  UEF_VECTOR& courante = dimensioning().Rem_zone_dim_sollicitation_ite_courante;
  std::int32_t k = 0;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section_sc2)) {
    const double c = KVO_C_REMPLISSAGE_ZONE(numero_section_sc2, z.numero_zone_sc2);
    const double aire_calculee = KVO_AIRE_DIMENSIONNEE(numero_section_sc2, z.numero_zone_sc2, c);
    // A design on data at the edge of what a double holds may end on a
    // coefficient that is not a number: neither an area nor the envelope
    // may come of it.
    const std::string de_zone = " de la zone " + std::string(text::trim_right(z.zone->GET_NOM_ZONE()));
    KVO_VERIFIER_CALCULABLE(c, "Coef rem" + de_zone);
    KVO_VERIFIER_CALCULABLE(aire_calculee, "Section d'acier necessaire" + de_zone);
    ++k;
    KVO_DOUBLE valeur;
    valeur.m_la_valeur = c;
    if (k <= VECTOR_NOMBRE(courante)) {
      VECTOR_REMPLACER(courante, k, valeur);
    } else {
      VECTOR_AJOUTER(courante, valeur);
    }
    const double aire = KVO_AIRE_AFFICHEE(aire_calculee);
    UTL_02_ECRIRE_PUCE("Ferraillage : " + std::string(text::trim_right(z.zone->GET_NOM_ZONE())) +
                       " - Section d'acier totale necessaire: " + KVO_TEXTE_CM2(aire) + "cm2");
  }
  UTL_02_FIN_PUCE();
}

double KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT(std::string_view nom_section, std::int32_t numero_section_sc2,
                                            std::int64_t nombre_efforts) {
  SC2_STATUT statut;
  std::int32_t nombre_zones = 0;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, nombre_zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  std::vector<std::int32_t> numeros(static_cast<std::size_t>(std::max(nombre_zones, 0)), 0);
  SC2_LIRE_LISTE_ZONES(numero_section_sc2, numeros, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_ZONES");
  double points = 0.0;
  for (const std::int32_t numero : numeros) points += KVO_NOMBRE_POINTS_ZONE(numero_section_sc2, numero);
  const double z = static_cast<double>(KVO_ZONES_DIMENSIONNABLES(nom_section, numero_section_sc2).size());
  const double variables = z * (z + 1.0) / 2.0;
  const double n = static_cast<double>(nombre_efforts);
  // Every effort's strain rows (3 terms and a bound each), targets and plane.
  const double par_effort = 4.0 * 2.0 * points + 6.0;
  // The first programme, of the efforts nearest their bounds.
  const double premiers = std::min(n, static_cast<double>(NB_EFFORTS_PREMIER_PROGRAMME));
  const double lignes = variables + premiers * (2.0 * points + 6.0);
  const double colonnes = variables + 3.0 * premiers;
  return 8.0 * (n * par_effort + lignes * colonnes);
}

void KVO_CONTROLER_NOMBRE_EFFORTS(std::string_view nom_section, std::int32_t numero_section_sc2,
                                  std::int64_t nombre_efforts) {
  if (KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT(nom_section, numero_section_sc2, nombre_efforts) > TAILLE_PROGRAMME_MAXI)
    refuser_nombre_efforts(nombre_efforts);
}

}  // namespace kvo
