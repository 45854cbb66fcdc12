/*
 * Assembles the record from which one entry of a loading set is calculated on a section.
 * calcul_jeu makes the part shared by the set: names, engine numbers, options, frame and message
 * prefix. calcul_entree copies that part for entry i, prepares the section for the entry's
 * situation and limit state, and, when retour() holds, has couples_retour_etat_zero give the pairs
 * used for the prestress and for the load. calcul_jeu must therefore run first, with its options
 * already filled, for instance by lire_methode_precontrainte.
 */
#include "checks/calculation_record.h"

#include <array>
#include <numbers>
#include <string>
#include <utility>

#include "core/command_errors.h"
#include "core/text.h"
#include "engine/engine.h"
#include "loadings/frames.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "materials/situation_codes.h"
#include "protocol/protocol_context.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

constexpr std::size_t LARGEUR_LABEL = 32;
constexpr std::string_view SEPARATEUR_PREFIXE = " - ";

// The engine number of a derived pair, once every material of the section
// is known to define it; otherwise the command error and the stop.
CoupleEtatLimite couple_derive(std::string_view nom_section, std::string_view materiau_principal,
                               std::string_view label_situation, std::string_view label_etat_limite,
                               std::string_view prefixe) {
  std::string_view mots = prefixe;
  // calcul_entree passes "Justification impossible - ", so the lookup below gets "Justification
  // impossible"; a prefix without the separator goes through unchanged.
  if (mots.ends_with(SEPARATEUR_PREFIXE)) mots.remove_suffix(SEPARATEUR_PREFIXE.size());
  CoupleEtatLimite couple;
  couple.LABEL_SITUATION = text::fixed(label_situation, LARGEUR_LABEL);
  couple.LABEL_ETAT_LIMITE = text::fixed(label_etat_limite, LARGEUR_LABEL);
  couple.numero_etat_limite = limit_state_of_calculation_or_stop(
      nom_section, materiau_principal, couple.LABEL_SITUATION, couple.LABEL_ETAT_LIMITE, mots);
  return couple;
}

// The section's mechanical characteristics (the whole section active) must
// be numbers: geometry at the edge of what a double holds (a side of 1e150,
// whose cube is an inertia) would otherwise give verdicts and areas drawn
// from infinities. A section whose characteristics the engine cannot give
// (no stiffness) is left to the calculation's own messages.
void verifier_caracteristiques_calculables(std::string_view nom_section, std::int32_t numero_section) {
  // The characteristics are asked for only after a successful activation; a nonzero return ends
  // the check without a message.
  if (KVO_ACTIVER_SECTION(nom_section) != 0) return;
  double y = 0.0, z = 0.0, angle = 0.0, aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
  SC2_STATUT statut;
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section, ENGINE_ETAT_LIM_MECA, y, z, angle, aire, inertie_1, inertie_2,
                                  std::array<double, 3>{0.0, 0.0, 0.0}, statut);
  if (statut.code != 0) return;
  const std::string de_section = " de la section " + std::string(text::trim(nom_section));
  for (const auto& [valeur, nom] : {std::pair{y, "y cdg (m)"}, std::pair{z, "z cdg (m)"},
                                    std::pair{angle, "angle"}, std::pair{aire, "Aire (m2)"},
                                    std::pair{inertie_1, "Inertie y (m4)"}, std::pair{inertie_2, "Inertie z (m4)"}})
    KVO_VERIFIER_CALCULABLE(valeur, nom + de_section);
}

}  // namespace

CouplesRetourEtatZero couples_retour_etat_zero(std::string_view nom_section, std::string_view materiau_principal,
                                               const CoupleEtatLimite& entree, std::int32_t mode,
                                               std::string_view prefixe) {
  // Both pairs start as the entry's own and at most one is replaced. Under EXPLOITATION_INFINIE
  // with mode 1 the load's pair changes; under ACCIDENT or SEISME, whatever the mode, the
  // prestress's does. In the other cases, such as EXPLOITATION_INFINIE with mode 2, the entry's
  // pair comes back twice.
  CouplesRetourEtatZero couples{entree, entree};
  const std::int32_t code = KVO_CONVERSION_EN_TYPE_SITUATION(entree.LABEL_SITUATION);
  if (code == EXPLOITATION_INFINIE && mode == 1) {
    couples.charge = couple_derive(nom_section, materiau_principal,
                                   KVO_CONVERSION_EN_LABEL_SITUATION(EXPLOITATION_SERVICE), entree.LABEL_ETAT_LIMITE,
                                   prefixe);
  } else if (code == ACCIDENT || code == SEISME) {
    // Here the limit state is fixed as "ELU_DURABLE" whatever the entry's, while the branch above
    // keeps the entry's and changes only the situation.
    couples.precontrainte = couple_derive(nom_section, materiau_principal,
                                          KVO_CONVERSION_EN_LABEL_SITUATION(EXPLOITATION_INFINIE), "ELU_DURABLE",
                                          prefixe);
  }
  return couples;
}

