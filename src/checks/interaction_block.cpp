#include "checks/interaction_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks_settings.h"
#include "checks/interaction_writer.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "input/typed_reads.h"
#include "loadings/effort_bounds.h"
#include "loadings/limit_state_entries.h"
#include "materials/material_lookups.h"
#include "protocol/block_words.h"
#include "protocol/protocol_context.h"
#include "report/drawing_file.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/svg_graph.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"
#include "zones/zone.h"

namespace kvo {
namespace {

constexpr std::int32_t NOMBRE_POINTS = 100;
constexpr std::size_t LARGEUR_NOM = 32;
constexpr std::size_t LARGEUR_TITRE = 80;

// The block state, reset at the start of every INTE block.
struct EtatInteraction {
  std::string nom_diagramme;
  std::string NOM_SECTION;
  std::string TITRE = std::string(LARGEUR_TITRE, ' ');
  bool deformations_bornees = true;
  double valeur_fixe = 0.0;
  PlanInteraction plan = KVO_PLAN_INTERACTION("MZ");
  std::string libelle_fixe = "Mz";
  std::string label_situation = text::fixed("EXPLOITATION_SERVICE", LARGEUR_NOM);
  std::string label_etat_limite = text::fixed("ELU_DURABLE", LARGEUR_NOM);
  bool titre_vu = false, defo_vu = false, fixe_vu = false, etat_vu = false, situ_vu = false;
};

void lire_mot(std::string& mot, bool& erreur) { AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur); }

void lire_defo(EtatInteraction& e, bool& erreur) {
  std::string mot;
  lire_mot(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, "BORN")) {
    e.deformations_bornees = true;
  } else if (same_keyword(mot, "NON_")) {
    e.deformations_bornees = false;
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

// N, MY and MZ compare as whole words: NX is no component.
void lire_fixe(EtatInteraction& e, bool& erreur) {
  e.plan.MAT_PLAN.annuler();
  std::string mot;
  lire_mot(mot, erreur);
  if (erreur) return;
  AND_LIRE_REEL_D(e.valeur_fixe, Grandeur::effort, text::trim_right(mot),
                  "Composante fixee du diagramme " + std::string(text::trim_right(e.nom_diagramme)), erreur);
  if (erreur) return;
  const bool connu = text::same(mot, "N") || text::same(mot, "MY") || text::same(mot, "MZ");
  if (!connu) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  e.plan = KVO_PLAN_INTERACTION(mot);
  e.libelle_fixe = text::trim_right(mot);
}

void lire_situ(EtatInteraction& e, bool& erreur) {
  KVO_DECODER_SITUATION(e.label_situation, erreur);
  if (erreur) return;
  KVO_ASSERT_COMMANDE(KVO_EXISTE_SITUATION_SECTION(e.NOM_SECTION, e.label_situation),
                      "Situation non definie : " + e.label_situation, erreur);
}

// The keywords after the section name, up to the end word.
void lire_mots_clefs(EtatInteraction& e, bool& erreur) {
  while (!erreur) {
    std::string mot;
    lire_mot(mot, erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      KVO_NON_REPETITION_MOT_CLEF(e.titre_vu, mot, erreur);
      e.titre_vu = true;
      if (!erreur) KVO_DECODER_TITRE(e.TITRE, erreur);
    } else if (same_keyword(mot, "DEFO")) {
      KVO_NON_REPETITION_MOT_CLEF(e.defo_vu, mot, erreur);
      e.defo_vu = true;
      if (!erreur) lire_defo(e, erreur);
    } else if (same_keyword(mot, "FIXE")) {
      KVO_NON_REPETITION_MOT_CLEF(e.fixe_vu, mot, erreur);
      e.fixe_vu = true;
      if (!erreur) lire_fixe(e, erreur);
    } else if (same_keyword(mot, "ETAT")) {
      KVO_NON_REPETITION_MOT_CLEF(e.etat_vu, mot, erreur);
      e.etat_vu = true;
      if (!erreur) KVO_DECODER_ETAT_LIMITE(e.label_etat_limite, erreur);
    } else if (same_keyword(mot, "SITU")) {
      KVO_NON_REPETITION_MOT_CLEF(e.situ_vu, mot, erreur);
      e.situ_vu = true;
      if (!erreur) lire_situ(e, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_INTE");
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// Whether a zone of the section stays in the engine once its cables are off.
bool reste_sans_cables(std::string_view nom_section) {
  const std::int32_t n = KVO_GET_NOMBRE_ZONES_SECTION(nom_section);
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_ZONE* zone = zone_de(&KVO_GET_PT_ZONE_SECTION(nom_section, i));
    if (zone != nullptr &&
        (zone->est(ZoneKind::Contour) || zone->est(ZoneKind::Ferraillage) || zone->est(ZoneKind::Charpente)))
      return true;
  }
  return false;
}

// A principal moment of inertia within this many roundings of the other:
// the section lies on one line, the principal axis of the larger, to within
// the rounding of its size. Its strains vary along that line alone, so that
// it carries no moment about it: a diagram across that moment is a segment
// at most, no polygon. The ratio of the principal moments is the square of
// the section's thickness across the line to its length, whatever its size:
// a slab of any width (250 m by 0.20, a ratio of 6.4E-7) has a thickness,
// and its diagram; the principal moments of points on one line come out of
// the sums as the rounding of the larger one.
constexpr double RAPPORT_INERTIES_LIGNE = 64.0 * std::numeric_limits<double>::epsilon();

// The effort component (1 My, 2 Mz) that the prepared section, lying on one
// line, carries no moment of; 0 when it lies on no line. The principal
// moments are taken as the load frame was found (the tangent moduli at the
// zero plane): the first is that of My, the second that of Mz.
std::int32_t moment_sans_raideur(std::int32_t numero_section) {
  double y_g = 0.0, z_g = 0.0, angle = 0.0, aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
  SC2_STATUT statut;
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section, ENGINE_ETAT_LIM_MECA, y_g, z_g, angle, aire, inertie_1, inertie_2,
                                  std::array<double, 3>{0.0, 0.0, 0.0}, statut);
  if (statut.code != 0) return 0;
  const double i1 = std::abs(inertie_1), i2 = std::abs(inertie_2);
  if (i1 <= RAPPORT_INERTIES_LIGNE * i2 && i2 > 0.0) return 1;
  if (i2 <= RAPPORT_INERTIES_LIGNE * i1 && i1 > 0.0) return 2;
  return 0;
}

// Computes the diagram's points with the section prepared without its
// cables, or returns false after the command error of an empty or
// impossible diagram.
bool calculer_diagramme(const EtatInteraction& e, DiagramTable& xy, bool& erreur) {
  if (!valeur_effort_admise(e.valeur_fixe)) {
    const std::string composante = "Composante fixee du diagramme " + std::string(text::trim_right(e.nom_diagramme));
    KVO_ERREUR_COMMANDE(message_hors_limite(composante, {e.libelle_fixe, e.valeur_fixe}), erreur);
    return false;
  }
  if (!reste_sans_cables(e.NOM_SECTION)) {
    KVO_ERREUR_COMMANDE("Diagramme d'interactions vide", erreur);
    return false;
  }
  const std::optional<SectionCalculation> calcul = prepare_section_calculation(
      e.NOM_SECTION, e.label_situation, e.label_etat_limite, false, "Interaction impossible", erreur);
  if (!calcul) return false;
  // A section on one line has no moment about it: no diagram across that
  // moment, nor at a fixed value of it other than 0.
  if (const std::int32_t m = moment_sans_raideur(calcul->section_number); m != 0) {
    const bool sur_un_axe = e.plan.composante_abscisse == m || e.plan.composante_ordonnee == m;
    if (sur_un_axe || e.valeur_fixe != 0.0) {
      KVO_ERREUR_COMMANDE("Diagramme d'interactions " + std::string(text::trim_right(e.nom_diagramme)) +
                              " de la section " + std::string(text::trim_right(e.NOM_SECTION)) +
                              " non tracable : section sur une ligne, sans moment " + (m == 1 ? "My" : "Mz") +
                              " autour de cette ligne",
                          erreur);
      return false;
    }
  }
  // The diagram is not traced a second time on the section as written. Its
  // points are boundary points found within 1E-3 of the diagram's frame
  // (the search's own tolerance, on either side): two diagrams whose points
  // differ by less than that are the same diagram. Traced in the section's
  // own frame (its centre of gravity and principal axes), which moves with
  // it, a point moves with the section's lengths only (its forces with
  // their squares, its moments with their cubes): it could move by 1E-3 of
  // the frame only where single precision changed the section's lengths by
  // some 3E-4 of themselves, which the reading of the section warns of
  // past 1E-5 and refuses past 1E-3.
  SC2_STATUT statut;
  SC2_DIAGRAMME_INTERACTION(e.deformations_bornees, calcul->section_number, calcul->limit_state_number,
                            e.plan.MAT_PLAN, e.valeur_fixe, xy, statut);
  // No interior or no exterior point: the only statuses the search hands back.
  KVO_VERIFIER_STATUT(statut, "SC2_DIAGRAMME_INTERACTION", {ERR_NON_POINT_INT, ERR_NON_POINT_EXT});
  if (std::max(statut.code, statut.detail) != 0) {
    KVO_ERREUR_COMMANDE("Diagramme d'interactions vide", erreur);
    return false;
  }
  return true;
}

// Writes the diagram into the note and its drawing file; a drawing that
// cannot be written is a command error, the rest of the entry is written.
void ecrire(const EtatInteraction& e, const DiagramTable& xy, bool& erreur) {
  std::vector<double> abscisses(NOMBRE_POINTS + 1);
  SvgTable ordonnees(NOMBRE_POINTS + 1, 1);
  for (std::int32_t k = 0; k <= NOMBRE_POINTS; ++k) {
    abscisses[static_cast<std::size_t>(k)] = xy(0, k % NOMBRE_POINTS);
    ordonnees(static_cast<std::size_t>(k), 0) = xy(1, k % NOMBRE_POINTS);
  }
  const std::string souche = KVO_SOUCHE_DIAGRAMME(
      e.NOM_SECTION, "_Interaction_" + std::string(text::trim_right(e.nom_diagramme)) + "_", e.plan.libelle_ordonnee,
      e.plan.libelle_abscisse, e.label_situation, e.label_etat_limite, e.libelle_fixe, e.valeur_fixe);
  std::int32_t& compteur = checks_settings().COMPTEUR_INTERACTIONS;
  ++compteur;
  const std::string nom = souche + "_" + std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(compteur)));
  const ProtocolContext& p = protocol();

  UTL_02_ECRIRE_TITRE(e.TITRE, 2);
  UTL_02_ECRIRE_TITRE("Diagramme d'interaction", 3);
  if (const std::optional<DrawingFile> dessin =
          open_drawing_file({p.GLO_CHEMIN_SVG, p.GLO_CHEMIN_SVG_RELATIF}, nom, std::nullopt, erreur)) {
    UTL_04_ECRIRE_GRAPHIQUE_SVG(dessin->note_stem(), "", UNIT_DRAWING, abscisses, ordonnees, {e.TITRE}, std::nullopt,
                                e.plan.libelle_abscisse, e.plan.libelle_ordonnee);
    units().close(UNIT_DRAWING);
  }

  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE(
      "Attention : Si beton precontraint, les cables de precontrainte ne sont pas pris en compte ni du point de vue "
      "de leur tension ni du point de vue de leur resistance.");
  UTL_02_ECRIRE_PUCE(
      "Pour que celles-ci soient prises en compte il faut que le diagramme soit demande dans la cadre d une "
      "JUSTIFICATION.");
  UTL_02_FIN_PUCE();

  KVO_ECRIRE_POINTS_DIAGRAMME(e.plan, xy, e.TITRE);
}

}  // namespace

void KVO_TRAITER_INTERACTIONS(bool& erreur) {
  EtatInteraction e;
  AND_LIRE_NOM(e.nom_diagramme, static_cast<int>(LARGEUR_NOM), erreur);
  if (erreur) return;
  std::string mot;
  lire_mot(mot, erreur);
  if (erreur) return;
  if (!same_keyword(mot, "SECT")) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  AND_LIRE_NOM(e.NOM_SECTION, static_cast<int>(LARGEUR_NOM), erreur);
  if (erreur) return;
  KVO_ASSERT_COMMANDE(KVO_EXISTE_SECTION(e.NOM_SECTION), "Section non definie : " + e.NOM_SECTION, erreur);
  if (erreur) return;
  lire_mots_clefs(e, erreur);
  if (erreur) return;

  if (!e.titre_vu) {
    e.TITRE = titre_diagramme(e.NOM_SECTION, ":", e.plan, e.label_situation, e.label_etat_limite, e.libelle_fixe,
                              e.valeur_fixe);
  }
  DiagramTable xy(2, NOMBRE_POINTS);
  if (!calculer_diagramme(e, xy, erreur)) return;
  ecrire(e, xy, erreur);
}

}  // namespace kvo