// Sets two fields and leaves the rest of the options as the caller had them; the mode is copied
// even when the choice is Ponderation.
void lire_methode_precontrainte(OptionsCalcul& options) {
  const ProtocolContext& p = protocol();
  options.liaison = p.GLO_OPTION_RETOUR_ETAT_0 ? LiaisonCables::RetourEtatZero : LiaisonCables::Ponderation;
  options.mode_retour = p.GLO_MODE_RETOUR_ETAT_0;
}

CalculEntree calcul_jeu(std::string_view nom_section, std::string_view nom_sollicitations,
                        const OptionsCalcul& options, Demande demande) {
  CalculEntree c;
  c.nom_section = std::string(nom_section);
  c.nom_sollicitations = std::string(nom_sollicitations);
  c.numero_section = KVO_GET_NUMERO_SC2_SECTION(nom_section);
  verifier_caracteristiques_calculables(nom_section, c.numero_section);
  c.materiau_principal = KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(nom_section);
  c.numero_materiau_principal = KVO_GET_MATERIAU_NUMERO_SC2(c.materiau_principal);
  c.options = options;
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  KVO_ASSERT(sollicitations != nullptr, "Get_repere_chargement_sollicitations : Cas impossible");
  c.phasee = sollicitations->phasee;
  c.post_tension = sollicitations->m_post_tension;
  // The loading set is asked about its prestress only once the section is known to be prestressed.
  c.precontrainte_iso_incluse =
      KVO_EST_SECTION_PRECONTRAINTE(nom_section) && KVO_EST_PRECONTRAINTE_ISO_INCLUSE(nom_section, nom_sollicitations);
  // A design always reads the frame; a justification does so only when its type is not
  // REPERE_BRUT, and otherwise c.repere stays as constructed.
  if (demande == Demande::Dimensionnement || sollicitations->m_le_type_repere != REPERE_BRUT) {
    std::array<double, 3> repere{0.0, 0.0, 0.0};
    KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS(nom_section, nom_sollicitations, repere[0], repere[1], repere[2]);
    // The frame as the notes write it (the angle in degrees) must be numbers.
    const std::string de_repere = " du repere de la sollicitation " + std::string(text::trim(nom_sollicitations));
    KVO_VERIFIER_CALCULABLE(repere[0], "y" + de_repere);
    KVO_VERIFIER_CALCULABLE(repere[1], "z" + de_repere);
    // The product is checked because it can overflow where the angle does not: 1e307 rad is
    // finite, but times 57.3 it passes the largest double, about 1.8e308. The record keeps the
    // angle unconverted.
    KVO_VERIFIER_CALCULABLE(repere[2] * (180.0 / std::numbers::pi), "angle" + de_repere);
    c.repere = repere;
  }
  if (demande == Demande::Dimensionnement) {
    c.prefixe = "Dimensionnement impossible";
    // Changes the record's own copy, so the caller's options keep their value.
    c.options.deformations_bornees = false;
  } else {
    c.prefixe = "Justification impossible";
  }
  return c;
}

// Works on a copy, so the same jeu can serve for every i.
CalculEntree calcul_entree(const CalculEntree& jeu, std::int32_t i, const AnnonceEntree& annonce) {
  CalculEntree c = jeu;
  c.i = i;
  KVO_GET_SITUATION_SOLLICITATIONS(c.nom_section, c.nom_sollicitations, i, c.propre.LABEL_SITUATION,
                                   c.propre.LABEL_ETAT_LIMITE, &c.nombre_phases);
  // This call comes once the labels and the number of phases are read, but before the limit state
  // number is set and before the preparation that may stop the run.
  if (annonce.avant_controle) annonce.avant_controle(c);
  c.propre.numero_etat_limite = prepare_section_calculation_or_stop(c.nom_section, c.propre.LABEL_SITUATION,
                                                                    c.propre.LABEL_ETAT_LIMITE, true, c.prefixe,
                                                                    c.repere)
                                    .limit_state_number;
  // These copies must follow the preparation, or they would lack the limit state number. They are
  // the final pairs when retour() is false.
  c.precontrainte = c.propre;
  c.charge = c.propre;
  if (!c.retour()) return c;
  if (annonce.avant_couples) annonce.avant_couples(c);
  const CouplesRetourEtatZero couples = couples_retour_etat_zero(c.nom_section, c.materiau_principal, c.propre,
                                                                 c.options.mode_retour, c.prefixe + " - ");
  c.precontrainte = couples.precontrainte;
  c.charge = couples.charge;
  return c;
}

}  // namespace kvo
